#include "ui/form1.h"
#include "ui/platform/application.h"

using kadenzor::Application;
using kadenzor::Form1;

int main(int argc, char* argv[]) {
    kadenzor::TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const kadenzor::Exception& exception) {
        Application->ShowException(exception);
    }
    return 0;
}
