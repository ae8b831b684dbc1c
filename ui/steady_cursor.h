#pragma once

#include <QLineEdit>

namespace kadenzor {

// Every blink of the text cursor repaints the field, and Qt lays out and
// shapes the field's whole text for each paint: with a pasted million
// characters that is a third of a processor core while nobody types. While
// the field has the focus and holds more than kSteadyCursorLength characters,
// its cursor therefore stays lit instead of blinking; everything else about
// the field is unchanged.
void KeepCursorSteadyInLongText(QLineEdit* field);
inline constexpr qsizetype kSteadyCursorLength = 10000;

}  // namespace kadenzor
