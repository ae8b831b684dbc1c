#pragma once

#include <QAccessibleInterface>
#include <QObject>
#include <QString>

namespace kadenzor {

// Our accessible interfaces where Qt's freeze the program or say too little:
// single-line fields answer text queries with our own code, and a plain
// top-level widget is a frame, as screen readers expect of a window. Installed
// with QAccessible::installFactory; Qt asks it only once a screen reader is on.
QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object);

}  // namespace kadenzor
