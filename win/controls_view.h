#pragma once

#include <windows.h>

#include "command/form_view.h"

// The calculate command's view of the window's controls, each field found
// by what it means (form::FieldOf).
namespace kadenzor::win {

class ControlsView : public FormView {
public:
    explicit ControlsView(HWND window) : window_(window) {}

    [[nodiscard]] std::string InputText(Input input) const override;
    void SetInputText(Input input, const std::string& text) override;
    [[nodiscard]] int EndurancePosition() const override;
    void SetPredictionText(Target target, const std::string& text) override;

private:
    HWND window_;
};

// A control's text, whole, surrogates and all, asked by message, so that it
// is the field's own text in another program too (GetWindowTextW gives only
// a caption there).
std::wstring TextOf(HWND control);

}  // namespace kadenzor::win
