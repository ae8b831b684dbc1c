// Keys in the fields: those a field has no use for leave the window where it
// is, and Alt with a letter types nothing, while AltGr still types.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <initializer_list>

#include "tests/ui/window_fixture.h"

namespace kadenzor {
namespace {

// Every test function runs on a freshly shown window: init fails the test if showing it fails, and
// cleanup closes it, so no scroll position, text or focus carries over from one row to the next.
class FieldKeysTest : public QObject {
    Q_OBJECT

private:
    // The one fixture that every test function and every data row uses in turn.
    testing::Window window_;

private slots:
    void init() { QVERIFY(window_.Show()); }

    void cleanup() { window_.Close(); }

    // Each of these scrolls the window when a plain line edit passes it on.
    void keysLeaveTheWindowWhereItIs_data() {
        // The field is a number passed to window_.Edit, and the key and modifiers go to
        // QTest::keyClick unchanged.
        QTest::addColumn<int>("field");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        struct KeyRow {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        const std::initializer_list<KeyRow> keys = {
            {"Up", Qt::Key_Up, Qt::NoModifier},
            {"Down", Qt::Key_Down, Qt::NoModifier},
            {"PgUp", Qt::Key_PageUp, Qt::NoModifier},
            {"PgDn", Qt::Key_PageDown, Qt::NoModifier},
            {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier},
            {"Alt+Left", Qt::Key_Left, Qt::AltModifier},
            {"Meta+Right", Qt::Key_Right, Qt::MetaModifier},
            {"PgDn on the keypad", Qt::Key_PageDown, Qt::KeypadModifier},
        };
        // Each of the eight keys is tried in Edit1 and in Edit10, which gives sixteen rows with
        // names such as "PgUp in Edit10".
        for (const int field : {1, 10}) {
            for (const auto& key : keys) {
                QTest::addRow("%s in Edit%d", key.name, field) << field << key.key << key.modifiers;
            }
        }
    }

    // In a window smaller than its contents, scrolled half-way both ways.
    void keysLeaveTheWindowWhereItIs() {
        QFETCH(int, field);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // At 300 by 200 the contents no longer fit. processEvents lets the layout catch up before
        // the scroll bar maxima are read. The QVERIFY below keeps the test from passing trivially
        // when a bar has no range to move in.
        window_.Form().resize(300, 200);
        QCoreApplication::processEvents();
        auto* area = window_.Find<QScrollArea>(QStringLiteral("clientArea"));
        QScrollBar* across = area->horizontalScrollBar();
        QScrollBar* down = area->verticalScrollBar();
        QVERIFY(across->maximum() > 0 && down->maximum() > 0);
        // Half of the maximum, for example 150 of 300, leaves room to move either way, so a key
        // that scrolls up or down would change the value. The check below uses the same integer
        // division.
        across->setValue(across->maximum() / 2);
        down->setValue(down->maximum() / 2);
        // The focused field holds text, so the key reaches a line edit with a cursor and content
        // rather than an empty one.
        window_.Edit(field)->setText(QStringLiteral("12"));
        window_.Edit(field)->setFocus();

        QTest::keyClick(window_.Edit(field), key, modifiers);
        QCOMPARE(across->value(), across->maximum() / 2);
        QCOMPARE(down->value(), down->maximum() / 2);
    }

    void typesWithoutAlt_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // The name is the row's label. The text is what the key event carries, and the result is
        // the whole field text expected afterwards.
        const auto row = [](const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers,
                            const QString& text, const QString& result) {
            QTest::newRow(name) << key << modifiers << text << result;
        };
        row("Alt+a", Qt::Key_A, Qt::AltModifier, "a", "12 5");
        row("Alt+Shift+b", Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier, "B", "12 5");
        row("Alt+7", Qt::Key_7, Qt::AltModifier, "7", "12 5");
        row("Alt+Space", Qt::Key_Space, Qt::AltModifier, " ", "12 5");
        // X11 reports AltGr as a modifier of its own; some keyboards send Ctrl+Alt.
        row("AltGr+q", Qt::Key_At, Qt::GroupSwitchModifier, "@", "12 5@");
        // The euro sign has no named Qt::Key, so its UTF-16 code unit is cast to one.
        row("AltGr+e", static_cast<Qt::Key>(u'€'), Qt::GroupSwitchModifier, "€", "12 5€");
        row("AltGr+7", Qt::Key_BraceLeft, Qt::GroupSwitchModifier, "{", "12 5{");
        row("Ctrl+Alt+q", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", "12 5@");
        row("digit", Qt::Key_8, Qt::NoModifier, "8", "12 58");
        row("Shift+letter", Qt::Key_E, Qt::ShiftModifier, "E", "12 5E");
        // Qt's own key bindings: undo and delete a word.
        row("Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, "\b", "12 ");
        row("Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, "", "12 ");
        // Ctrl+a carries a control character as its text, yet the field must stay "12 5".
        row("Ctrl+a", Qt::Key_A, Qt::ControlModifier, "\x01", "12 5");
    }

    // After "12 " was set and "5" typed.
    void typesWithoutAlt() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, result);
        // Only Edit1 is used, because the rows test key handling that every field shares.
        QLineEdit* field = window_.Edit(1);
        field->setText(QStringLiteral("12 "));
        // The "5" is typed rather than set, because setText clears the undo history. That way
        // Alt+Backspace has exactly the "5" to take back and leaves "12 ".
        QTest::keyClicks(field, QStringLiteral("5"));
        // sendKeyEvent sends the row's text as given, so the characters the event carries do not
        // depend on the key code.
        QTest::sendKeyEvent(QTest::Click, field, key, text, modifiers);
        QCOMPARE(field->text(), result);
    }
};

}  // namespace
}  // namespace kadenzor

// Creates the application and runs every slot, once for each data row where a _data function
// exists.
QTEST_MAIN(kadenzor::FieldKeysTest)

#include "field_keys_test.moc"
