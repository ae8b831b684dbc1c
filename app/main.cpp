#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <exception>

#include "app/start_up.h"
#include "ui/accessible_line_edit.h"
#include "ui/error_box.h"
#include "ui/form1.h"
#include "ui/german_translations.h"
#if QT_CONFIG(accessibility_atspi_bridge)
#include "ui/atspi_guard.h"
#endif

namespace {

// The icon at every size built in (app/CMakeLists.txt). Each is read as PNG
// without format detection: with it, Qt loads every image format plugin (and
// libjpeg) to ask whether it claims the file, which costs start-up time for
// icons that are always PNGs.
QIcon WindowIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& size : folder.entryList()) {
        QImageReader reader(folder.filePath(size + QStringLiteral("/apps/kadenzor.png")), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    const auto application = kadenzor::StartApplication(argc, argv);
    if (!application) {
        return 1;
    }
    QAccessible::installFactory(kadenzor::AccessibleInterface);
#if QT_CONFIG(accessibility_atspi_bridge)
    kadenzor::GuardAtspiBridge(application.get());
#endif
    kadenzor::InstallGermanTranslations();
    QApplication::setWindowIcon(WindowIcon());
    // Lets the desktop match our window to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(KADENZOR_APP_ID));
    try {
        kadenzor::TForm1 form;
        if (!kadenzor::FitsScreen(form)) {
            return 1;
        }
        form.show();
        QApplication::exec();
    } catch (const std::exception& failure) {
        kadenzor::ShowErrorBox(kadenzor::FailureMessage(failure));
        return 1;
    }
    return 0;
}
