#pragma once

#include <string>

#include "core/prediction.h"

// What the calculate command needs of the window, by what each field means:
// the four inputs' texts (UTF-8), the endurance position and one output per
// race. Which widget shows what is the window's business alone.
namespace kadenzor {

enum class Input { Distance, Hours, Minutes, Seconds };

class FormView {
public:
    FormView() = default;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;
    FormView(FormView&&) = delete;
    FormView& operator=(FormView&&) = delete;
    virtual ~FormView() = default;

    [[nodiscard]] virtual std::string InputText(Input input) const = 0;
    virtual void SetInputText(Input input, const std::string& text) = 0;
    [[nodiscard]] virtual int EndurancePosition() const = 0;
    virtual void SetPredictionText(Target target, const std::string& text) = 0;
};

}  // namespace kadenzor
