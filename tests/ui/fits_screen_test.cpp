#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ui/form1.h"

namespace kadenzor {
namespace {

// The window on a real X server (see tests/CMakeLists.txt for the screens it
// runs on, one of them the second of two X screens): shown, it lies within
// the free area of the screen DISPLAY names, and "berechnen" can be reached:
// on the screen, or, in a window cut to a small screen, through the scroll
// bars.
class FitsScreenTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowAndItsButtonAreOnTheScreen() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The screen DISPLAY names, where the window opens.
        QCOMPARE(form.screen(), QGuiApplication::primaryScreen());
        const QRect available = form.screen()->availableGeometry();
        const auto* button = form.findChild<QPushButton*>(QStringLiteral("berechnen"));
        const QRect buttonOnScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        qInfo() << "screen" << form.screen()->geometry() << "at" << form.devicePixelRatio()
                << "window" << form.frameGeometry() << "berechnen" << buttonOnScreen;

        QVERIFY(available.contains(form.frameGeometry()));
        const auto* area = form.findChild<QScrollArea*>(QStringLiteral("clientArea"));
        if (area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible()) {
            QVERIFY(area->widget()->width() > area->viewport()->width() ||
                    area->widget()->height() > area->viewport()->height());
        } else {
            QVERIFY(available.contains(buttonOnScreen));
        }
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::FitsScreenTest)
#include "fits_screen_test.moc"
