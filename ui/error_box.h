#pragma once

#include <QString>

#include <exception>
#include <functional>

// The error box in which the program shows a failure: the message (with a
// "." appended to one that ends in a letter or digit), the program's title
// as caption, a stop icon and one OK button. It is modal over the active
// window, which is active again once the box is closed. It always fits the
// screen: a message too long for it keeps its two ends around "…".
namespace kadenzor {

// A failure's message and, when it quotes a field text, where that text
// stands in it (in UTF-16 units; length -1 when it quotes none).
struct ErrorMessage {
    QString text;
    qsizetype quoteAt = 0;
    qsizetype quoteLength = -1;
};

void ShowErrorBox(const ErrorMessage& message);
void ShowErrorBox(const QString& message);

// The text the box shows for a message. One longer than limit keeps its two
// ends around "…". A quoted field text is set apart as a bidi isolate, so that
// whatever it holds cannot reorder the sentence around it; control and other
// invisible characters and backslashes are written as escapes ("\n",
// "\u{202E}", "\\").
inline constexpr qsizetype kErrorBoxTextLimit = 2000;
QString ErrorBoxText(const ErrorMessage& message, qsizetype limit = kErrorBoxTextLimit);

// Runs action and shows whatever exception it ends in in the error box, so
// that none unwinds through Qt's event loop, which does not support that.
void ShowFailures(const std::function<void()>& action);

// The error box's message for a failure: the program's own message, or a
// German one for an exception from elsewhere (the C++ library's descriptions
// are English and name its internals).
ErrorMessage FailureMessage(const std::exception& failure);

// The program's title: the executable's file name cut before its first dot,
// its first letter upper case and the rest lower case ("kadenzor" →
// "Kadenzor").
QString TitleFromFileName(const QString& fileName);

}  // namespace kadenzor
