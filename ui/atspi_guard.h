#pragma once

#include <QRect>
#include <QString>

class QAccessibleInterface;
class QCoreApplication;

namespace kadenzor {

// The box around the characters start..end of an accessible text (end not
// included; -1 means the text's end) in screen coordinates, or an empty box.
// The range is clamped to the text before any character is asked for.
QRect RangeBox(QAccessibleInterface* accessible, int start, int end);

// What AT-SPI's InsertText asks to insert: the first `length` characters of
// the text sent, all of it if it is shorter, nothing for a negative length;
// never half of a surrogate pair.
QString SentText(const QString& text, int length);

// Qt's AT-SPI bridge (Qt 6.4 to 6.11 alike) answers two calls of a screen
// reader in ways that let the caller's arguments decide the cost or the text:
// GetRangeExtents asks the text for the box of every offset of the range it
// was given (one query of 2^31 offsets freezes the program for seconds), and
// InsertText lengthens the text it was sent to the length the caller claims,
// with whatever memory holds. This stands on the accessibility bus in front
// of the bridge, as soon as Qt connects to it, and answers those two with
// RangeBox and SentText; every other call still goes to the bridge. Call once,
// after the application is made; it lasts as long as the application.
void GuardAtspiBridge(QCoreApplication* application);

}  // namespace kadenzor
