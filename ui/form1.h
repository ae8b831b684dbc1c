#pragma once

#include "ui/platform/button.h"
#include "ui/platform/edit.h"
#include "ui/platform/form.h"
#include "ui/platform/label.h"
#include "ui/platform/scroll_bar.h"

namespace kadenzor {

// The main window. Its look is the stored layout (form1.ui); the members are
// bound to the components of the same names, and the button "berechnen" runs
// berechnenClick.
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(TComponent* owner);

    // NOLINTBEGIN(misc-non-private-member-variables-in-classes)
    TEdit* Edit1 = Find<TEdit>("Edit1");
    TEdit* Edit2 = Find<TEdit>("Edit2");
    TLabel* Label1 = Find<TLabel>("Label1");
    TLabel* Label2 = Find<TLabel>("Label2");
    TEdit* Edit3 = Find<TEdit>("Edit3");
    TEdit* Edit4 = Find<TEdit>("Edit4");
    TEdit* Edit5 = Find<TEdit>("Edit5");
    TEdit* Edit6 = Find<TEdit>("Edit6");
    TEdit* Edit7 = Find<TEdit>("Edit7");
    TEdit* Edit8 = Find<TEdit>("Edit8");
    TEdit* Edit9 = Find<TEdit>("Edit9");
    TEdit* Edit10 = Find<TEdit>("Edit10");
    TButton* berechnen = Find<TButton>("berechnen");
    TLabel* Label3 = Find<TLabel>("Label3");
    TLabel* Label4 = Find<TLabel>("Label4");
    TLabel* Label5 = Find<TLabel>("Label5");
    TLabel* Label6 = Find<TLabel>("Label6");
    TLabel* Label7 = Find<TLabel>("Label7");
    TLabel* Label8 = Find<TLabel>("Label8");
    TLabel* Label9 = Find<TLabel>("Label9");
    TLabel* Label10 = Find<TLabel>("Label10");
    TLabel* Label11 = Find<TLabel>("Label11");
    TLabel* Label12 = Find<TLabel>("Label12");
    TLabel* Label13 = Find<TLabel>("Label13");
    TLabel* Label14 = Find<TLabel>("Label14");
    TScrollBar* ScrollBar1 = Find<TScrollBar>("ScrollBar1");
    TLabel* Label15 = Find<TLabel>("Label15");
    TLabel* Label16 = Find<TLabel>("Label16");
    // NOLINTEND(misc-non-private-member-variables-in-classes)

    void berechnenClick(TObject* Sender);
};

// The main window, set while it exists.
extern TForm1* Form1;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace kadenzor
