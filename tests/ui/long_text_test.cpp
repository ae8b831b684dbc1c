// Field texts of a million characters: the click answers, with the error box
// or with results, and the window goes on working afterwards. How long such a
// click takes is measured in bench/ui_bench.cpp.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <sys/resource.h>

#include "bench/resident_memory.h"
#include "tests/ui/window_fixture.h"
#include "ui/field_edit.h"

namespace kadenzor {
namespace {

constexpr int kMillion = 1000000;

// Clipboard contents that count how often their text is fetched: from another
// program each fetch is a round trip, and one that never answers stalls it.
class CountingMimeData : public QMimeData {
public:
    CountingMimeData(const QString& text, int* fetches) : fetches_(fetches) { setText(text); }

protected:
    [[nodiscard]] QVariant retrieveData(const QString& type, QMetaType wanted) const override {
        ++*fetches_;
        return QMimeData::retrieveData(type, wanted);
    }

private:
    int* fetches_;
};

// The context menu's "Paste" ("Einfügen" in German), found by its text.
QAction* PasteAction(const QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
            return action;
        }
    }
    qFatal("the context menu has no paste action");
}

// Resident memory grown since `before`, in MB.
long GrownMegabytes(long beforeKilobytes) { return (ResidentKilobytes() - beforeKilobytes) / 1024; }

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
        const testing::ErrorBox box = testing::AnswerErrorBox();
        QCOMPARE(box.shown, !taken);
        QCOMPARE(field->text(), taken ? QStringLiteral("12") + paste : QStringLiteral("12"));
        if (!taken) {
            QCOMPARE(box.text, QStringLiteral("Die Eingabe wurde nicht übernommen: Ein Feld fasst "
                                              "höchstens 1.000.000 Zeichen."));
        }
    }

    // Every way to paste reads the clipboard once, as one direct fetch does.
    void pasteReadsTheClipboardOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+V") << int{Qt::Key_V} << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+Insert")
            << int{Qt::Key_Insert} << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void pasteReadsTheClipboardOnce() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        int fetches = 0;
        QGuiApplication::clipboard()->setMimeData(new CountingMimeData("34", &fetches));
        QVERIFY(QGuiApplication::clipboard()->text() == QStringLiteral("34"));
        const int oneFetch = fetches;
        QVERIFY(oneFetch > 0);

        fetches = 0;
        QLineEdit* field = window_.Edit(1);
        field->setText(QStringLiteral("12"));
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(field->text(), QStringLiteral("1234"));
        QCOMPARE(fetches, oneFetch);
    }

    // The context menu's "Einfügen" is refused before the field takes the
    // text in, as Ctrl+V is: before, the field took in ten million
    // characters, held on to 146 MB for its undo, then let the validator
    // refuse them.
    void contextMenuPasteIsCheckedFirst() {
        QLineEdit* field = window_.Edit(1);
        field->setText(QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QString(qsizetype{10} * kMillion, QLatin1Char('5')));
        const long before = ResidentKilobytes();
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* paste = PasteAction(*menu);
        QVERIFY(paste->isEnabled());
        QElapsedTimer clock;
        clock.start();
        paste->trigger();
        menu->close();
        const testing::ErrorBox box = testing::AnswerErrorBox();
        qInfo("refused after %lld ms, resident memory grown by %ld MB", clock.elapsed(),
              GrownMegabytes(before));
        QCOMPARE(box.text, QStringLiteral("Die Eingabe wurde nicht übernommen: Ein Feld fasst "
                                          "höchstens 1.000.000 Zeichen."));
        QCOMPARE(field->text(), QStringLiteral("12"));
        if (!kSanitized) {
            QVERIFY(GrownMegabytes(before) < 50);
        }
    }

    // Each Ctrl+A, Ctrl+V of a million characters kept both texts for undo,
    // 31 MB a time; the memory stays as it is after the first now.
    void repeatedLargePastesKeepMemoryBounded() {
        QLineEdit* field = window_.Edit(1);
        field->setFocus(Qt::OtherFocusReason);
        long afterFirst = 0;
        for (int paste = 0; paste < 8; ++paste) {
            const QString text(kMillion, QLatin1Char(paste % 2 == 0 ? '1' : '2'));
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(field->text() == text);
            QCOMPARE(field->cursorPosition(), kMillion);
            if (paste == 0) {
                afterFirst = ResidentKilobytes();
            }
        }
        qInfo("resident memory grown by %ld MB over 7 more pastes", GrownMegabytes(afterFirst));
        if (!kSanitized) {
            QVERIFY(GrownMegabytes(afterFirst) < 50);
        }
    }

    // Out of address space (as under ulimit -v), a paste is refused with the
    // box, and the window works on. Before, the allocation failure unwound
    // through Qt's event handling and ended the program.
    void pasteWithoutMemoryIsRefused() {
        if (kSanitized) {
            QSKIP("no address-space limit under AddressSanitizer");
        }
        QLineEdit* field = window_.Edit(1);
        field->setText(QStringLiteral("12"));
        field->setFocus(Qt::OtherFocusReason);
        QGuiApplication::clipboard()->setText(QString(kMillion - 2, QLatin1Char('5')));
        rlimit unlimited{};
        QCOMPARE(getrlimit(RLIMIT_AS, &unlimited), 0);
        rlimit tight = unlimited;
        // Room for a megabyte more, while the paste runs: the field's new text
        // alone takes two.
        tight.rlim_cur = static_cast<rlim_t>(StatusKilobytes("VmSize:") + 1024) * 1024;
        QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(setrlimit(RLIMIT_AS, &unlimited), 0);
        const testing::ErrorBox box = testing::AnswerErrorBox();
        QCOMPARE(
            box.text,
            QStringLiteral("Die Eingabe wurde nicht übernommen: Nicht genügend Arbeitsspeicher."));
        QCOMPARE(field->text(), QStringLiteral("12"));
        QTRY_COMPARE(QApplication::activeWindow(), &window_.Form());
        window_.Fill({"10", "0", "45", "0"});
        QVERIFY(!window_.Calculate().shown);
        QCOMPARE(window_.Edit(10)->text(), QStringLiteral("3:34:49"));
    }

    void typingPastTheLimitIsRefused() {
        QLineEdit* field = window_.Edit(1);
        const QString full(kFieldLengthLimit, QLatin1Char('5'));
        field->setText(full);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_5);
        const testing::ErrorBox box = testing::AnswerErrorBox();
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
