/*
 * Drives the calculator window through the testing::Window fixture: init shows a fresh window
 * before each test, cleanup closes it, and a German locale is set once for the whole run. The
 * window and each of its components are compared against form::kWindow and form::kComponents, so a
 * change to that description must show in the widgets. Calculations are run by keyboard and by
 * mouse and checked against fixed output texts. Further tests cover the keys on the button, the
 * fields and the slider, scrolling a shrunken window, and error boxes. The boxes are answered
 * through testing::AnswerErrorBox, and their text, title, icon and screen-reader description are
 * checked.
 */
#include <QApplication>
#include <QMessageBox>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <array>
#include <string>
#include <string_view>

#include "form/layout.h"
#include "form/messages.h"
#include "tests/shared_cases.h"
#include "tests/ui/window_fixture.h"

namespace kadenzor {
namespace {

using testing::ErrorBox;

// Takes the pointer and the length, so the view needs no terminating null.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Holds one fixture window for all of its tests. Because init shows it and cleanup closes it each
// time, every test starts from the window's initial state.
class Form1Test : public QObject {
    Q_OBJECT

private:
    testing::Window window_;

private slots:
    // Runs once before all tests. Inputs such as "42,195" further down are written with a decimal
    // comma.
    void initTestCase() { testing::UseGermanLocale(); }

    void init() { QVERIFY(window_.Show()); }

    void cleanup() { window_.Close(); }

    void startsEmptyWithTheFocusInTheDistance() {
        for (int number = 1; number <= 10; ++number) {
            QVERIFY2(window_.Edit(number)->text().isEmpty(), qPrintable(QString::number(number)));
        }
        // The slider starts in the middle of its 0 to 50 range.
        QCOMPARE(window_.Slider()->value(), 25);
        QCOMPARE(window_.Slider()->minimum(), 0);
        QCOMPARE(window_.Slider()->maximum(), 50);
        QCOMPARE(window_.Form().windowTitle(), QStringLiteral("Kadenzor"));
        QCOMPARE(QApplication::focusWidget(), window_.Edit(1));
        // Labels take their caption's size but keep their place.
        QCOMPARE(window_.Label(14)->pos(), QPoint(616, 121));
        QCOMPARE(window_.Label(11)->text(), QStringLiteral("Mögliche Laufleistungen über "));
        QCOMPARE(window_.Label(10)->font().pixelSize(), 24);
        QVERIFY(window_.Label(10)->font().bold());
        QCOMPARE(window_.Edit(1)->font().pixelSize(), 11);
    }

    void theWindowIsAsDescribed() {
        QCOMPARE(window_.Form().windowTitle(), Utf8(form::kWindow.caption));
        QCOMPARE(window_.Form().size(),
                 QSize(form::kWindow.clientWidth, form::kWindow.clientHeight));
        // The description stores font heights as negative numbers, so a stored -11 must come out
        // as an 11 pixel font.
        QCOMPARE(window_.Form().font().pixelSize(), -form::kWindowFont.height);
        QCOMPARE(window_.Form().font().bold(), form::kWindowFont.bold);
    }

    // Every component as the window's description has it, so that an edit
    // there (a caption, a place, a font, the tab order) is followed by the
    // window.
    void componentsSitWhereTheDescriptionSays_data() {
        QTest::addColumn<int>("index");
        // One row per described component, named after it. Only the index travels in the row, and
        // the test looks the component up again.
        for (std::size_t i = 0; i < form::kComponents.size(); ++i) {
            QTest::newRow(std::string(form::kComponents.at(i).name).c_str()) << int(i);
        }
    }

    void componentsSitWhereTheDescriptionSays() {
        QFETCH(int, index);
        const form::Component& component = form::kComponents.at(std::size_t(index));
        // The description's pixels are those of a 96 dpi screen.
        QCOMPARE(window_.Form().logicalDpiX(), form::kWindow.pixelsPerInch);
        // With a ratio of 1, logical pixels are device pixels, so the stored positions can be
        // compared directly.
        QCOMPARE(window_.Form().devicePixelRatio(), 1.0);

        QWidget* widget = window_.Find(Utf8(component.name));
        // Every component must be a direct child of the widget named "client".
        QCOMPARE(widget->parentWidget()->objectName(), QStringLiteral("client"));
        // Indexed by component.kind, so the kinds must stay in this order: label 0, field 1,
        // button 2, scroll bar 3.
        const std::array<const char*, 4> classes = {
            "QLabel", "kadenzor::FieldEdit", "kadenzor::CommandButton", "kadenzor::StepScrollBar"};
        QCOMPARE(widget->metaObject()->className(), classes.at(std::size_t(component.kind)));

        const form::Rect& place = component.place;
        QCOMPARE(widget->pos(), QPoint(place.left, place.top));
        auto* label = qobject_cast<QLabel*>(widget);
        // A label takes the size of its caption in the face it is drawn in,
        // which is not the one the stored size was measured in.
        QCOMPARE(widget->size(),
                 label != nullptr ? label->sizeHint() : QSize(place.width, place.height));

        if (label != nullptr) {
            QCOMPARE(label->text(), Utf8(component.caption));
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(label->autoFillBackground());
            // A label without a buddy compares an empty string, so its labelFor must be empty too.
            QCOMPARE(label->buddy() != nullptr ? label->buddy()->objectName() : QString(),
                     Utf8(component.labelFor));
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), Utf8(component.caption));
        }

        // A component with no font of its own is expected in the window font.
        const form::Font font = component.font.value_or(form::kWindowFont);
        QCOMPARE(widget->font().pixelSize(), -font.height);
        QCOMPARE(widget->font().bold(), font.bold);
        QCOMPARE(widget->font().family(), window_.Form().font().family());

        QCOMPARE(widget->accessibleName(), Utf8(component.accessibleName));
        QCOMPARE(widget->accessibleDescription(), Utf8(component.accessibleDescription));

        // Tab goes on to the component next in the stored order, from the
        // last back to the first.
        if (component.tabOrder < 0) {
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
            return;
        }
        const auto order = form::TabOrder();
        // tabOrder is taken as the component's position in TabOrder(). The modulo wraps the last
        // entry to the first: with n entries, n-1 gives (n-1+1) % n = 0.
        const form::Component& next =
            *order.at((std::size_t(component.tabOrder) + 1) % order.size());
        widget->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), widget);
        QTest::keyClick(widget, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), Utf8(next.name));
    }

    // Enters 10, 0, 45 and 0 in four fields reached by Tab. The fourth Tab must land on the
    // button, and Return there runs the calculation.
    void calculatesThroughTheKeyboard() {
        QTest::keyClicks(window_.Edit(1), QStringLiteral("10"));
        QTest::keyClick(window_.Edit(1), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window_.Button());
        QTest::keyClick(window_.Button(), Qt::Key_Return);
        QCOMPARE(window_.Outputs(), testing::kTenKilometresIn45Minutes);
    }

    void calculatesThroughTheMouse() {
        window_.Fill({"42,195", "3", "0", "0"});
        // 50 is the slider's maximum, so this row also checks the end of its range.
        window_.Slider()->setValue(50);
        QTest::mouseClick(window_.Button(), Qt::LeftButton);
        // Clicking the button gives it focus, and the click leaves the focus there.
        QCOMPARE(QApplication::focusWidget(), window_.Button());
        QCOMPARE(window_.Outputs(),
                 (QStringList{"0:09:17", "0:16:19", "0:25:32", "0:35:05", "1:20:00", "3:00:00"}));
    }

    // runs is true only in rows where the key must start a calculation. Of the Enter presses on
    // the button, only the unmodified ones run it; Shift, Ctrl or Alt with Enter do not. The
    // arrows on the button move the focus: Right and Down to Edit5, Left and Up to Edit4.
    void keyboard_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("runs");

        // The key and modifier columns are ints, so they are cast back to Qt types when sent.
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

        // These inputs make a calculation write "0:12:23" to Edit5, which otherwise stays empty.
        // The comparison with runs therefore tells whether the key started the calculation.
        window_.Fill({"10", "0", "45", "0"});
        QWidget* start = window_.Find(from);
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(window_.Edit(5)->text() == QStringLiteral("0:12:23"), runs);
        // Neither Escape nor Enter may close or hide the window.
        QVERIFY(window_.Form().isVisible());
    }

    // A field reached by keyboard has its whole text selected, while a field given focus by a
    // mouse click has nothing selected.
    void keyboardFocusSelectsTheText() {
        window_.Edit(5)->setText(QStringLiteral("getippt"));
        window_.Edit(4)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window_.Edit(4), Qt::Key_Tab);
        QTest::keyClick(window_.Button(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), window_.Edit(5));
        QCOMPARE(window_.Edit(5)->selectedText(), QStringLiteral("getippt"));

        window_.Edit(6)->setText(QStringLiteral("geklickt"));
        QTest::mouseClick(window_.Edit(6), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), window_.Edit(6));
        QVERIFY(window_.Edit(6)->selectedText().isEmpty());
    }

    void editsTakeLongTexts() {
        // 100000 characters is more than QLineEdit's default maxLength of 32767, so this passes
        // only if the field's limit has been raised.
        const QString text(100000, QLatin1Char('7'));
        window_.Edit(9)->setText(text);
        QCOMPARE(window_.Edit(9)->text().size(), text.size());
        QVERIFY(!window_.Edit(9)->isReadOnly());
    }

    // Page keys move by one, like the arrows. Home and End go to 0 and 50, and the value stays put
    // at either end.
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
        window_.Slider()->setValue(start);
        window_.Slider()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window_.Slider(), Qt::Key(key));
        QCOMPARE(window_.Slider()->value(), position);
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

    // QScrollBar::initStyleOption is protected, so the option is filled by hand from the bar. The
    // style then gives the sub-control's rectangle, which makes the click point valid in any
    // style.
    void scrollBarClicksStepByOne() {
        QFETCH(int, control);
        QFETCH(int, button);
        QFETCH(int, position);
        QScrollBar* bar = window_.Slider();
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
        // Each track or arrow click must move the value by exactly one from 25, and a middle click
        // must leave it at 25.
        QTest::mouseClick(bar, Qt::MouseButton(button), Qt::NoModifier, at);
        QCOMPARE(bar->value(), position);
    }

    void smallWindowScrollsToItsContents() {
        auto* area = window_.Find<QScrollArea>(QStringLiteral("clientArea"));
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        window_.Form().resize(300, 200);
        // The bar appears only after the layout reacts to the resize, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        // The lowest and the rightmost component can be reached.
        const QRect viewport = area->viewport()->rect();
        // A point 24 pixels below the button's top must lie within the viewport once it is
        // scrolled to the end.
        QVERIFY(window_.Button()->mapTo(area->viewport(), QPoint(0, 24)).y() <= viewport.bottom());
        QVERIFY(window_.Label(14)
                    ->mapTo(area->viewport(), QPoint(window_.Label(14)->width() - 1, 0))
                    .x() <= viewport.right());
    }

    void errorBox_data() {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<QString>("field");

        // Every output starts as a letter from a to f. The first writesBefore entries are then
        // replaced by the failure's written text; writesBefore 2, for example, gives written,
        // written, c, d, e, f.
        const QStringList old = {"a", "b", "c", "d", "e", "f"};
        for (const testing::FailureCase& failure : testing::kFailureCases) {
            QStringList inputs;
            for (const char* input : failure.inputs) {
                inputs << QString::fromUtf8(input);
            }
            QStringList outputs = old;
            for (std::size_t i = 0; i < failure.writesBefore; ++i) {
                outputs[qsizetype(i)] = QString::fromUtf8(failure.written);
            }
            // Every message ends in a letter, so the box adds a full stop; the
            // quoted field text is set apart as a bidi isolate.
            QString message = QString::fromUtf8(failure.message) + QLatin1Char('.');
            if (message.startsWith(QLatin1Char('\''))) {
                // The closing mark goes before "' ist" first, and the opening mark then goes in at
                // 1, right after the quote. Doing it in this order keeps the index just found
                // valid.
                message.insert(message.indexOf(QStringLiteral("' ist")), QChar(0x2069));
                message.insert(1, QChar(0x2068));
            }
            // A text that is no number: the field it stands in, as a screen
            // reader hears it with the message.
            const QString field = failure.field
                                      ? QString::fromStdString(form::FieldName(
                                            form::FieldOf(*failure.field).accessibleDescription))
                                      : QString();
            QTest::newRow(failure.name) << inputs << message << outputs << field;
        }
    }

    void errorBox() {
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        QFETCH(QStringList, outputs);
        QFETCH(QString, field);

        window_.Fill(inputs);
        window_.SetOutputs({"a", "b", "c", "d", "e", "f"});
        // Runs the click and reports the box it answered, if one appeared.
        const ErrorBox box = testing::AnswerErrorBox(
            [this] { QTest::mouseClick(window_.Button(), Qt::LeftButton); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        // The program's title, from the file name of this test's executable.
        QCOMPARE(box.title, QStringLiteral("Ui_form1_tests"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, qsizetype{1});
        // The screen reader hears the message, followed by the field's name in brackets when the
        // failure names a field.
        QCOMPARE(box.description,
                 field.isEmpty() ? message : message + QStringLiteral(" (%1)").arg(field));
        // A failure leaves the inputs as typed and the outputs as they stood when it occurred.
        QCOMPARE(window_.Inputs(), inputs);
        QCOMPARE(window_.Outputs(), outputs);

        // The window is active again and the next click starts afresh.
        QTRY_COMPARE(QApplication::activeWindow(), &window_.Form());
        // The check that StillCalculates makes is defined in the fixture; it is used here to show
        // the window is ready for the next click.
        QVERIFY(window_.StillCalculates());
    }

    void zeroDistanceIsAnsweredWithoutABox() {
        window_.Fill({"0", "", "", ""});
        // A distance of 0 is answered in Edit1 itself, without a message box.
        QVERIFY(!window_.Calculate().shown);
        QCOMPARE(window_.Edit(1)->text(), QStringLiteral("Falsche Eingabe"));
    }

    void editsAreNamedForScreenReaders() {
        for (int number = 1; number <= 10; ++number) {
            QVERIFY2(!window_.Edit(number)->accessibleName().isEmpty(),
                     qPrintable(QString::number(number)));
        }
        // Edit5's accessible name is the caption "3000m:".
        QCOMPARE(window_.Edit(5)->accessibleName(), QStringLiteral("3000m:"));
    }
};

}  // namespace
}  // namespace kadenzor

// Creates the application and runs every slot, with the German locale set in initTestCase.
QTEST_MAIN(kadenzor::Form1Test)

#include "form1_test.moc"
