#pragma once

#include <QString>

// The error box in which the program shows a failure: the message (with a
// "." appended to one that ends in a letter or digit), the program's title
// as caption, a stop icon and one OK button. It is modal over the active
// window, which is active again once the box is closed. It always fits the
// screen: a message too long for it keeps its two ends around "…".
namespace kadenzor {

void ShowErrorBox(const QString& message);

// The text the box shows for a message. One longer than limit keeps its two
// ends around "…". A field text quoted in the message ("'<text>' ist kein
// gültiger Gleitkommawert") is set apart as a bidi isolate, so that whatever
// it holds cannot reorder the sentence around it; control and other invisible
// characters and backslashes are written as escapes ("\n", "\u{202E}", "\\").
inline constexpr qsizetype kErrorBoxTextLimit = 2000;
QString ErrorBoxText(const QString& message, qsizetype limit = kErrorBoxTextLimit);

// The program's title: the executable's file name cut before its first dot,
// its first letter upper case and the rest lower case ("kadenzor" →
// "Kadenzor").
QString TitleFromFileName(const QString& fileName);

}  // namespace kadenzor
