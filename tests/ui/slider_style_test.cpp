// The slider shows its track and both arrows under every style installed,
// whether the style is set before the window opens or while it is open.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include "tests/ui/window_fixture.h"

namespace kadenzor {
namespace {

// Where the slider's style puts a part, in a bar of the slider's size.
QRect PartOf(const QScrollBar& slider, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.upsideDown = slider.invertedAppearance();
    option.subControls = QStyle::SC_All;
    return slider.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &slider);
}

// True if something other than the background is drawn inside area.
bool DrawsIn(const QImage& image, const QRect& area, QRgb background) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background) {
                return true;
            }
        }
    }
    return false;
}

class SliderStyleTest : public QObject {
    Q_OBJECT

private:
    testing::Window window_;

private slots:
    void initTestCase() {
        const QStringList styles = QStyleFactory::keys();
        for (const char* wanted : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
            QVERIFY2(styles.contains(QLatin1String(wanted)), wanted);
        }
    }

    void cleanup() { window_.Close(); }

    void showsTrackAndArrows_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("whileOpen");
        for (const QString& style : QStyleFactory::keys()) {
            QTest::addRow("%s at start", qPrintable(style)) << style << false;
            QTest::addRow("%s while open", qPrintable(style)) << style << true;
        }
    }

    void showsTrackAndArrows() {
        QFETCH(QString, style);
        QFETCH(bool, whileOpen);
        // Opened under Fusion, which needs no help, before the switch.
        QApplication::setStyle(whileOpen ? QStringLiteral("Fusion") : style);
        QVERIFY(window_.Show());
        QApplication::setStyle(style);
        QScrollBar& slider = *window_.Slider();
        QCOMPARE(slider.size(), QSize(249, 17));
        QVERIFY(!slider.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, &slider));

        const QImage image = slider.grab().toImage();
        const QRgb background = slider.palette().color(QPalette::Window).rgb();
        const QRect bar = slider.rect();
        for (const QStyle::SubControl part :
             {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubPage,
              QStyle::SC_ScrollBarAddPage}) {
            const QRect area = PartOf(slider, part);
            QVERIFY2(!area.isEmpty() && bar.contains(area), qPrintable(QString::number(part)));
            QVERIFY2(DrawsIn(image, area, background), qPrintable(QString::number(part)));
        }
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::SliderStyleTest)

#include "slider_style_test.moc"
