#include "tests/windows/click.h"

#include "tests/windows/deadline.h"

namespace kadenzor::windows {
namespace {

// Longer than any test waits for a box: a click that outlasts it has hung.
constexpr UINT kClickLimitMs = 60000;

}  // namespace

Click::Click(HWND button)
    : sender_([this, button] {
          DWORD_PTR result = 0;
          SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, kClickLimitMs, &result);
          ended_ = true;
      }) {}

Click::~Click() { sender_.join(); }

bool Click::AwaitEnd(std::chrono::milliseconds patience) const {
    return Await([this] { return Ended(); }, patience);
}

}  // namespace kadenzor::windows
