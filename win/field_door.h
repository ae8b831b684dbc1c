#pragma once

#include <windows.h>

#include "win/error_box.h"

// Every edit field has one door for changes of its text that do not come
// from typing: WM_SETTEXT from any program, a paste (WM_PASTE, Ctrl+V,
// Shift+Insert), EM_REPLACESEL and undo. It refuses, with the error box, a
// change that would make the text longer than form::kFieldLengthLimit
// characters, never cutting it to fit, which could turn it into another
// number; and, without a word, every change while a box is open. Typing is
// held to the same limit by EM_SETLIMITTEXT. The box opens once the sender
// of a refused change has its answer.
namespace kadenzor::win {

void InstallFieldDoor(HWND edit, ErrorBox& box);

}  // namespace kadenzor::win
