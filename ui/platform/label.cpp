/*
 * A plain-text caption that paints its own background instead of showing through.
 */
#include "ui/platform/label.h"

namespace kadenzor {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

}  // namespace kadenzor
