#pragma once

#include <QLineEdit>

namespace kadenzor {

// Every paint of a field measures and draws its whole text; with ten million
// characters, each click then took seconds before its error box opened. An
// edit (typing, a paste, a drop) that would make the field longer than
// kFieldLengthLimit characters is therefore undone as a whole, never cut to
// fit, which could turn the pasted text into another number, and the error
// box says why. Texts the program sets itself are left alone. Every
// FieldEdit installs it on itself.
void LimitFieldLength(QLineEdit* field);
inline constexpr qsizetype kFieldLengthLimit = 1000000;

// Whether an edit that leaves the field length characters long may be made;
// if not, the error box says so once the current event is over, as for typing.
bool AcceptsLength(QLineEdit* field, qsizetype length);

}  // namespace kadenzor
