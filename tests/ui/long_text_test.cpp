// Field texts of a million characters: the click answers, with the error box
// or with results, and the window goes on working afterwards. How long such a
// click takes is measured in bench/ui_bench.cpp.
#include <QApplication>
#include <QLocale>
#include <QTest>

#include <memory>

#include "tests/ui/error_box.h"
#include "tests/ui/window_fixture.h"
#include "ui/form1.h"
#include "ui/platform/application.h"

namespace kadenzor {
namespace {

using testing::CatchErrorBox;

constexpr int kMillion = 1000000;

class LongTextTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form_;

    void Fill(const QStringList& inputs) {
        form_->Edit1->setText(inputs[0]);
        form_->Edit2->setText(inputs[1]);
        form_->Edit3->setText(inputs[2]);
        form_->Edit4->setText(inputs[3]);
    }

    [[nodiscard]] QStringList Inputs() const {
        return {form_->Edit1->text(), form_->Edit2->text(), form_->Edit3->text(),
                form_->Edit4->text()};
    }

private slots:
    void initTestCase() {
        testing::UseGermanLocale();
        QCOMPARE(Application->DecimalSeparator(), U',');
    }

    void init() { QVERIFY(testing::ShowActiveWindow(form_)); }

    void cleanup() { form_.reset(); }

    void millionCharacters_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("marathon");

        const QString beyondRange = QLatin1Char('1') + QString(kMillion - 1, QLatin1Char('0'));
        QTest::newRow("distance beyond the extended range")
            << QStringList{beyondRange, "0", "45", "0"}
            << TApplication::ErrorBoxText(QLatin1Char('\'') + beyondRange +
                                          QStringLiteral("' ist kein gültiger Gleitkommawert"))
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

        Fill(inputs);
        QVERIFY(Inputs() == inputs);
        const testing::ErrorBox box = CatchErrorBox([this] { form_->berechnen->click(); });
        QCOMPARE(box.shown, !message.isEmpty());
        QCOMPARE(box.text, message);
        QCOMPARE(form_->Edit10->text(), marathon);

        // The window answers the next click as usual.
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        Fill({"10", "0", "45", "0"});
        const testing::ErrorBox none = CatchErrorBox([this] { form_->berechnen->click(); });
        QVERIFY(!none.shown);
        QCOMPARE(form_->Edit5->text(), QStringLiteral("0:12:23"));
        QCOMPARE(form_->Edit10->text(), QStringLiteral("3:34:49"));
    }
};

}  // namespace
}  // namespace kadenzor

int main(int argc, char* argv[]) {
    kadenzor::TApplication application(argc, argv);
    kadenzor::LongTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "long_text_test.moc"
