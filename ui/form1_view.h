#pragma once

#include "ui/form_view.h"

namespace kadenzor {

class TForm1;

// The calculate command's view of the main window's fields.
class Form1View : public FormView {
public:
    explicit Form1View(TForm1& form) : form_(form) {}

    [[nodiscard]] std::string EditText(EditField field) const override;
    void SetEditText(EditField field, const std::string& text) override;
    [[nodiscard]] int ScrollBarPosition() const override;

private:
    TForm1& form_;
};

}  // namespace kadenzor
