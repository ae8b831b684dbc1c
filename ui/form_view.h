#pragma once

#include <string>

// What the calculate command needs of the window: the edit fields' texts
// (UTF-8) and the endurance slider's position.
namespace kadenzor {

enum class EditField { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10 };

class FormView {
public:
    FormView() = default;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;
    FormView(FormView&&) = delete;
    FormView& operator=(FormView&&) = delete;
    virtual ~FormView() = default;

    [[nodiscard]] virtual std::string EditText(EditField field) const = 0;
    virtual void SetEditText(EditField field, const std::string& text) = 0;
    [[nodiscard]] virtual int ScrollBarPosition() const = 0;
};

}  // namespace kadenzor
