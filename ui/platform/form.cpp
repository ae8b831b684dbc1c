/*
 * After the compiled layout is set up, applies the stored pixel font heights, sizes the labels,
 * sets the scroll area's minimum size, moves the window and focuses the first tab stop.
 */
#include "ui/platform/form.h"

#include <QFont>
#include <QRect>
#include <QVariant>

#include "ui/platform/label.h"

namespace kadenzor {
namespace {

void ApplyFontHeight(QWidget* widget) {
    const QVariant height = widget->property("FontHeight");
    if (height.isValid()) {
        QFont font = widget->font();
        // Stored heights are negative: -13 gives a 13-pixel font.
        font.setPixelSize(-height.toInt());
        widget->setFont(font);
    }
}

}  // namespace

void TForm::Loaded() {
    ApplyFontHeight(this);
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children) {
        ApplyFontHeight(child);
    }

    // Labels are sized in a second pass so that they measure with the fonts just applied.
    for (QWidget* child : children) {
        if (auto* label = qobject_cast<TLabel*>(child)) {
            label->adjustSize();
        }
    }
    // The scrolled client area never gets smaller than its components.
    if (auto* client = findChild<QWidget*>(QStringLiteral("client"))) {
        const QRect extent = client->childrenRect();
        // QRect's right() is left + width - 1, so a child ending at x 399 needs a width of 400.
        client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    }

    move(property("Left").toInt(), property("Top").toInt());

    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) != 0) {
            next->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
    }
}

}  // namespace kadenzor
