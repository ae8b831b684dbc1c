/*
 * Lets the calculate command reach the main window's ten edit fields and its slider through
 * FormView, each call looking its field up in the form anew.
 */
#include "ui/form1_view.h"

#include <array>

#include "ui/form1.h"

namespace kadenzor {
namespace {

TEdit* Edit(TForm1& form, EditField field) {
    const std::array<TEdit*, 10> edits = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,
                                          form.Edit5, form.Edit6, form.Edit7, form.Edit8,
                                          form.Edit9, form.Edit10};
    // The enum's order is the fields' order, so EditField::Edit5 takes index 4; at() throws
    // std::out_of_range for any value outside the ten.
    return edits.at(static_cast<std::size_t>(field));
}

}  // namespace

std::string Form1View::EditText(EditField field) const { return Edit(form_, field)->Text(); }

void Form1View::SetEditText(EditField field, const std::string& text) {
    Edit(form_, field)->SetText(text);
}

int Form1View::ScrollBarPosition() const { return form_.ScrollBar1->value(); }

}  // namespace kadenzor
