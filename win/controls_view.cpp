/*
 * Reads and writes the window's fields for the calculate command, finding each control by its ID
 * from form::FieldOf or form::Find; text is UTF-8 outside and UTF-16 in the controls.
 */
#include "win/controls_view.h"

#include "form/layout.h"
#include "win/controls.h"
#include "win/text.h"

namespace kadenzor::win {

std::wstring TextOf(HWND control) {
    const auto length = static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    // One unit more for the terminator, which WM_GETTEXT writes and its buffer size counts.
    std::wstring text(length + 1, L'\0');
    const LRESULT read =
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // WM_GETTEXT returns the units copied, without the terminator, so this also drops unused space
    // if the text shrank between the two messages.
    text.resize(static_cast<std::size_t>(read));
    return text;
}

std::string ControlsView::InputText(Input input) const {
    return Utf8(TextOf(ControlOf(window_, form::FieldOf(input))));
}

void ControlsView::SetInputText(Input input, const std::string& text) {
    SetWindowTextW(ControlOf(window_, form::FieldOf(input)), Utf16(text).c_str());
}

int ControlsView::EndurancePosition() const {
    return GetScrollPos(ControlOf(window_, *form::Find("ScrollBar1")), SB_CTL);
}

void ControlsView::SetPredictionText(Target target, const std::string& text) {
    SetWindowTextW(ControlOf(window_, form::FieldOf(target)), Utf16(text).c_str());
}

}  // namespace kadenzor::win
