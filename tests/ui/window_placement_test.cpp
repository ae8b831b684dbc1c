/*
 * Checks PlaceWindow, which takes a screen's available area and a stored window frame and returns
 * where the frame goes. Each row gives both and the expected rectangle. The rows cover a frame
 * that fits, one past an edge, one larger than the area, a screen at negative coordinates, and an
 * empty area, which leaves the frame as stored.
 */
#include "ui/window_placement.h"

#include <QRect>
#include <QTest>

namespace kadenzor {
namespace {

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placesTheFrameOnTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");

        const QRect stored(308, 221, 752, 563);
        QTest::newRow("fits: stays") << QRect(0, 0, 1280, 1024) << stored << stored;
        QTest::newRow("fits exactly at the edges") << QRect(308, 221, 752, 563) << stored << stored;
        // The frame is pulled back by its overflow: x 800 - 752 = 48, y 600 - 563 = 37.
        QTest::newRow("past the bottom right: moved in")
            << QRect(0, 0, 800, 600) << stored << QRect(48, 37, 752, 563);
        QTest::newRow("HiDPI 1920x1080 at 1.5, panel on top: moved up")
            << QRect(0, 27, 1280, 693) << stored << QRect(308, 157, 752, 563);
        QTest::newRow("above and left of the area: moved down and right")
            << QRect(0, 32, 1280, 992) << QRect(-100, -10, 752, 563) << QRect(0, 32, 752, 563);
        // The right edge 252 lies past 0, so x = 0 - 752 = -752. The bottom 963 lies past 768, so
        // y = 768 - 563 = 205.
        QTest::newRow("second screen to the left")
            << QRect(-1024, 0, 1024, 768) << QRect(-500, 400, 752, 563)
            << QRect(-752, 205, 752, 563);
        QTest::newRow("larger than the area: cut, top-left on it")
            << QRect(0, 0, 640, 480) << stored << QRect(0, 0, 640, 480);
        QTest::newRow("wider only: cut in width, kept in height")
            << QRect(0, 0, 700, 1024) << stored << QRect(0, 221, 700, 563);
        QTest::newRow("no screen area known: left alone") << QRect() << stored << stored;
    }

    void placesTheFrameOnTheScreen() {
        QFETCH(QRect, available);
        QFETCH(QRect, stored);
        QFETCH(QRect, placed);
        QCOMPARE(PlaceWindow(available, stored), placed);
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_GUILESS_MAIN(kadenzor::WindowPlacementTest)
#include "window_placement_test.moc"
