#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

#include "ui/edit_history.h"

class QMenu;

namespace kadenzor {

inline constexpr qsizetype kFieldLengthLimit = 1000000;

// A field of the window. Every change of its text passes one of two places:
// typing and deleting with the keyboard (and small input-method commits and
// drags of its own text) Qt's field makes itself, and Recorded() notes each
// as it happens; everything that brings text from outside or takes a step of
// the history (a paste by any key, the middle button or the menu, a drop, a
// large input-method commit or any preedit, a screen reader's edit, undo and
// redo) arrives in event() or from the accessible interface and is made by
// Edit(). Edit() refuses, before the field takes anything in,
// - whatever would make the text longer than kFieldLengthLimit characters
//   (every paint measures the whole text: ten million characters made each
//   click take seconds), with the error box, never cutting the text to fit,
//   which could turn it into another number;
// - what the address space has no room for (as under ulimit -v), with the
//   error box, rather than failing inside Qt's layout, which Qt does not
//   survive;
// - everything while an error box is open.
// The history is the field's own (EditHistory): Qt keeps one entry per
// character an edit inserts or removes and undoes them one at a time, which
// took seconds and hundreds of megabytes for large edits. Texts the program
// sets itself clear it, as in any QLineEdit.
//
// Beyond editing: it keeps the arrow and page keys it has no use for, which
// would otherwise scroll the window around it; it types nothing for Alt with
// a letter (the window has no access keys; AltGr is a modifier of its own);
// and while it has the focus and holds more than kSteadyCursorLength
// characters its cursor stays lit, since Qt lays out and shapes the whole
// text at every blink.
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit FieldEdit(QWidget* parent = nullptr);
    ~FieldEdit() override;
    Q_DISABLE_COPY_MOVE(FieldEdit)

    // Replaces start..end (end not included) with text, as typing over that
    // selection would, and leaves the cursor after it; or refuses, as above.
    // Offsets outside the text are refused without a word.
    bool Edit(qsizetype start, qsizetype end, const QString& text);
    void Undo();
    void Redo();
    // The context menu: Qt's entries, in German, each made through Edit().
    [[nodiscard]] QMenu* ContextMenu();
    // How the error box names the field to a screen reader: "Feld Stunden".
    [[nodiscard]] QString FieldName() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Paste(QClipboard::Mode mode);
    bool Drop(QDropEvent* event);
    bool InputMethod(QInputMethodEvent* event);
    bool Take(const TextChange& change, qsizetype cursor);
    void Recorded(const QString& text);
    void ForgetQtHistory();
    void Refuse(const QString& reason);
    void SayRefused();
    void UpdateCursorBlink();
    void HoldCursorSteady(bool steady);

    EditHistory history_;
    // The text as last recorded, to see what Qt's own edits changed.
    QString recorded_;
    bool taking_ = false;
    // Characters Qt's own history holds, as far as Recorded() saw.
    qsizetype qtHistory_ = 0;
    QString refusal_;
    QTimer refusalTimer_;
    bool holdingCursor_ = false;
    int flashTime_ = 0;
};

inline constexpr qsizetype kSteadyCursorLength = 10000;

}  // namespace kadenzor
