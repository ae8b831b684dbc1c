#pragma once

#include <QLineEdit>

namespace kadenzor {

// A field of the window: everything a field does beyond QLineEdit starts
// here.
// - It keeps the arrow and page keys it has no use for, which would otherwise
//   scroll the window around it until the field is out of sight.
// - It types nothing for Alt with a letter: the window has no access keys,
//   and Alt is not a way to type a character (AltGr is a modifier of its own).
// - Its length is limited, pastes included (LimitFieldLength, length_limit.h).
// - Every blink of the text cursor repaints the field, and Qt lays out and
//   shapes the field's whole text for each paint: with a pasted million
//   characters that is a third of a processor core while nobody types. While
//   the field has the focus and holds more than kSteadyCursorLength
//   characters, its cursor therefore stays lit instead of blinking.
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit FieldEdit(QWidget* parent = nullptr);
    ~FieldEdit() override;
    Q_DISABLE_COPY_MOVE(FieldEdit)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void UpdateCursorBlink();
    void HoldCursorSteady(bool steady);

    bool holdingCursor_ = false;
    int flashTime_ = 0;
};

inline constexpr qsizetype kSteadyCursorLength = 10000;

}  // namespace kadenzor
