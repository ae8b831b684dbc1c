// Every way text gets into a field passes one door: too long is refused
// before the field takes it in, with one error box; a large edit undoes in
// one step and leaves no history behind; while a box is open nothing opens
// another.
#include "ui/field_edit.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <functional>
#include <sys/resource.h>

#include "bench/resident_memory.h"
#include "tests/ui/window_fixture.h"
#include "ui/accessible_line_edit.h"
#include "ui/error_box.h"

namespace kadenzor {
namespace {

const QString kTooLong = QStringLiteral(
    "Die Eingabe wurde nicht übernommen: Ein Feld fasst höchstens 1.000.000 Zeichen.");

// The ways a text comes into a field from outside the typing keys.
enum class Way {
    CtrlV,
    ShiftInsert,
    MenuPaste,
    Drop,
    InputMethodCommit,
    ScreenReaderInsert,
    ScreenReaderReplace,
    ScreenReaderSetText,
};

enum class Step { Undo, Redo };
enum class Obstacle { BoxOpen, Length, Memory };

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Brings text into the field at its cursor.
void Bring(Way way, FieldEdit* field, const QString& text) {
    const int at = field->cursorPosition();
    switch (way) {
        case Way::CtrlV:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::ShiftInsert:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::MenuPaste: {
            QGuiApplication::clipboard()->setText(text);
            const std::unique_ptr<QMenu> menu(field->ContextMenu());
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QLineEdit::tr("&Paste"))) {
                    action->trigger();
                }
            }
            break;
        }
        case Way::Drop: {
            QMimeData data;
            data.setText(text);
            const QPointF at = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center();
            // Qt delivers a drop only where the drag has entered.
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
            break;
        }
        case Way::InputMethodCommit: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(field, &commit);
            break;
        }
        case Way::ScreenReaderInsert:
            Accessible(field)->editableTextInterface()->insertText(at, text);
            break;
        case Way::ScreenReaderReplace:
            Accessible(field)->editableTextInterface()->replaceText(at, at, text);
            break;
        case Way::ScreenReaderSetText: {
            QString whole = field->text();
            Accessible(field)->setText(QAccessible::Value, whole.insert(at, text));
            break;
        }
    }
}

class FieldEditTest : public QObject {
    Q_OBJECT

private:
    testing::Window window_;

    [[nodiscard]] FieldEdit* Field(int number) const {
        return qobject_cast<FieldEdit*>(window_.Edit(number));
    }

    static void AddWays() {
        QTest::addColumn<Way>("way");
        QTest::newRow("Ctrl+V") << Way::CtrlV;
        QTest::newRow("Shift+Insert") << Way::ShiftInsert;
        QTest::newRow("menu's Einfügen") << Way::MenuPaste;
        QTest::newRow("drop") << Way::Drop;
        QTest::newRow("input method commit") << Way::InputMethodCommit;
        QTest::newRow("screen reader's InsertText") << Way::ScreenReaderInsert;
        QTest::newRow("screen reader's replace") << Way::ScreenReaderReplace;
        QTest::newRow("screen reader's SetTextContents") << Way::ScreenReaderSetText;
    }

private slots:
    void initTestCase() {
        testing::UseGermanLocale();
        QAccessible::installFactory(AccessibleInterface);
    }

    void init() {
        QVERIFY(window_.Show());
        Field(2)->setFocus(Qt::OtherFocusReason);
    }

    void cleanup() { window_.Close(); }

    // Over the limit, each way is refused whole with the box naming the
    // field; up to it, the text is taken, and one undo takes it back.
    void everyWayObeysTheLimit_data() { AddWays(); }

    void everyWayObeysTheLimit() {
        QFETCH(Way, way);
        FieldEdit* field = Field(2);
        const QString full(kFieldLengthLimit - 5, QLatin1Char('1'));
        field->setText(full);
        field->setCursorPosition(0);

        Bring(way, field, QStringLiteral("234567"));
        const testing::ErrorBox refused = testing::AnswerErrorBox();
        QVERIFY(refused.shown);
        QCOMPARE(refused.text, kTooLong);
        QVERIFY(field->text() == full);

        Bring(way, field, QStringLiteral("23456"));
        QCOMPARE(field->text().size(), kFieldLengthLimit);
        QVERIFY(field->text().startsWith(QStringLiteral("234561")));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(field->text() == full);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field->text().size(), kFieldLengthLimit);
    }

    // An input method's preedit counts too: ten million characters of it
    // were taken in and kept.
    void longPreeditIsRefused() {
        FieldEdit* field = Field(2);
        field->setText(QString(kFieldLengthLimit - 5, QLatin1Char('1')));
        QInputMethodEvent preedit(QString(10, QLatin1Char('2')), {});
        QApplication::sendEvent(field, &preedit);
        QCOMPARE(testing::AnswerErrorBox().text, kTooLong);
        QCOMPARE(field->inputMethodQuery(Qt::ImSurroundingText).toString().size(),
                 kFieldLengthLimit - 5);
    }

    // A preedit is a composition in progress, a few hundred characters at
    // most: a storm of a hundred preedits of 999,000 characters froze the
    // window for 14 s and took 130 MB. Each is refused before Qt lays it out,
    // in a millisecond or two, with one box; memory stays flat.
    void hugePreeditsAreRefusedCheaply() {
        FieldEdit* field = Field(2);
        field->setText(QStringLiteral("12"));
        const QString huge(999000, QLatin1Char('3'));
        const long before = ResidentKilobytes();
        qint64 slowest = 0;
        const testing::ErrorBox box = testing::AnswerErrorBox([&] {
            for (int storm = 0; storm < 100; ++storm) {
                QInputMethodEvent preedit(huge, {});
                QElapsedTimer clock;
                clock.start();
                QApplication::sendEvent(field, &preedit);
                slowest = std::max(slowest, clock.elapsed());
            }
        });
        const long grown = (ResidentKilobytes() - before) / 1024;
        qInfo(
            "100 preedits of 999,000 characters: the slowest refused after %lld ms, resident "
            "memory grown by %ld MB",
            slowest, grown);
        QVERIFY(slowest < 100);
        QCOMPARE(box.text, QStringLiteral("Die Eingabe wurde nicht übernommen: Die Eingabemethode "
                                          "hat mehr als 1.000 Zeichen auf einmal vorgeschlagen."));
        QCOMPARE(field->text(), QStringLiteral("12"));
        if (!kSanitized) {
            QVERIFY(grown < 20);
        }
        // Up to the limit a preedit is taken; its commit is the text.
        QInputMethodEvent longest(QString(kPreeditLengthLimit, QLatin1Char('4')), {});
        QVERIFY(!testing::AnswerErrorBox([&] { QApplication::sendEvent(field, &longest); }).shown);
        QInputMethodEvent commit;
        commit.setCommitString(QString(kPreeditLengthLimit, QLatin1Char('4')));
        QApplication::sendEvent(field, &commit);
        QCOMPARE(field->text().size(), 2 + kPreeditLengthLimit);
    }

    // A screen reader's edit answers whether it changed the text (AT-SPI's
    // EditableText calls): Qt's bridge said yes to every one.
    void screenReaderEditsSayWhetherTheyChanged() {
        FieldEdit* field = Field(2);
        auto* edits = dynamic_cast<AccessibleLineEdit*>(Accessible(field)->editableTextInterface());
        if (edits == nullptr) {
            QFAIL("the field's accessible interface is not the program's");
        }
        field->setText(QStringLiteral("12"));
        QVERIFY(!edits->Replace(1, 1, QString()));
        QVERIFY(!edits->Replace(-1, 0, QStringLiteral("3")));
        QVERIFY(!edits->Replace(0, 3, QStringLiteral("3")));
        QVERIFY(edits->Replace(1, 1, QStringLiteral("3")));
        QCOMPARE(field->text(), QStringLiteral("132"));
        field->setReadOnly(true);
        QVERIFY(!edits->Replace(0, 1, QStringLiteral("4")));
        QVERIFY(!edits->Replace(0, 1, QString()));
        field->setReadOnly(false);
        QCOMPARE(field->text(), QStringLiteral("132"));

        const QString full(kFieldLengthLimit, QLatin1Char('1'));
        field->setText(full);
        bool whileOpen = true;
        const testing::ErrorBox box =
            testing::AnswerErrorBox([&] { QVERIFY(!edits->Replace(0, 0, QStringLiteral("2"))); },
                                    [&](QMessageBox& /*open*/) {
                                        whileOpen = edits->Replace(0, 1, QStringLiteral("2")) ||
                                                    edits->Replace(0, 1, QString());
                                    });
        QCOMPARE(box.text, kTooLong);
        QVERIFY(!whileOpen);
        QVERIFY(field->text() == full);
    }

    // A large edit is one step to undo and redo, and repeating it keeps no
    // more memory: Qt's own history kept every character (20 screen-reader
    // edits of a million characters: 31 MB → 698 MB) and undid them one at a
    // time, for seconds.
    void largeEditsUndoInOneStep_data() {
        // One of each path a text takes to the door.
        QTest::addColumn<Way>("way");
        QTest::newRow("Ctrl+V") << Way::CtrlV;
        QTest::newRow("drop") << Way::Drop;
        QTest::newRow("input method commit") << Way::InputMethodCommit;
        QTest::newRow("screen reader's SetTextContents") << Way::ScreenReaderSetText;
    }

    void largeEditsUndoInOneStep() {
        QFETCH(Way, way);
        FieldEdit* field = Field(2);
        field->setText(QStringLiteral("12"));
        field->setCursorPosition(1);
        const QString large(400000, QLatin1Char('5'));
        Bring(way, field, large);
        const QString made = field->text();
        QCOMPARE(made.size(), large.size() + 2);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(field->text() == made);

        const long before = ResidentKilobytes();
        for (int again = 0; again < 8; ++again) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            Bring(way, field, QString(999990, QLatin1Char(again % 2 == 0 ? '7' : '8')));
            QCOMPARE(field->text().size(), 999990);
        }
        const long grown = (ResidentKilobytes() - before) / 1024;
        qInfo("resident memory grown by %ld MB over 8 large edits and deletions", grown);
        if (!kSanitized) {
            QVERIFY(grown < 100);
        }
    }

    // Typing is one step per run of characters; a paste between is its own;
    // text the program sets is no step, and ends the history.
    void undoSteps() {
        FieldEdit* field = Field(2);
        QTest::keyClicks(field, QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QStringLiteral("34"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("5"));
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("123"));
        const QStringList steps = {"12345", "1234", "12", ""};
        for (const QString& step : steps) {
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(field->text(), step);
        }
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("12"));
        field->setText(QStringLiteral("9"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("9"));
    }

    // Edits read -1 as the end and -2 as the cursor, as the queries do;
    // other offsets outside the text are refused.
    void editsReadTheSpecialOffsets() {
        FieldEdit* field = Field(2);
        QAccessibleEditableTextInterface* edits = Accessible(field)->editableTextInterface();
        field->setText(QStringLiteral("12"));
        field->setCursorPosition(1);
        edits->insertText(-2, QStringLiteral("3"));
        QCOMPARE(field->text(), QStringLiteral("132"));
        edits->insertText(-1, QStringLiteral("4"));
        QCOMPARE(field->text(), QStringLiteral("1324"));
        field->setCursorPosition(1);
        edits->replaceText(-2, -1, QStringLiteral("5"));
        QCOMPARE(field->text(), QStringLiteral("15"));
        edits->deleteText(-3, 1);
        edits->insertText(3, QStringLiteral("6"));
        QCOMPARE(field->text(), QStringLiteral("15"));
        edits->deleteText(0, -1);
        QCOMPARE(field->text(), QString());
    }

    // Undo and redo pass the door every other edit passes: while a box is
    // open they do nothing, a text over the limit or without room is refused
    // with the box, and the step stays to be taken once nothing stands in
    // its way. A redo only remakes a text the field once took, never one
    // over the limit.
    void undoAndRedoPassTheDoor_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<Obstacle>("obstacle");
        QTest::newRow("undo, a box open") << Step::Undo << Obstacle::BoxOpen;
        QTest::newRow("undo, over the limit") << Step::Undo << Obstacle::Length;
        QTest::newRow("undo, no memory") << Step::Undo << Obstacle::Memory;
        QTest::newRow("redo, a box open") << Step::Redo << Obstacle::BoxOpen;
        QTest::newRow("redo, no memory") << Step::Redo << Obstacle::Memory;
    }

    void undoAndRedoPassTheDoor() {
        QFETCH(Step, step);
        QFETCH(Obstacle, obstacle);
        if (obstacle == Obstacle::Memory && kSanitized) {
            QSKIP("no address-space limit under AddressSanitizer");
        }
        // Another field's text for a box to open on.
        window_.Fill({"x", "0", "45", "0"});
        FieldEdit* field = Field(2);
        const QString target(obstacle == Obstacle::Length ? kFieldLengthLimit + 5 : 900000,
                             QLatin1Char('1'));
        // The field left empty, one step short of the target.
        if (step == Step::Undo) {
            field->setText(target);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            field->setText(QString());
            Bring(Way::CtrlV, field, target);
            field->Undo();
        }
        QVERIFY(field->text().isEmpty());
        const auto take = [field, step] { step == Step::Undo ? field->Undo() : field->Redo(); };

        if (obstacle == Obstacle::BoxOpen) {
            QString during;
            QVERIFY(testing::AnswerErrorBox([this] { window_.Button()->click(); },
                                            [&](QMessageBox& /*open*/) {
                                                take();
                                                during = field->text();
                                            })
                        .shown);
            QVERIFY(during.isEmpty());
        } else {
            rlimit unlimited{};
            QCOMPARE(getrlimit(RLIMIT_AS, &unlimited), 0);
            rlimit tight = unlimited;
            tight.rlim_cur = static_cast<rlim_t>(StatusKilobytes("VmSize:") + 1024) * 1024;
            if (obstacle == Obstacle::Memory) {
                QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
            }
            take();
            QCOMPARE(setrlimit(RLIMIT_AS, &unlimited), 0);
            QCOMPARE(testing::AnswerErrorBox().text,
                     obstacle == Obstacle::Length
                         ? kTooLong
                         : QStringLiteral("Die Eingabe wurde nicht übernommen: Nicht genügend "
                                          "Arbeitsspeicher."));
            QVERIFY(field->text().isEmpty());
        }
        if (obstacle != Obstacle::Length) {
            take();
            QVERIFY(field->text() == target);
        }
    }

    // A large selection deleted by Qt's own keys is one step too, and leaves
    // no history of Qt's behind.
    void deletedSelectionUndoesInOneStep() {
        FieldEdit* field = Field(2);
        const QString text(300000, QLatin1Char('4'));
        field->setText(text);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QVERIFY(field->text().isEmpty());
        // Qt's own history is gone at once: setText() of the same text
        // cleared it.
        QVERIFY(!field->isUndoAvailable());
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(field->text() == text);
    }

    // While a box is open, a screen reader's presses of "berechnen" and its
    // edits open no second box (30 presses made 30 nested boxes; a storm of
    // refused edits overflowed the stack), and the edits are dropped.
    void oneErrorBoxAtATime() {
        FieldEdit* field = Field(2);
        field->setText(QString(kFieldLengthLimit, QLatin1Char('1')));
        int boxes = 0;
        bool sawSecond = false;
        const testing::ErrorBox box = testing::AnswerErrorBox(
            [this] { window_.Button()->click(); },
            [&](QMessageBox& open) {
                ++boxes;
                QAccessibleActionInterface* press = Accessible(window_.Button())->actionInterface();
                QAccessibleEditableTextInterface* edit = Accessible(field)->editableTextInterface();
                for (int call = 0; call < 10000; ++call) {
                    press->doAction(QAccessibleActionInterface::pressAction());
                    edit->insertText(0, QStringLiteral("2"));
                    edit->deleteText(0, 1);
                }
                QCoreApplication::processEvents();
                sawSecond = QApplication::activeModalWidget() != &open;
            });
        QVERIFY(box.shown);
        QCOMPARE(boxes, 1);
        QVERIFY(!sawSecond);
        QCOMPARE(field->text(), QString(kFieldLengthLimit, QLatin1Char('1')));
        QVERIFY(!ErrorBoxOpen());
        QVERIFY(window_.StillCalculates());
    }

    // A screen reader hears which field to correct; the box shows what it
    // showed.
    void boxNamesTheField_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("distance") << 1 << "Feld Kilometer";
        QTest::newRow("hours") << 2 << "Feld Stunden";
        QTest::newRow("seconds") << 4 << "Feld Sekunden";
    }

    void boxNamesTheField() {
        QFETCH(int, number);
        QFETCH(QString, name);
        QStringList inputs = {"10", "0", "45", "0"};
        inputs[number - 1] = QStringLiteral("x");
        window_.Fill(inputs);
        const testing::ErrorBox refused = window_.Calculate();
        const QString message = QStringLiteral("'\u2068x\u2069' ist kein gültiger Gleitkommawert.");
        QCOMPARE(refused.text, message);
        QCOMPARE(refused.description, message + QStringLiteral(" (%1)").arg(name));

        Field(number)->setText(QString(kFieldLengthLimit, QLatin1Char('1')));
        Bring(Way::ScreenReaderInsert, Field(number), QStringLiteral("1"));
        QCOMPARE(testing::AnswerErrorBox().description,
                 kTooLong + QStringLiteral(" (%1)").arg(name));
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::FieldEditTest)

#include "field_edit_test.moc"
