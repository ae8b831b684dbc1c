#pragma once

// A Win32 call failed: its failure leaves as the program's own exception,
// with the system's description of GetLastError() in the user's language
// and the call named after it, so the error box can show it.
namespace kadenzor::win {

[[noreturn]] void ThrowLastError(const char* call);

}  // namespace kadenzor::win
