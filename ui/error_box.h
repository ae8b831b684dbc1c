#pragma once

#include <QString>

// The error box in which the program shows a failure: the message (with a
// "." appended to one that ends in a letter or digit), the program's title
// as caption, a stop icon and one OK button. It is modal over the active
// window, which is active again once the box is closed.
namespace kadenzor {

void ShowErrorBox(const QString& message);

// The text the box shows for a message. One longer than kErrorBoxTextLimit
// keeps its two ends around "…".
QString ErrorBoxText(const QString& message);
inline constexpr qsizetype kErrorBoxTextLimit = 2000;

// The program's title: the executable's file name cut before its first dot,
// its first letter upper case and the rest lower case ("kadenzor" →
// "Kadenzor").
QString TitleFromFileName(const QString& fileName);

}  // namespace kadenzor
