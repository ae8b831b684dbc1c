#pragma once

#include <chrono>
#include <functional>

// Under Wine a window's answer may take a while on a busy machine: every wait
// is for a condition, up to a deadline, never a fixed sleep.
namespace kadenzor::windows {

inline constexpr std::chrono::milliseconds kPatience{15000};
// For the window's answer to a key or a click: a missing answer fails soon.
inline constexpr std::chrono::milliseconds kReaction{3000};

// Whether done() came to hold within patience, asked every few milliseconds.
bool Await(const std::function<bool()>& done, std::chrono::milliseconds patience = kPatience);

}  // namespace kadenzor::windows
