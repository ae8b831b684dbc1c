// A right-click on a field while another X client owns the clipboard and
// never answers: the window froze for 9.9 s before its menu showed, while Qt
// asked the owner twice which formats it had, waiting 5 s each time. Now the
// menu asks the owner nothing and shows at once, "Einfügen" enabled. Runs on
// an X server (xvfb-run): the owner is a second X connection of the test's
// own, which never reads, and xdotool (KADENZOR_XDOTOOL) clicks.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <X11/Xlib.h>

#include "tests/ui/window_fixture.h"
#include "ui/form1.h"

namespace kadenzor {
namespace {

// Another X client that takes the clipboard and the selection and then
// never answers a request for them.
class SilentOwner {
public:
    SilentOwner() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) {
            return;
        }
        const Window window =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        for (const char* selection : {"CLIPBOARD", "PRIMARY"}) {
            XSetSelectionOwner(display_, XInternAtom(display_, selection, False), window,
                               CurrentTime);
        }
        XSync(display_, False);
    }
    ~SilentOwner() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    SilentOwner(const SilentOwner&) = delete;
    SilentOwner& operator=(const SilentOwner&) = delete;
    SilentOwner(SilentOwner&&) = delete;
    SilentOwner& operator=(SilentOwner&&) = delete;

    [[nodiscard]] bool Open() const { return display_ != nullptr; }

private:
    Display* display_;
};

// A right-click at a point of the screen, by another X client.
bool RightClick(QPoint at) {
    return QProcess::execute(
               qEnvironmentVariable("KADENZOR_XDOTOOL"),
               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("3")}) == 0;
}

// The context menu's "Einfügen", found by its text.
QAction* PasteAction(const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
            return action;
        }
    }
    return nullptr;
}

class SilentClipboardTest : public QObject {
    Q_OBJECT

private:
    TForm1 form_;

private slots:
    void initTestCase() {
        testing::UseGermanLocale();
        // Shown, not active: no window manager makes it so.
        form_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form_));
    }

    void rightClickShowsTheMenuAtOnce() {
        const SilentOwner owner;
        QVERIFY(owner.Open());
        auto* field = form_.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        if (field == nullptr) {
            QFAIL("the window has no Edit1");
        }
        QTRY_VERIFY(!QGuiApplication::clipboard()->ownsClipboard());
        QVERIFY(RightClick(field->mapToGlobal(field->rect().center())));
        QElapsedTimer clock;
        clock.start();
        QMenu* menu = nullptr;
        while (menu == nullptr && clock.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        }
        const qint64 shown = clock.elapsed();
        qInfo("the menu showed %lld ms after the right-click", static_cast<long long>(shown));
        if (menu == nullptr) {
            QFAIL("no menu within 20 s of the right-click");
        }
        const QAction* paste = PasteAction(*menu);
        if (paste == nullptr) {
            QFAIL("the menu has no Einfügen");
        }
        QVERIFY(paste->isEnabled());
        menu->close();
        QVERIFY(shown < 100);
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::SilentClipboardTest)

#include "silent_clipboard_test.moc"
