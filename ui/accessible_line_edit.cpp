#include "ui/accessible_line_edit.h"

#include <QTextLayout>
#include <QValidator>

#include <algorithm>

#include "ui/text_piece.h"

namespace kadenzor {
namespace {

QString Answer(const TextPiece& piece, int* startOffset, int* endOffset) {
    *startOffset = piece.start;
    *endOffset = piece.end;
    return piece.text;
}

}  // namespace

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibleLineEdit::lineEdit() const { return static_cast<QLineEdit*>(object()); }

QString AccessibleLineEdit::readableText() const {
    return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text() : QString();
}

int AccessibleLineEdit::resolved(int offset) const {
    if (offset == -2) {
        return cursorPosition();
    }
    return offset == -1 ? characterCount() : offset;
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
    const QLineEdit* edit = lineEdit();
    if (t == QAccessible::Value && !edit->text().isEmpty() &&
        edit->echoMode() != QLineEdit::NoEcho) {
        // A password field tells how long its text is, not what it says.
        return edit->echoMode() == QLineEdit::Normal ? edit->text()
                                                     : QString(edit->text().size(), u'*');
    }
    QString result = QAccessibleWidget::text(t);
    if (result.isEmpty() && t == QAccessible::Description) {
        result = lineEdit()->placeholderText();
    }
    return result;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString newText = text;
    int position = 0;
    if (const QValidator* validator = lineEdit()->validator();
        validator != nullptr && validator->validate(newText, position) != QValidator::Acceptable) {
        return;
    }
    lineEdit()->setText(newText);
}

QAccessible::State AccessibleLineEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const QLineEdit* edit = lineEdit();
    state.editable = true;
    state.readOnly = edit->isReadOnly();
    state.passwordEdit = edit->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && lineEdit()->hasSelectedText()) {
        *startOffset = lineEdit()->selectionStart();
        *endOffset = lineEdit()->selectionEnd();
    }
}

int AccessibleLineEdit::selectionCount() const { return lineEdit()->hasSelectedText() ? 1 : 0; }

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        lineEdit()->deselect();
    }
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
    }
}

int AccessibleLineEdit::cursorPosition() const { return lineEdit()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) {
    lineEdit()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    return readableText().mid(startOffset, endOffset - startOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return Answer(PieceBefore(readableText(), resolved(offset), boundaryType), startOffset,
                  endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return Answer(PieceAfter(readableText(), resolved(offset), boundaryType), startOffset,
                  endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Answer(PieceAt(readableText(), resolved(offset), boundaryType), startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const {
    return static_cast<int>(lineEdit()->text().size());
}

QRect AccessibleLineEdit::characterRect(int offset) const {
    QLineEdit* edit = lineEdit();
    const QString shown = edit->displayText();
    const QRect area = edit->contentsRect();
    const int firstShown = edit->cursorPositionAt(QPoint(area.left(), area.center().y()));
    const int lastShown = edit->cursorPositionAt(QPoint(area.right(), area.center().y()));
    if (offset < 0 || offset >= shown.size() || offset < std::min(firstShown, lastShown) ||
        offset >= std::max(firstShown, lastShown)) {
        return {};
    }
    // Qt keeps the field's own layout to itself: lay out the part in view again
    // and place it by the cursor, which the field always keeps in view.
    const int cursor = edit->cursorPosition();
    const int from = std::min({firstShown, lastShown, cursor});
    const int to = std::max({firstShown, lastShown, cursor});
    QTextLayout layout(shown.mid(from, to - from), edit->font());
    QTextOption option;
    option.setTextDirection(edit->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The field's cursor rectangle is centred on the cursor.
    const QRect cursorRect = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal shift = QRectF(cursorRect).center().x() - line.cursorToX(cursor - from);
    const qreal left = line.cursorToX(offset - from) + shift;
    const qreal right = line.cursorToX(offset + 1 - from) + shift;
    const QRect rect(QPoint(static_cast<int>(std::min(left, right)), cursorRect.top()),
                     QPoint(static_cast<int>(std::max(left, right)) - 1, cursorRect.bottom()));
    return {edit->mapToGlobal(rect.topLeft()), rect.size()};
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const {
    // A line edit draws all its text alike.
    *startOffset = *endOffset = offset;
    return {};
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
    lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
    lineEdit()->setText(lineEdit()->text().insert(offset, text));
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}

}  // namespace kadenzor
