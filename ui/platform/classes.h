#pragma once

#include <QObject>

// The sender of an event and the owner of a component are plain Qt objects.
namespace kadenzor {

using TObject = QObject;
using TComponent = QObject;

}  // namespace kadenzor
