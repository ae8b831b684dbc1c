#pragma once

#include <QString>

#include <exception>
#include <functional>

// The error box in which the program shows a failure: the message (with a
// "." appended if its last character comes after "." in Unicode: a letter, a
// digit, but also "?" or ":"), the program's title as caption, a stop icon
// and one OK button. It is modal over the active window, which is active
// again once the box is closed. It always fits the screen: a message too long
// for it keeps its two ends around "…". One box at a time: while one is open,
// ShowErrorBox does nothing.
namespace kadenzor {

// A failure's message; when it quotes a field text, where that text stands in
// it (in UTF-16 units; length -1 when it quotes none); and the field to
// correct, as a screen reader names it ("Feld Stunden"), if one is.
struct ErrorMessage {
    QString text;
    qsizetype quoteAt = 0;
    qsizetype quoteLength = -1;
    QString field{};
};

void ShowErrorBox(const ErrorMessage& message);
[[nodiscard]] bool ErrorBoxOpen();

// The box's text for a message, as a screen reader gets it. One longer than
// limit keeps its two ends around "…". A quoted field text is set apart as a
// bidi isolate, so that whatever it holds cannot reorder the sentence around
// it. Visible characters stand as they are; control and other invisible
// characters are written as their code ("U+000A", "U+202E"), which the box
// shows in the colours of selected text and this text in brackets.
inline constexpr qsizetype kErrorBoxTextLimit = 2000;
QString ErrorBoxText(const ErrorMessage& message, qsizetype limit = kErrorBoxTextLimit);

// Runs action and shows whatever exception it ends in in the error box, so
// that none unwinds through Qt's event loop, which does not support that.
// fieldOf names the field whose text a failure refused, if any.
void ShowFailures(const std::function<void()>& action,
                  const std::function<QString(const std::exception&)>& fieldOf = {});

// The error box's message for a failure: the program's own message, or a
// German one for an exception from elsewhere (the C++ library's descriptions
// are English and name its internals).
ErrorMessage FailureMessage(const std::exception& failure);

// The program's title by the rule of form/title.h, from the executable's file
// name or path, its first letter upper case ("kadenzor" → "Kadenzor").
QString TitleFromFileName(const QString& fileName);

}  // namespace kadenzor
