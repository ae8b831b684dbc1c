#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <windows.h>

// BM_CLICK on a button, sent from a thread of its own: the send returns only
// once the click's command, and any box it opened, has ended, so the test's
// own thread stays free to find and answer the box meanwhile.
namespace kadenzor::windows {

class Click {
public:
    explicit Click(HWND button);
    Click(const Click&) = delete;
    Click& operator=(const Click&) = delete;
    Click(Click&&) = delete;
    Click& operator=(Click&&) = delete;
    ~Click();

    [[nodiscard]] bool Ended() const { return ended_; }
    // Whether the click ended within patience.
    [[nodiscard]] bool AwaitEnd(std::chrono::milliseconds patience) const;

private:
    std::atomic<bool> ended_{false};
    std::thread sender_;
};

}  // namespace kadenzor::windows
