#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <exception>

#include "app/display_failure.h"
#include "ui/error_box.h"
#include "ui/form1.h"
#include "ui/show_failures.h"

namespace {

// Read as PNG without format detection: with it, Qt loads every image format
// plugin (and libjpeg) to ask whether it claims the file, which costs start-up
// time for an icon that is always a PNG.
QIcon WindowIcon() {
    QImageReader reader(QStringLiteral(":/kadenzor.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return {QPixmap::fromImage(reader.read())};
}

}  // namespace

int main(int argc, char* argv[]) {
    const auto application = kadenzor::StartApplication(argc, argv);
    QApplication::setWindowIcon(WindowIcon());
    // Lets the desktop match our window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(KADENZOR_APP_ID));
    try {
        kadenzor::TForm1 form;
        form.show();
        QApplication::exec();
    } catch (const std::exception& failure) {
        kadenzor::ShowErrorBox(kadenzor::FailureMessage(failure));
        return 1;
    }
    return 0;
}
