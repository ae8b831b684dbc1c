// Field texts of a million characters: the click answers, with the error box
// or with results, and the window goes on working afterwards. How long such a
// click takes is measured in bench/ui_bench.cpp.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/length_limit.h"
#include "ui/steady_cursor.h"

namespace kadenzor {
namespace {

constexpr int kMillion = 1000000;

class LongTextTest : public QObject {
    Q_OBJECT

private:
    testing::Window window_;

private slots:
    void initTestCase() { testing::UseGermanLocale(); }

    void init() { QVERIFY(window_.Show()); }

    void cleanup() { window_.Close(); }

    // Past the limit, a paste is refused whole, with the error box; up to it,
    // it is taken.
    void overlongPasteIsRefusedVisibly_data() {
        QTest::addColumn<qsizetype>("pasted");
        QTest::addColumn<bool>("taken");
        QTest::newRow("up to the limit") << kFieldLengthLimit - 2 << true;
        QTest::newRow("one over the limit") << kFieldLengthLimit - 1 << false;
        QTest::newRow("ten million") << qsizetype{10} * kMillion << false;
    }

    void overlongPasteIsRefusedVisibly() {
        QFETCH(qsizetype, pasted);
        QFETCH(bool, taken);
        QLineEdit* field = window_.Edit(1);
        field->setText(QStringLiteral("12"));
        field->setFocus(Qt::OtherFocusReason);
        const QString paste(pasted, QLatin1Char('5'));
        QGuiApplication::clipboard()->setText(paste);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        const testing::ErrorBox box = testing::AwaitErrorBox();
        QCOMPARE(box.shown, !taken);
        QCOMPARE(field->text(), taken ? QStringLiteral("12") + paste : QStringLiteral("12"));
        if (!taken) {
            QCOMPARE(box.text, QStringLiteral("Die Eingabe wurde nicht übernommen: Ein Feld fasst "
                                              "höchstens 1.000.000 Zeichen."));
        }
    }

    void typingPastTheLimitIsRefused() {
        QLineEdit* field = window_.Edit(1);
        const QString full(kFieldLengthLimit, QLatin1Char('5'));
        field->setText(full);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_5);
        const testing::ErrorBox box = testing::AwaitErrorBox();
        QVERIFY(box.shown);
        QCOMPARE(field->text(), full);
        // Making room takes the key again.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_7);
        QCOMPARE(field->text(), full.chopped(1) + QLatin1Char('7'));
    }

    // Idle, a long text would be re-shaped at every blink of the cursor.
    void cursorStaysLitInALongText() {
        const int flashTime = QApplication::cursorFlashTime();
        QVERIFY(flashTime > 0);
        QLineEdit* field = window_.Edit(1);
        field->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(field->hasFocus());
        field->setText(QString(kSteadyCursorLength + 1, QLatin1Char('1')));
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        field->setText(QString(kSteadyCursorLength, QLatin1Char('1')));
        QCOMPARE(QApplication::cursorFlashTime(), flashTime);

        field->setText(QString(kMillion, QLatin1Char('1')));
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        window_.Edit(2)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::cursorFlashTime(), flashTime);
        field->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        // The text is kept as pasted.
        QCOMPARE(field->text().size(), kMillion);
        window_.Close();
        QCOMPARE(QApplication::cursorFlashTime(), flashTime);
    }

    void millionCharacters_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("marathon");

        const QString beyondRange = QLatin1Char('1') + QString(kMillion - 1, QLatin1Char('0'));
        QTest::newRow("distance beyond the extended range")
            << QStringList{beyondRange, "0", "45", "0"}
            << QStringLiteral("'\u20681") + QString(998, QLatin1Char('0')) + QChar(0x2026) +
                   QString(965, QLatin1Char('0')) +
                   QStringLiteral("\u2069' ist kein gültiger Gleitkommawert.")
            << QString();
        QTest::newRow("hours too small for a double")
            << QStringList{"10",
                           QStringLiteral("0,") + QString(kMillion - 3, QLatin1Char('0')) +
                               QLatin1Char('1'),
                           "45", "0"}
            << QString() << "3:34:49";
        QTest::newRow("seconds with a million digits")
            << QStringList{"10", "0", "44",
                           QStringLiteral("59,") + QString(kMillion - 3, QLatin1Char('9'))}
            << QString() << "3:34:49";
        QTest::newRow("distance after blanks")
            << QStringList{QString(kMillion - 2, QLatin1Char(' ')) + QStringLiteral("10"), "0",
                           "45", "0"}
            << QString() << "3:34:49";
    }

    void millionCharacters() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(QString, marathon);

        window_.Fill(inputs);
        QVERIFY(window_.Inputs() == inputs);
        const testing::ErrorBox box = window_.Calculate();
        QCOMPARE(box.shown, !message.isEmpty());
        QCOMPARE(box.text, message);
        QCOMPARE(window_.Edit(10)->text(), marathon);

        // The window answers the next click as usual.
        QTRY_COMPARE(QApplication::activeWindow(), &window_.Form());
        QVERIFY(window_.StillCalculates());
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::LongTextTest)

#include "long_text_test.moc"
