#include "ui/form1.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "tests/ui/error_box.h"
#include "tests/ui/window_fixture.h"
#include "ui/platform/application.h"

namespace kadenzor {
namespace {

using testing::CatchErrorBox;
using testing::ErrorBox;

// A stored layout that lacks a component the form binds.
struct LayoutWithoutEdit1 {
    void setupUi(QWidget* /*form*/) {}
};

class FormWithMissingComponent : public TForm {
public:
    explicit FormWithMissingComponent(TComponent* owner) : TForm(owner, LayoutWithoutEdit1()) {}
    TEdit* Edit1 = Find<TEdit>("Edit1");
};

class Form1Test : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form_;

    [[nodiscard]] QList<TEdit*> Edits() const {
        return {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5,
                form_->Edit6, form_->Edit7, form_->Edit8, form_->Edit9, form_->Edit10};
    }

    void Fill(const QString& distance, const QString& h, const QString& min, const QString& s) {
        form_->Edit1->setText(distance);
        form_->Edit2->setText(h);
        form_->Edit3->setText(min);
        form_->Edit4->setText(s);
    }

    [[nodiscard]] QStringList Outputs() const {
        return {form_->Edit5->text(), form_->Edit6->text(), form_->Edit7->text(),
                form_->Edit8->text(), form_->Edit9->text(), form_->Edit10->text()};
    }

    QWidget* Widget(const QString& name) { return form_->findChild<QWidget*>(name); }

private slots:
    void initTestCase() {
        // A German desktop: the separator is read again when the locale changes.
        testing::UseGermanLocale();
        QCOMPARE(Application->DecimalSeparator(), U',');
    }

    void init() { QVERIFY(testing::ShowActiveWindow(form_)); }

    void cleanup() { form_.reset(); }

    void startsEmptyWithTheFocusInTheDistance() {
        for (TEdit* edit : Edits()) {
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        }
        QCOMPARE(form_->ScrollBar1->value(), 25);
        QCOMPARE(form_->ScrollBar1->minimum(), 0);
        QCOMPARE(form_->ScrollBar1->maximum(), 50);
        QCOMPARE(form_->windowTitle(), QStringLiteral("Kadenzor"));
        QCOMPARE(QApplication::focusWidget(), form_->Edit1);
        // Labels take their caption's size but keep their place.
        QCOMPARE(form_->Label14->pos(), QPoint(616, 121));
        QCOMPARE(form_->Label11->text(), QStringLiteral("Mögliche Laufleistungen über "));
        QCOMPARE(form_->Label10->font().pixelSize(), 24);
        QVERIFY(form_->Label10->font().bold());
        QCOMPARE(form_->Edit1->font().pixelSize(), 11);
    }

    void calculatesThroughTheKeyboard() {
        QTest::keyClicks(form_->Edit1, QStringLiteral("10"));
        QTest::keyClick(form_->Edit1, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->berechnen);
        QTest::keyClick(form_->berechnen, Qt::Key_Return);
        QCOMPARE(Outputs(),
                 (QStringList{"0:12:23", "0:21:25", "0:33:04", "0:45:00", "1:40:07", "3:34:49"}));
    }

    void calculatesThroughTheMouse() {
        Fill(QStringLiteral("42,195"), "3", "0", "0");
        form_->ScrollBar1->setValue(50);
        QTest::mouseClick(form_->berechnen, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form_->berechnen);
        QCOMPARE(Outputs(),
                 (QStringList{"0:09:17", "0:16:19", "0:25:32", "0:35:05", "1:20:00", "3:00:00"}));
    }

    void keyboard_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("runs");

        const int none = Qt::NoModifier;
        QTest::newRow("Tab from Edit4")
            << "Edit4" << int(Qt::Key_Tab) << none << "berechnen" << false;
        QTest::newRow("Tab from button")
            << "berechnen" << int(Qt::Key_Tab) << none << "Edit5" << false;
        QTest::newRow("Tab from Edit10")
            << "Edit10" << int(Qt::Key_Tab) << none << "ScrollBar1" << false;
        QTest::newRow("Tab from slider")
            << "ScrollBar1" << int(Qt::Key_Tab) << none << "Edit1" << false;
        QTest::newRow("Backtab from Edit1")
            << "Edit1" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "ScrollBar1" << false;
        QTest::newRow("Right on button")
            << "berechnen" << int(Qt::Key_Right) << none << "Edit5" << false;
        QTest::newRow("Down on button")
            << "berechnen" << int(Qt::Key_Down) << none << "Edit5" << false;
        QTest::newRow("Left on button")
            << "berechnen" << int(Qt::Key_Left) << none << "Edit4" << false;
        QTest::newRow("Up on button") << "berechnen" << int(Qt::Key_Up) << none << "Edit4" << false;
        QTest::newRow("Enter on button")
            << "berechnen" << int(Qt::Key_Return) << none << "berechnen" << true;
        QTest::newRow("keypad Enter on button")
            << "berechnen" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "berechnen" << true;
        QTest::newRow("Space on button")
            << "berechnen" << int(Qt::Key_Space) << none << "berechnen" << true;
        QTest::newRow("Shift+Enter on button")
            << "berechnen" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "berechnen" << false;
        QTest::newRow("Ctrl+Enter on button") << "berechnen" << int(Qt::Key_Return)
                                              << int(Qt::ControlModifier) << "berechnen" << false;
        QTest::newRow("Alt+Enter on button")
            << "berechnen" << int(Qt::Key_Return) << int(Qt::AltModifier) << "berechnen" << false;
        QTest::newRow("Escape on button")
            << "berechnen" << int(Qt::Key_Escape) << none << "berechnen" << false;
        QTest::newRow("Enter in Edit1")
            << "Edit1" << int(Qt::Key_Return) << none << "Edit1" << false;
        QTest::newRow("Enter in Edit7")
            << "Edit7" << int(Qt::Key_Return) << none << "Edit7" << false;
        QTest::newRow("Enter on slider")
            << "ScrollBar1" << int(Qt::Key_Return) << none << "ScrollBar1" << false;
        QTest::newRow("Escape in Edit1")
            << "Edit1" << int(Qt::Key_Escape) << none << "Edit1" << false;
    }

    void keyboard() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(bool, runs);

        Fill("10", "0", "45", "0");
        QWidget* start = Widget(from);
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(form_->Edit5->text() == QStringLiteral("0:12:23"), runs);
        QVERIFY(form_->isVisible());
    }

    void keyboardFocusSelectsTheText() {
        form_->Edit5->setText(QStringLiteral("getippt"));
        form_->Edit4->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form_->Edit4, Qt::Key_Tab);
        QTest::keyClick(form_->berechnen, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form_->Edit5);
        QCOMPARE(form_->Edit5->selectedText(), QStringLiteral("getippt"));

        form_->Edit6->setText(QStringLiteral("geklickt"));
        QTest::mouseClick(form_->Edit6, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), form_->Edit6);
        QVERIFY(form_->Edit6->selectedText().isEmpty());
    }

    void editsTakeLongTexts() {
        const QString text(100000, QLatin1Char('7'));
        form_->Edit9->setText(text);
        QCOMPARE(form_->Edit9->text().size(), text.size());
        QVERIFY(!form_->Edit9->isReadOnly());
    }

    void scrollBarKeys_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");

        QTest::newRow("Right") << 25 << int(Qt::Key_Right) << 26;
        QTest::newRow("Down") << 25 << int(Qt::Key_Down) << 26;
        QTest::newRow("PgDn") << 25 << int(Qt::Key_PageDown) << 26;
        QTest::newRow("Left") << 25 << int(Qt::Key_Left) << 24;
        QTest::newRow("Up") << 25 << int(Qt::Key_Up) << 24;
        QTest::newRow("PgUp") << 25 << int(Qt::Key_PageUp) << 24;
        QTest::newRow("Home") << 25 << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << 25 << int(Qt::Key_End) << 50;
        QTest::newRow("Right at the end") << 50 << int(Qt::Key_Right) << 50;
        QTest::newRow("Left at the start") << 0 << int(Qt::Key_Left) << 0;
    }

    void scrollBarKeys() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, position);
        form_->ScrollBar1->setValue(start);
        form_->ScrollBar1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form_->ScrollBar1, Qt::Key(key));
        QCOMPARE(form_->ScrollBar1->value(), position);
    }

    void scrollBarClicksStepByOne_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("position");

        QTest::newRow("track right of thumb")
            << int(QStyle::SC_ScrollBarAddPage) << int(Qt::LeftButton) << 26;
        QTest::newRow("track left of thumb")
            << int(QStyle::SC_ScrollBarSubPage) << int(Qt::LeftButton) << 24;
        QTest::newRow("right arrow")
            << int(QStyle::SC_ScrollBarAddLine) << int(Qt::LeftButton) << 26;
        QTest::newRow("left arrow")
            << int(QStyle::SC_ScrollBarSubLine) << int(Qt::LeftButton) << 24;
        QTest::newRow("middle click in track")
            << int(QStyle::SC_ScrollBarAddPage) << int(Qt::MiddleButton) << 25;
    }

    void scrollBarClicksStepByOne() {
        QFETCH(int, control);
        QFETCH(int, button);
        QFETCH(int, position);
        TScrollBar* bar = form_->ScrollBar1;
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect area = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                        QStyle::SubControl(control), bar);
        // Near the outer end of the track, far from the thumb.
        const QPoint at = control == QStyle::SC_ScrollBarAddPage
                              ? QPoint(area.right() - 2, area.center().y())
                              : (control == QStyle::SC_ScrollBarSubPage
                                     ? QPoint(area.left() + 2, area.center().y())
                                     : area.center());
        QTest::mouseClick(bar, Qt::MouseButton(button), Qt::NoModifier, at);
        QCOMPARE(bar->value(), position);
    }

    void smallWindowScrollsToItsContents() {
        auto* area = form_->findChild<QScrollArea*>();
        QVERIFY(area != nullptr);
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        form_->resize(300, 200);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        // The lowest and the rightmost component can be reached.
        const QRect viewport = area->viewport()->rect();
        QVERIFY(form_->berechnen->mapTo(area->viewport(), QPoint(0, 24)).y() <= viewport.bottom());
        QVERIFY(
            form_->Label14->mapTo(area->viewport(), QPoint(form_->Label14->width() - 1, 0)).x() <=
            viewport.right());
    }

    void errorBox_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("outputs");

        const QStringList old = {"a", "b", "c", "d", "e", "f"};
        QTest::newRow("empty distance")
            << QStringList{"", "", "", ""} << "'' ist kein gültiger Gleitkommawert." << old;
        QTest::newRow("empty hours")
            << QStringList{"10", "", "45", "0"} << "'' ist kein gültiger Gleitkommawert." << old;
        QTest::newRow("point under a German locale")
            << QStringList{"10.5", "0", "45", "0"} << "'10.5' ist kein gültiger Gleitkommawert."
            << old;
        QTest::newRow("answered distance")
            << QStringList{"Falsche Eingabe", "0", "45", "0"}
            << "'Falsche Eingabe' ist kein gültiger Gleitkommawert." << old;
        QTest::newRow("format syntax shown as typed")
            << QStringList{"%s %n %1", "0", "45", "0"}
            << "'%s %n %1' ist kein gültiger Gleitkommawert." << old;
        QTest::newRow("negative distance")
            << QStringList{"-10", "0", "45", "0"} << "Ungültige Gleitkommaoperation." << old;
        QTest::newRow("hours beyond double")
            << QStringList{"10", "1e305", "0", "0"} << "Gleitkommaüberlauf." << old;
        QTest::newRow("tiny distance")
            << QStringList{"1e-300", "0", "45", "0"} << "Gleitkommaüberlauf." << old;
        QTest::newRow("marathon beyond double after five results")
            << QStringList{"21,0975", "0", "0", "1e308"} << "Gleitkommaüberlauf."
            << QStringList{"Überlauf", "Überlauf", "Überlauf", "Überlauf", "Überlauf", "f"};
    }

    void errorBox() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(QStringList, outputs);

        Fill(inputs[0], inputs[1], inputs[2], inputs[3]);
        const QStringList old = {"a", "b", "c", "d", "e", "f"};
        for (int i = 0; i < 6; ++i) {
            Edits()[4 + i]->setText(old[i]);
        }
        const ErrorBox box =
            CatchErrorBox([this] { QTest::mouseClick(form_->berechnen, Qt::LeftButton); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, Application->Title());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, qsizetype{1});
        QCOMPARE(form_->Edit1->text(), inputs[0]);
        QCOMPARE(form_->Edit4->text(), inputs[3]);
        QCOMPARE(Outputs(), outputs);

        // The window is active again and the next click starts afresh.
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        Fill("10", "0", "45", "0");
        const ErrorBox none = CatchErrorBox([this] { form_->berechnen->click(); });
        QVERIFY(!none.shown);
        QCOMPARE(form_->Edit10->text(), QStringLiteral("3:34:49"));
    }

    void zeroDistanceIsAnsweredWithoutABox() {
        Fill("0", "", "", "");
        const ErrorBox box = CatchErrorBox([this] { form_->berechnen->click(); });
        QVERIFY(!box.shown);
        QCOMPARE(form_->Edit1->text(), QStringLiteral("Falsche Eingabe"));
    }

    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "abc"
                                << "abc.";
        QTest::newRow("umlaut") << "Gleitkommaüberlauf"
                                << "Gleitkommaüberlauf.";
        QTest::newRow("digit") << "5"
                               << "5.";
        QTest::newRow("full stop") << "abc."
                                   << "abc.";
        QTest::newRow("exclamation mark") << "abc!"
                                          << "abc!";
        QTest::newRow("apostrophe") << "'x'"
                                    << "'x'";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(TApplication::ErrorBoxText(message), shown);
    }

    void titleFromFileName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("program") << "kadenzor"
                                 << "Kadenzor";
        QTest::newRow("renamed copy") << "run.x"
                                      << "Run";
        QTest::newRow("upper case") << "ABC.EXE"
                                    << "Abc";
        QTest::newRow("two dots") << "mein.lauf.bin"
                                  << "Mein";
    }

    void titleFromFileName() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(TApplication::TitleFromFileName(file), title);
    }

    void missingComponentFailsTheWindow() {
        FormWithMissingComponent* form = nullptr;
        QVERIFY_THROWS_EXCEPTION(Exception, Application->CreateForm(form));
        QCOMPARE(form, nullptr);
    }

    void editsAreNamedForScreenReaders() {
        for (TEdit* edit : Edits()) {
            QVERIFY2(!edit->accessibleName().isEmpty(), qPrintable(edit->objectName()));
        }
        QCOMPARE(form_->Edit5->accessibleName(), QStringLiteral("3000m:"));
    }
};

}  // namespace
}  // namespace kadenzor

int main(int argc, char* argv[]) {
    kadenzor::TApplication application(argc, argv);
    kadenzor::Form1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"
