#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

// The error box: a plain MessageBoxW over the main window with the message
// (form::WithFullStop), the program's title as caption, a stop icon and one
// OK button. One at a time: while a box is open, or about to open, no other
// opens and the window takes no edit and runs no command. Afterwards the
// focus is back in the control that had it.
namespace kadenzor::win {

// Posted to the owner to open a box that ShowLater asked for.
inline constexpr UINT kShowPendingBox = WM_APP + 1;

// The box's text for a message: the full-stop rule, and a message longer
// than kBoxTextLimit (a 1,000,000-character field quoted) keeps its two ends
// around "…", never splitting a surrogate pair, so the box can lay it out at
// once.
inline constexpr std::size_t kBoxTextLimit = 2000;
std::wstring BoxText(std::string message);

// The program's title from its file name, form::TitleFromFileName with the
// first letter as it stands (Kadenzor.exe gives "Kadenzor").
std::wstring ProgramTitle();

class ErrorBox {
public:
    explicit ErrorBox(HWND owner);

    // Shows message now and returns when the box is closed; nothing if one
    // is open.
    void Show(const std::string& message);
    // Shows message once the window's message loop comes to it, so that a
    // program that sent the refused edit is not kept waiting for the user.
    void ShowLater(const std::string& message);
    void ShowPending();
    [[nodiscard]] bool IsOpen() const { return open_; }

private:
    HWND owner_;
    bool open_ = false;
    std::optional<std::string> pending_;
};

// Start-up failed before there was a window to own the box.
void ShowStartUpFailure(const std::string& message);

}  // namespace kadenzor::win
