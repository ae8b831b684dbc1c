/*
 * Tells Qt which accessible interface to build. A QLineEdit gets the program's own, a plain
 * top-level QWidget gets a Window role, and nullptr leaves every other class to Qt.
 */
#include "ui/accessible_factory.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include "ui/accessible_line_edit.h"

namespace kadenzor {

QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QLineEdit")) {
        if (auto* edit = qobject_cast<QLineEdit*>(object)) {
            return new AccessibleLineEdit(edit);
        }
    }
    if (className == QLatin1String("QWidget")) {
        if (auto* widget = qobject_cast<QWidget*>(object);
            widget != nullptr && widget->isWindow()) {
            return new QAccessibleWidget(widget, QAccessible::Window);
        }
    }
    return nullptr;
}

}  // namespace kadenzor
