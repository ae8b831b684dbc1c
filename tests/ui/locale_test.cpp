// The window under the process locale, as ctest sets it through LC_ALL: the
// decimal separator comes from the locale, and the same inputs typed with it
// give the same times. KADENZOR_EXPECTED_SEPARATOR names the locale's
// separator; it is given from outside so that the test does not ask the code
// under test.
#include <QApplication>
#include <QTest>

#include <clocale>

#include "tests/ui/window_fixture.h"

namespace kadenzor {
namespace {

class LocaleTest : public QObject {
    Q_OBJECT

private:
    testing::Window window_;
    QString separator_;
    QString other_;

    // The inputs with "#" as the locale's separator and "@" as the other one.
    void Fill(QStringList inputs) {
        for (QString& input : inputs) {
            input.replace(QLatin1Char('#'), separator_).replace(QLatin1Char('@'), other_);
        }
        window_.Fill(inputs);
        window_.Slider()->setValue(25);
    }

private slots:
    void initTestCase() {
        separator_ = qEnvironmentVariable("KADENZOR_EXPECTED_SEPARATOR");
        QVERIFY2(separator_.size() == 1, "set KADENZOR_EXPECTED_SEPARATOR to one character");
        other_ = separator_ == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
        // The locale is installed: the C library took it on as it is, rather
        // than falling back to "C", and reads numbers with the same separator.
        const QByteArray wanted = qgetenv("LC_ALL");
        QVERIFY2(!wanted.isEmpty(), "run with LC_ALL set");
        QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), wanted);
        QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), separator_);
    }

    void init() { QVERIFY(window_.Show()); }

    void cleanup() { window_.Close(); }

    void calculatesWithTheLocalesSeparator_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::newRow("in the distance") << QStringList{"21#0975", "1", "30", "0"};
        QTest::newRow("in the distance and the hours") << QStringList{"21#0975", "1#5", "0", "0"};
        QTest::newRow("in every field") << QStringList{"21#0975", "1#25", "14#5", "30#0"};
    }

    void calculatesWithTheLocalesSeparator() {
        QFETCH(QStringList, inputs);
        Fill(inputs);
        const testing::ErrorBox box = window_.Calculate();
        QVERIFY2(!box.shown, qPrintable(box.text));
        QCOMPARE(window_.Outputs(),
                 (QStringList{"0:11:08", "0:19:15", "0:29:43", "0:40:27", "1:30:00", "3:13:06"}));
    }

    void rejectsTheOtherSeparator_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("rejected");
        QTest::newRow("in the distance") << QStringList{"21@0975", "1", "30", "0"} << "21@0975";
        QTest::newRow("in the hours") << QStringList{"21#0975", "1@5", "0", "0"} << "1@5";
    }

    void rejectsTheOtherSeparator() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, rejected);
        Fill(inputs);
        const testing::ErrorBox box = window_.Calculate();
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("'\u2068") + rejected.replace(QLatin1Char('@'), other_) +
                               QStringLiteral("\u2069' ist kein gültiger Gleitkommawert."));
        QCOMPARE(window_.Outputs(), QStringList(6, QString()));
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::LocaleTest)

#include "locale_test.moc"
