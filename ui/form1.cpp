#include "ui/form1.h"

#include "ui/calculate_command.h"
#include "ui/form1_view.h"
#include "ui/platform/application.h"
#include "ui_form1.h"

namespace kadenzor {

TForm1* Form1 = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

TForm1::TForm1(TComponent* owner) : TForm(owner, Ui::TForm1()) {
    berechnen->SetOnClick([this](TObject* sender) { berechnenClick(sender); });
}

void TForm1::berechnenClick(TObject* /*Sender*/) {
    Form1View view(*this);
    kadenzor::berechnenClick(view, Application->DecimalSeparator());
}

}  // namespace kadenzor
