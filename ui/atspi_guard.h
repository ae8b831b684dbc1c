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

// Qt's AT-SPI bridge (Qt 6.4 to 6.11) trusts what a client on the
// accessibility bus sends: it reads the arguments a method takes without
// looking whether the call carries them (a call short of one crashed the
// program), crashes on Properties.GetAll (6.4, 6.8), asks the text for the
// box of every offset of a GetRangeExtents range (2^31 offsets froze the
// program for seconds), and lengthens InsertText's text to the length the
// caller claims, with whatever memory holds. This stands on the bus in front
// of the bridge as soon as Qt connects to it: it refuses calls whose
// arguments differ from those the bridge's own introspection lists, and
// GetAll; it answers GetRangeExtents with RangeBox and InsertText with
// SentText; it hands every other call to the bridge. Call once, after the
// application is made; it lasts as long as the application.
void GuardAtspiBridge(QCoreApplication* application);

}  // namespace kadenzor
