#include "win/controls_view.h"

#include "form/layout.h"
#include "win/controls.h"
#include "win/text.h"

namespace kadenzor::win {

std::wstring TextOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int read = GetWindowTextW(control, text.data(), length + 1);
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
