#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

#include "form/layout.h"
#include "ui/edit_history.h"

class QMenu;

namespace kadenzor {

// The description's limit, in the type Qt counts characters in.
inline constexpr qsizetype kFieldLengthLimit = form::kFieldLengthLimit;

// A field of the window. Typing and deleting with the keyboard, small
// input-method commits and moves of its own text Qt's field makes itself,
// held to kFieldLengthLimit by its validator and InputMethod(), and
// Recorded() notes each. Every other change of the text is made by Make():
// a paste by any key, the middle button or the menu, a drop, a large
// input-method commit and a screen reader's edit, each by way of Edit(), and
// undo and redo. Make() refuses, before the field takes anything in and
// with the error box,
// - a text longer than kFieldLengthLimit characters (every paint measures the
//   whole text: ten million characters made each click take seconds), never
//   cutting it to fit, which could turn it into another number;
// - what the address space has no room for (as under ulimit -v), which Qt's
//   layout does not survive;
// and, without a word, everything while an error box is open or the field
// is read-only. InputMethod() also refuses, with the box, a preedit longer
// than kPreeditLengthLimit characters, or with more attributes than that: a
// composition in progress is a few hundred characters at most, and Qt lays
// out and paints every preedit it takes (forty of a million characters froze
// the window for 8 s). The history is the field's own (EditHistory): Qt's
// keeps an entry per character and undid a large edit one at a time, for
// seconds and hundreds of megabytes ("Careless and hostile input" in
// docs/performance.md). Keeping Qt's history empty leans on two things
// QLineEdit does, checked on Qt 6.4.2 and caught by ui:field_edit (see
// Recorded() and ForgetQtHistory()): setText() clears its history, also
// of the same text, and isUndoAvailable() tells its own edits from the
// program's setText().
//
// Beyond editing: it keeps the arrow and page keys, which would otherwise
// scroll the window around it; it types nothing for Alt with a letter (the
// window has no access keys); and while it has the focus and holds more than
// kSteadyCursorLength characters its cursor stays lit, since Qt lays out and
// shapes the whole text at every blink.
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
    // A step of the history, made by Make(); one refused stays to be taken.
    void Undo();
    void Redo();
    // The context menu: Qt's entries, in German, each edit made by Make().
    // Opening it asks nothing of the clipboard's owner, which may never
    // answer: "Einfügen" is offered whenever the field is editable, and only
    // choosing it fetches the clipboard.
    [[nodiscard]] QMenu* ContextMenu();
    // How the error box names the field to a screen reader: "Feld Stunden".
    [[nodiscard]] QString FieldName() const;

signals:
    // Each paint is over: where Qt has just drawn the text is where it
    // stays until the next paint.
    void Painted();

protected:
    // Each hands what it does not make itself to QLineEdit's own.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool EditByKey(const QKeyEvent& event);
    void Paste(QClipboard::Mode mode);
    bool EditSelection(const QString& text);
    bool Drop(QDropEvent* event);
    bool InputMethod(QInputMethodEvent* event);
    // The one door: makes the change, the cursor then at `cursor`, or
    // refuses it as above.
    bool Make(const TextChange& change, qsizetype cursor);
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
    // Characters Qt's own history holds, as far as Recorded() saw.
    qsizetype qtHistory_ = 0;
    QString refusal_;
    QTimer refusalTimer_;
    bool holdingCursor_ = false;
    int flashTime_ = 0;
};

inline constexpr qsizetype kSteadyCursorLength = 10000;
inline constexpr qsizetype kPreeditLengthLimit = 1000;

}  // namespace kadenzor
