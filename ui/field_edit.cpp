#include "ui/field_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <new>
#include <sys/mman.h>
#include <utility>

#include "form/messages.h"
#include "ui/error_box.h"

namespace kadenzor {
namespace {

// A change of more characters than this that Qt's field makes itself (a
// selection deleted, a move of its own text) has Qt's own history cleared at
// once, as has every kQtHistoryLimit characters of smaller ones; an
// input-method commit as long is made by Edit().
constexpr qsizetype kLargeEdit = 100;
constexpr qsizetype kQtHistoryLimit = 10000;

// Typing past the limit: Qt's field takes in the few typed characters, asks
// this, and takes them back.
class LengthLimit : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override {
        return input.size() > kFieldLengthLimit ? Invalid : Acceptable;
    }
};

// Taking in a text and painting it the first time peaked at about 70 bytes
// a character (a million characters: 70 MB of VmHWM, offscreen; see "Why a
// paste asks for room first" in docs/performance.md); 100 leaves a margin.
constexpr std::size_t kBytesPerCharacter = 100;

// Whether the address space has room for a text of `length` characters,
// asked of the kernel without committing anything.
bool HasRoomFor(qsizetype length) {
    const std::size_t bytes = static_cast<std::size_t>(length) * kBytesPerCharacter;
    if (bytes == 0) {
        return true;
    }
    void* room =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    munmap(room, bytes);
    return true;
}

QString TooLongReason() { return QString::fromStdString(form::TooLong()); }

QString NoMemoryReason() {
    return QString::fromUtf8(form::kNoMemory.data(),
                             static_cast<qsizetype>(form::kNoMemory.size()));
}

QString LongPreeditReason() {
    return QStringLiteral("Die Eingabemethode hat mehr als %1 Zeichen auf einmal vorgeschlagen")
        .arg(QLocale(QLocale::German).toString(kPreeditLengthLimit));
}

// Alt without Ctrl: Ctrl+Alt stands for AltGr on some keyboards.
bool TypedWithAlt(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier) &&
           !event.text().isEmpty() && event.text().front().isPrint();
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new LengthLimit(this));
    connect(this, &QLineEdit::inputRejected, this, [this] { Refuse(TooLongReason()); });
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::Recorded);
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::UpdateCursorBlink);
    refusalTimer_.setSingleShot(true);
    refusalTimer_.setInterval(0);
    connect(&refusalTimer_, &QTimer::timeout, this, &FieldEdit::SayRefused);
}

FieldEdit::~FieldEdit() { HoldCursorSteady(false); }

bool FieldEdit::Edit(qsizetype start, qsizetype end, const QString& text) {
    const QString before = this->text();
    if (start < 0 || start > end || end > before.size()) {
        return false;
    }
    TextChange change{start, before.sliced(start, end - start), text};
    if (!Make(change, start + text.size())) {
        return false;
    }
    if (change.Size() > 0) {
        history_.Record(std::move(change), false);
    }
    return true;
}

// A step refused stays where it was in the history.
void FieldEdit::Undo() {
    const std::optional<TextChange> step = history_.Undo();
    if (step &&
        !Make({step->start, step->inserted, step->removed}, step->start + step->removed.size())) {
        history_.Redo();
    }
}

void FieldEdit::Redo() {
    const std::optional<TextChange> step = history_.Redo();
    if (step && !Make(*step, step->start + step->inserted.size())) {
        history_.Undo();
    }
}

bool FieldEdit::Make(const TextChange& change, qsizetype cursor) {
    if (isReadOnly() || ErrorBoxOpen()) {
        return false;
    }
    if (change.Size() == 0) {
        return true;
    }
    const qsizetype length = text().size() - change.removed.size() + change.inserted.size();
    if (length > kFieldLengthLimit) {
        Refuse(TooLongReason());
        return false;
    }
    if (!HasRoomFor(length) || !Take(change, cursor)) {
        Refuse(NoMemoryReason());
        return false;
    }
    return true;
}

QMenu* FieldEdit::ContextMenu() {
    auto* menu = new QMenu(this);
    const auto add = [menu](const char* caption, QKeySequence::StandardKey key, bool enabled,
                            const std::function<void()>& slot) {
        QString text = QLineEdit::tr(caption);
        const QKeySequence shortcut(key);
        if (!shortcut.isEmpty()) {
            text += u'\t' + shortcut.toString(QKeySequence::NativeText);
        }
        menu->addAction(text, slot)->setEnabled(enabled);
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const auto deleteSelection = [this] { EditSelection(QString()); };
    if (editable) {
        add("&Undo", QKeySequence::Undo, history_.CanUndo(), [this] { Undo(); });
        add("&Redo", QKeySequence::Redo, history_.CanRedo(), [this] { Redo(); });
        menu->addSeparator();
        add("Cu&t", QKeySequence::Cut, selected, [this, deleteSelection] {
            copy();
            deleteSelection();
        });
    }
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    if (editable) {
        // Even asking for the clipboard's formats waits on its owner, 5 s a
        // request where it does not answer (Qt 6.4's X11 clipboard asked
        // twice); an empty clipboard pastes nothing.
        add("&Paste", QKeySequence::Paste, true, [this] { Paste(QClipboard::Clipboard); });
        add("Delete", QKeySequence::UnknownKey, selected, deleteSelection);
    }
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, selectedText().size() < text().size(),
        [this] { selectAll(); });
    return menu;
}

QString FieldEdit::FieldName() const {
    const QString name =
        accessibleDescription().isEmpty() ? accessibleName() : accessibleDescription();
    return QString::fromStdString(form::FieldName(name.toStdString()));
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (!isReadOnly() && event->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = ContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void FieldEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !Drop(event)) {
        QLineEdit::dropEvent(event);
    }
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly() || !InputMethod(event)) {
        QLineEdit::inputMethodEvent(event);
    }
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    UpdateCursorBlink();
    QLineEdit::focusInEvent(event);
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    UpdateCursorBlink();
    QLineEdit::focusOutEvent(event);
}

void FieldEdit::Paste(QClipboard::Mode mode) {
    QString incoming;
    try {
        incoming = QGuiApplication::clipboard()->text(mode);
    } catch (const std::bad_alloc&) {
        Refuse(NoMemoryReason());
        return;
    }
    EditSelection(incoming);
}

// Replaces the selection, or inserts at the cursor if there is none.
bool FieldEdit::EditSelection(const QString& text) {
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    return Edit(start, start + selectionLength(), text);
}

// A drop from elsewhere is made here at the place it was dropped; a move of
// the field's own text, which brings nothing new, is Qt's.
bool FieldEdit::Drop(QDropEvent* event) {
    if (!event->mimeData()->hasText() ||
        (event->source() == this && event->dropAction() == Qt::MoveAction)) {
        return false;
    }
    const qsizetype at = cursorPositionAt(event->position().toPoint());
    if (Edit(at, at, event->mimeData()->text())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
    // Ends the drop marker Qt shows while the drag is over the field.
    QDragLeaveEvent over;
    QLineEdit::dragLeaveEvent(&over);
    return true;
}

// A preedit no input method composes is refused whole, before Qt lays it
// out; commit and preedit count towards the length; a large commit is made
// by Edit(), and Qt takes the rest of the event.
bool FieldEdit::InputMethod(QInputMethodEvent* event) {
    const QString& commit = event->commitString();
    const qsizetype preedit = event->preeditString().size();
    if (preedit > kPreeditLengthLimit || event->attributes().size() > kPreeditLengthLimit) {
        event->ignore();
        Refuse(LongPreeditReason());
        return true;
    }
    const qsizetype kept =
        text().size() - (hasSelectedText() ? selectionLength() : event->replacementLength());
    if (kept + commit.size() + preedit > kFieldLengthLimit) {
        event->ignore();
        Refuse(TooLongReason());
        return true;
    }
    if (commit.size() <= kLargeEdit) {
        return false;
    }
    const qsizetype start =
        hasSelectedText()
            ? selectionStart()
            : std::clamp<qsizetype>(cursorPosition() + event->replacementStart(), 0, text().size());
    const qsizetype end = hasSelectedText()
                              ? selectionEnd()
                              : std::min(start + event->replacementLength(), text().size());
    if (Edit(start, end, commit)) {
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&rest);
    }
    return true;
}

// Sets the changed text, which also clears Qt's own history of the field;
// recorded first, so that Recorded() leaves our history as it is.
bool FieldEdit::Take(const TextChange& change, qsizetype cursor) {
    const QString before = text();
    try {
        recorded_ = QString(before).replace(change.start, change.removed.size(), change.inserted);
        setText(recorded_);
        setCursorPosition(static_cast<int>(cursor));
        return true;
    } catch (const std::bad_alloc&) {
        recorded_ = before;
        if (text() != before) {
            setText(before);
        }
        return false;
    }
}

// Notes each change Qt's field made itself. Text the program set leaves Qt
// with no history, and clears ours too. Leans on QLineEdit's
// isUndoAvailable() being false right after setText() and true after an
// edit of Qt's own, as textChanged arrives (checked on Qt 6.4.2); caught by
// ui:field_edit's undoSteps.
void FieldEdit::Recorded(const QString& text) {
    if (text == recorded_) {
        return;
    }
    const QString before = std::exchange(recorded_, text);
    if (!isUndoAvailable()) {
        history_ = EditHistory();
        return;
    }
    TextChange change = ChangeBetween(before, text);
    const bool large = change.Size() > kLargeEdit;
    qtHistory_ += change.Size();
    history_.Record(std::move(change), !large);
    if (large || qtHistory_ > kQtHistoryLimit) {
        ForgetQtHistory();
    }
}

// Qt's history of the field is never used, but holds some 30 bytes for each
// character its edits touched. Leans on QLineEdit::setText() clearing that
// history also when the text is the same, without a textChanged (checked on
// Qt 6.4.2); caught by ui:field_edit's deletedSelectionUndoesInOneStep and
// the memory bound of largeEditsUndoInOneStep. The figures: "Careless and
// hostile input" in docs/performance.md.
void FieldEdit::ForgetQtHistory() {
    // The selection keeps its end away from the cursor (the anchor).
    const int cursor = cursorPosition();
    const int anchor = !hasSelectedText()           ? cursor
                       : cursor == selectionStart() ? selectionEnd()
                                                    : selectionStart();
    setText(text());
    qtHistory_ = 0;
    setSelection(anchor, cursor - anchor);
}

// The box opens once the current event is over, as for Qt's own refusals; a
// storm of refusals is one box.
void FieldEdit::Refuse(const QString& reason) {
    refusal_ = reason;
    refusalTimer_.start();
}

void FieldEdit::SayRefused() {
    // A long text set by the program stays, and is not the user's doing.
    if (text().size() <= kFieldLengthLimit) {
        ShowErrorBox(
            {QString::fromStdString(form::NotTaken(refusal_.toStdString())), 0, -1, FieldName()});
    }
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && EditByKey(*event)) {
        event->accept();
        return;
    }
    if (TypedWithAlt(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
    constexpr std::array kKept = {Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,
                                  Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown};
    if (std::ranges::find(kKept, event->key()) != kKept.end()) {
        event->accept();
    }
}

// Undo, redo and paste by key, made here rather than by Qt's field.
bool FieldEdit::EditByKey(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Undo)) {
        Undo();
    } else if (event.matches(QKeySequence::Redo)) {
        Redo();
    } else if (event.matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
    } else {
        return false;
    }
    return true;
}

void FieldEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    emit Painted();
}

void FieldEdit::UpdateCursorBlink() {
    HoldCursorSteady(hasFocus() && text().size() > kSteadyCursorLength);
}

// Qt has no blink setting per field, only the application's flash time, which
// a field with the focus follows at once. Only the focused field shows a
// cursor, so holding that time at 0 while it is focused touches no other.
void FieldEdit::HoldCursorSteady(bool steady) {
    if (steady == holdingCursor_) {
        return;
    }
    holdingCursor_ = steady;
    if (steady) {
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    } else {
        QApplication::setCursorFlashTime(flashTime_);
    }
}

}  // namespace kadenzor
