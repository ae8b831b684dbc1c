/*
 * Wraps a line edit that exchanges its text as a UTF-8 std::string and selects all of it when the
 * focus arrives by Tab, Backtab or a shortcut.
 */
#include "ui/platform/edit.h"

#include <QFocusEvent>

#include <limits>

namespace kadenzor {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt cuts texts at 32767 characters by default.
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const { return text().toStdString(); }

void TEdit::SetText(const std::string& text) { setText(QString::fromStdString(text)); }

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A mouse click keeps the caret where it was clicked.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        selectAll();
    }
}

}  // namespace kadenzor
