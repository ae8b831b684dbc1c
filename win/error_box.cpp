/*
 * Shows error messages in a modal message box titled from the executable's file name. ErrorBox
 * keeps at most one box open through open_. Show opens the box at once, while ShowLater stores the
 * message and posts kShowPendingBox so that the owner's handler calls ShowPending. BoxText cuts
 * long messages in the middle.
 */
#include "win/error_box.h"

#include <utility>
#include <vector>

#include "form/messages.h"
#include "form/title.h"
#include "win/text.h"

namespace kadenzor::win {
namespace {

template <DWORD (*Map)(LPWSTR, DWORD)>
std::u16string MapCase(std::u16string_view text) {
    std::u16string mapped(text);
    // CharLowerBuffW or CharUpperBuffW maps the copy in place; char16_t and wchar_t are both
    // 16-bit on Windows.
    Map(reinterpret_cast<LPWSTR>(mapped.data()), static_cast<DWORD>(mapped.size()));
    return mapped;
}

std::wstring ExecutablePath() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A length equal to the buffer size means the path was cut, so the buffer doubles and the
        // call repeats.
        if (length < path.size()) {
            return {path.data(), length};
        }
        path.resize(path.size() * 2);
    }
}

void Open(HWND owner, const std::string& message) {
    // A press that started a drag would otherwise keep the mouse after the box.
    if (HWND capture = GetCapture()) {
        SendMessageW(capture, WM_CANCELMODE, 0, 0);
    }
    const std::wstring text = BoxText(message);
    const std::wstring title = ProgramTitle();
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace

std::wstring BoxText(std::string message) {
    std::wstring text = Utf16(form::WithFullStop(std::move(message)));
    if (text.size() <= kBoxTextLimit) {
        return text;
    }
    std::size_t head = kBoxTextLimit / 2;
    // Backing off one unit keeps a surrogate pair whole: a high surrogate at the end of the head
    // is dropped, and so is a low surrogate at the start of the tail. The result is at most
    // kBoxTextLimit units plus the ellipsis.
    if (IS_HIGH_SURROGATE(text[head - 1])) {
        --head;
    }
    std::size_t tail = kBoxTextLimit / 2;
    if (IS_LOW_SURROGATE(text[text.size() - tail])) {
        --tail;
    }
    return text.substr(0, head) + L'\u2026' + text.substr(text.size() - tail);
}

std::wstring ProgramTitle() {
    const std::wstring path = ExecutablePath();
    const std::u16string title = form::TitleFromFileName(
        std::u16string_view(reinterpret_cast<const char16_t*>(path.data()), path.size()),
        MapCase<CharLowerBuffW>, MapCase<CharUpperBuffW>, form::FirstLetter::Kept);
    return {reinterpret_cast<const wchar_t*>(title.data()), title.size()};
}

ErrorBox::ErrorBox(HWND owner) : owner_(owner) {}

void ErrorBox::Show(const std::string& message) {
    // MessageBoxW runs its own message loop, so code it dispatches can call Show again; that
    // second message is dropped.
    if (open_) {
        return;
    }
    HWND focus = GetFocus();
    open_ = true;
    // Clears open_ when Show leaves, also if Open throws.
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{open_};
    Open(owner_, message);
    // Focus returns to the control that had it, but only if that control is one of the owner's.
    if (focus != nullptr && IsChild(owner_, focus)) {
        SetFocus(focus);
    }
}

void ErrorBox::ShowLater(const std::string& message) {
    if (open_) {
        return;
    }
    // Set now so that further messages are dropped until the pending one is shown.
    open_ = true;
    pending_ = message;
    PostMessageW(owner_, kShowPendingBox, 0, 0);
}

void ErrorBox::ShowPending() {
    if (!pending_) {
        return;
    }
    const std::string message = std::move(*pending_);
    pending_.reset();
    // Cleared first, or Show would take its own pending box for an open one and return.
    open_ = false;
    Show(message);
}

// No owner and no ErrorBox here, so nothing guards against a second box.
void ShowStartUpFailure(const std::string& message) { Open(nullptr, message); }

}  // namespace kadenzor::win
