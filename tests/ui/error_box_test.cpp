// The error box on a 1280×1024 screen: whatever the message, the box, its
// text and its OK button are on the screen; what its text makes of a message
// and of a field text; its title; and every exception a click ends in
// reaches the box.
#include "ui/error_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <functional>
#include <new>
#include <stdexcept>

#include "command/calculate_command.h"
#include "core/exceptions.h"
#include "tests/ui/window_fixture.h"

namespace kadenzor {
namespace {

// Where the open box and its parts are, in screen coordinates.
struct Placement {
    bool shown = false;
    QString text;
    QRect screen;
    QRect box;
    QRect label;
    QRect ok;
    bool textFits = false;  // the label's text needs no more room than it has
};

// Maps the widget's top-left corner to global coordinates and keeps its size, so labels and
// buttons can be compared with the box's frame geometry in one coordinate system.
QRect OnScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Runs action; notes where the error box it opens is, and answers it.
Placement PlaceErrorBox(const std::function<void()>& action) {
    Placement seen;
    // The callback runs while the box is open, so every part is measured before the box is
    // answered; shown stays false when no box opened.
    seen.shown = testing::AnswerErrorBox(action, [&seen](QMessageBox& box) {
                     auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                     seen.text = testing::ShownText(box);
                     seen.screen = box.screen()->availableGeometry();
                     seen.box = box.frameGeometry();
                     // Without the named label, label stays an empty rect and textFits stays
                     // false, so fitsTheScreen fails at its textFits check.
                     seen.label = label == nullptr ? QRect() : OnScreen(label);
                     seen.ok = OnScreen(box.button(QMessageBox::Ok));
                     if (label != nullptr) {
                         // The label's rich text laid out as the label lays it out.
                         QTextDocument needed;
                         // Lays the label's HTML out again at the label's own width and font, with
                         // no document margin: an idealWidth wider than the label means a line
                         // could not wrap (a long word, say), and a greater height means lines
                         // were cut off.
                         needed.setDefaultFont(label->font());
                         needed.setDocumentMargin(0);
                         needed.setHtml(label->text());
                         needed.setTextWidth(label->width());
                         seen.textFits = needed.idealWidth() <= label->width() &&
                                         needed.size().height() <= label->height();
                     }
                 }).shown;
    return seen;
}

// Numbers first to last, one per line with no trailing break: Lines(10, 89) gives 80 lines,
// "10\n11\n…\n89".
QString Lines(int first, int last) {
    QStringList lines;
    for (int number = first; number <= last; ++number) {
        lines << QString::number(number);
    }
    return lines.join(QLatin1Char('\n'));
}

// A view whose reading of the distance fails as a huge paste may.
template <class Failure>
class FailingView : public FormView {
public:
    explicit FailingView(Failure failure) : failure_(std::move(failure)) {}
    // throw failure_ throws a copy of the member, so every call fails the same way.
    [[nodiscard]] std::string InputText(Input /*input*/) const override { throw failure_; }
    void SetInputText(Input /*input*/, const std::string& /*text*/) override {}
    [[nodiscard]] int EndurancePosition() const override { return 25; }
    void SetPredictionText(Target /*target*/, const std::string& /*text*/) override {}

private:
    Failure failure_;
};

class ErrorBoxTest : public QObject {
    Q_OBJECT

private:
    testing::Window window_;

private slots:
    void initTestCase() {
        testing::UseGermanLocale();
        // The fit checks below are only meaningful for the 1280×1024 screen the file is about.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    }

    // Each test function gets a freshly shown window, closed again in cleanup.
    void init() { QVERIFY(window_.Show()); }

    void cleanup() { window_.Close(); }

    void fitsTheScreen_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<bool>("shortened");
        // How the field text's two ends are shown.
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("tail");
        // shortened tells whether a "…" must stand for a cut middle; head and tail are the field
        // text's ends as escaped, a line break showing as "[U+000A]".
        QTest::newRow("80 pasted lines") << Lines(10, 89) << false << "10[U+000A]11"
                                         << "88[U+000A]89";
        // Each of the 2000 breaks becomes an eight-character escape, 16,000 characters, so the
        // middle must go; the 1960-character word below still fits whole.
        QTest::newRow("2000 line breaks")
            << QString(2000, QLatin1Char('\n')) << true << "[U+000A][U+000A]"
            << "[U+000A][U+000A]";
        QTest::newRow("1960-character word") << QString(1960, QLatin1Char('x')) << false << "xx"
                                             << "xx";
        QTest::newRow("100,000-character word") << QString(100000, QLatin1Char('x')) << true << "xx"
                                                << "xx";
        // The "1 " and " 2" show that both true ends of the text survive the cut.
        QTest::newRow("a million characters")
            << QStringLiteral("1 ") + QString(1000000, QLatin1Char('7')) + QStringLiteral(" 2")
            << true << "1 77"
            << "77 2";
        QTest::newRow("a million wide characters")
            << QString(1000000, QChar(0xFDFD)) << true << QString(2, QChar(0xFDFD))
            << QString(2, QChar(0xFDFD));
    }

    void fitsTheScreen() {
        QFETCH(QString, distance);
        QFETCH(bool, shortened);
        QFETCH(QString, head);
        QFETCH(QString, tail);
        // The distance field gets the row's text and the other three fields plain numbers, so the
        // click opens an error box.
        window_.Fill({distance, "0", "45", "0"});
        const Placement box = PlaceErrorBox([this] { window_.Button()->click(); });
        QVERIFY(box.shown);
        // On failure, prints where the box was and how large it was.
        QVERIFY2(box.screen.contains(box.box), qPrintable(QStringLiteral("box %1,%2 %3×%4")
                                                              .arg(box.box.x())
                                                              .arg(box.box.y())
                                                              .arg(box.box.width())
                                                              .arg(box.box.height())));
        QVERIFY(box.box.contains(box.ok));
        QVERIFY(box.box.contains(box.label));
        QVERIFY(!box.label.intersects(box.ok));
        QVERIFY(box.textFits);
        // Both ends, around "…" when the middle had to go.
        QVERIFY(box.text.startsWith(QStringLiteral("'\u2068") + head));
        QVERIFY(
            box.text.endsWith(tail + QStringLiteral("\u2069' ist kein gültiger Gleitkommawert.")));
        QCOMPARE(box.text.contains(QChar(0x2026)), shortened);
        // Line breaks reach the box only as escapes, never as real breaks.
        QVERIFY(!box.text.contains(QLatin1Char('\n')));
        // The click on OK closed the box; the window works on.
        QTRY_COMPARE(QApplication::activeWindow(), &window_.Form());
        QVERIFY(window_.StillCalculates());
    }

    // Whatever the field text holds is shown, and can neither reorder nor
    // disguise the sentence: an isolate (U+2068 … U+2069) around it, escapes
    // for what is invisible, acts on the layout or looks like a blank without
    // being one, and everything visible as it was typed; in the box's text
    // and in the box a click opens, while the field keeps what was typed.
    void fieldTextInTheErrorBox_data() {
        QTest::addColumn<QString>("fieldText");
        // Between the isolate's ends.
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "zehn"
                               << "zehn";
        QTest::newRow("empty") << ""
                               << "";
        // CR and LF are each escaped on their own, so "\r\n" shows as two codes.
        QTest::newRow("line breaks") << "10\n11\r\n12"
                                     << R"(10[U+000A]11[U+000D][U+000A]12)";
        // A typed backslash stays as it is, so the two typed characters "\n" cannot be mistaken
        // for a real line break, which shows as an escape.
        QTest::newRow("tab and backslash") << "1\t\\n"
                                           << R"(1[U+0009]\n)";
        QTest::newRow("backslash as typed") << R"(4\5)"
                                            << R"(4\5)";
        QTest::newRow("right-to-left override")
            << QStringLiteral("\u202E01") << QStringLiteral("[U+202E]01");
        QTest::newRow("invisible character before 10")
            << QStringLiteral("\u200B10") << QStringLiteral("[U+200B]10");
        QTest::newRow("invisible characters") << "\u200B10\u00AD\uFEFF"
                                              << R"([U+200B]10[U+00AD][U+FEFF])";
        QTest::newRow("unbalanced isolate")
            << QStringLiteral("\u2067abc") << QStringLiteral("[U+2067]abc");
        QTest::newRow("unbalanced isolate and embedding") << "\u2066\u202B1\u2069\u2069"
                                                          << R"([U+2066][U+202B]1[U+2069][U+2069])";
        QTest::newRow("closing isolate and override")
            << QStringLiteral("1\u2069\u202D2") << QStringLiteral("1[U+2069][U+202D]2");
        QTest::newRow("right-to-left text") << QStringLiteral("١٠ كم") << QStringLiteral("١٠ كم");
        QTest::newRow("line separator, NUL, DEL, C1")
            << QStringLiteral("\u2028") + QChar(0) + QStringLiteral("\u007F\u0085")
            << R"([U+2028][U+0000][U+007F][U+0085])";
        // A visible character outside the BMP is kept whole; an escape uses as many hex digits as
        // its code point needs, five for U+E0001.
        QTest::newRow("character outside the BMP") << "\U0001F3C3\U000E0001"
                                                   << "\U0001F3C3[U+E0001]";
        // Characters that show nothing, or look like a blank without being one.
        QTest::newRow("variation selector")
            << QStringLiteral("1\uFE0F0") << QStringLiteral("1[U+FE0F]0");
        QTest::newRow("supplementary variation selector")
            << QStringLiteral("1\U000E01000") << QStringLiteral("1[U+E0100]0");
        QTest::newRow("combining grapheme joiner")
            << QStringLiteral("1\u034F0") << QStringLiteral("1[U+034F]0");
        QTest::newRow("Hangul filler")
            << QStringLiteral("\u316410") << QStringLiteral("[U+3164]10");
        QTest::newRow("Braille blank")
            << QStringLiteral("\u280010") << QStringLiteral("[U+2800]10");
        QTest::newRow("no-break space")
            << QStringLiteral("\u00A010") << QStringLiteral("[U+00A0]10");
        QTest::newRow("ideographic space")
            << QStringLiteral("10\u3000") << QStringLiteral("10[U+3000]");
        // A plain blank and a combining accent are visible as typed and are not escaped.
        QTest::newRow("blank and a combining accent, which show")
            << QStringLiteral("1 0\u0301") << QStringLiteral("1 0\u0301");
        QTest::newRow("the sentence's end inside the field text")
            << "a' ist kein gültiger Gleitkommawert"
            << "a' ist kein gültiger Gleitkommawert";
        // 3000 characters are cut in the middle, keeping 999 before the "…" and 965 after it.
        QTest::newRow("cut inside the field text")
            << QString(3000, 'x') << QString(999, 'x') + QChar(0x2026) + QString(965, 'x');
    }

    void fieldTextInTheErrorBox() {
        QFETCH(QString, fieldText);
        QFETCH(QString, shown);
        const QString message = QStringLiteral("'\u2068") + shown +
                                QStringLiteral("\u2069' ist kein gültiger Gleitkommawert.");
        // The same text is expected from the message built directly and, below, from the box a
        // click on the button opens.
        QCOMPARE(ErrorBoxText(FailureMessage(EConvertError(fieldText.toStdString()))), message);
        window_.Fill({fieldText, "0", "45", "0"});
        const testing::ErrorBox box = window_.Calculate();
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        // Escapes exist only for display: the field keeps exactly what was typed.
        QCOMPARE(window_.Edit(1)->text(), fieldText);
    }

    // The label's text, break opportunities and all: a line may break
    // wherever QTextBoundaryFinder finds a line boundary, and none may fall
    // inside an escape, which would leave part of a code at a line's end.
    void escapesAreNeverBroken_data() {
        QTest::addColumn<QString>("distance");
        QTest::newRow("line breaks in runs")
            << QStringLiteral("1234567890123456789\n").repeated(20);
        QTest::newRow("escapes side by side") << QString(61, QLatin1Char('\t'));
        // The invisible U+200B is escaped, so every row yields escapes for the check below.
        QTest::newRow("invisible characters") << QStringLiteral("12\u200B").repeated(40);
        QTest::newRow("all kinds") << QStringLiteral("x\\\t\u2800\\y\r\n").repeated(30);
    }

    void escapesAreNeverBroken() {
        QFETCH(QString, distance);
        window_.Fill({distance, "0", "45", "0"});
        // The box's HTML is rebuilt in a document so its fragments and their formats can be read.
        QTextDocument label;
        testing::AnswerErrorBox([this] { window_.Button()->click(); },
                                [&label](QMessageBox& box) { label.setHtml(box.text()); });
        const QString text = label.toPlainText();
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        qsizetype escapes = 0;
        // Walks the fragments of the document's first block.
        for (auto piece = label.begin().begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            // Escapes are told apart from plain text by a background brush in their character
            // format.
            if (!fragment.charFormat().hasProperty(QTextFormat::BackgroundBrush)) {
                continue;
            }
            ++escapes;
            // Every position from the fragment's second character to its last must not be a line
            // boundary; a break right before an escape is allowed. For "[U+0009]" starting at p,
            // positions p+1 to p+7 are checked.
            for (int inside = fragment.position() + 1;
                 inside < fragment.position() + fragment.length(); ++inside) {
                lines.setPosition(inside);
                QVERIFY2(!lines.isAtBoundary(),
                         qPrintable(QStringLiteral("a line may break after \"%1\"")
                                        .arg(text.mid(fragment.position(),
                                                      inside - fragment.position()))));
            }
        }
        // With no escape found the loop would prove nothing.
        QVERIFY(escapes > 0);
    }

    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // In these rows a full stop is added after a final letter or digit only; a final stop,
        // exclamation mark, apostrophe or blank, and the empty message, stay as they are.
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
        // 1999 characters are kept whole; 2001 are cut to 1000, "…" and the last 999, 2000 in all
        // before the stop.
        QTest::newRow("at the limit") << QString(1999, 'a') << QString(1999, 'a') + '.';
        QTest::newRow("one over the limit")
            << QString(2001, 'a') << QString(1000, 'a') + QChar(0x2026) + QString(999, 'a') + '.';
        // A character outside the BMP is two UTF-16 units: never cut between them.
        QTest::newRow("surrogate pair at the head's cut")
            << QString(999, 'a') + QStringLiteral("\U0001F3C3") + QString(1000, 'b') + '.'
            << QString(999, 'a') + QChar(0x2026) + QString(999, 'b') + '.';
        QTest::newRow("surrogate pair at the tail's cut")
            << QString(1001, 'a') + QStringLiteral("\U0001F3C3") + QString(998, 'c') + '.'
            << QString(1000, 'a') + QChar(0x2026) + QString(998, 'c') + '.';
        // Not a field text: the sentence is not taken for one.
        QTest::newRow("message like the number reader's")
            << "'zehn' ist kein gültiger Gleitkommawert"
            << "'zehn' ist kein gültiger Gleitkommawert.";
        // Control characters are escaped in any message, not only in field texts.
        QTest::newRow("other message with a control character") << "a\nb"
                                                                << "a[U+000A]b.";
    }

    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(ErrorMessage{message}), shown);
    }

    void titleFromFileName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("program") << "kadenzor"
                                 << "Kadenzor";
        // The title is the file name up to its first dot, first letter upper case, the rest lower:
        // "ABC.EXE" gives "Abc", "mein.lauf.bin" gives "Mein".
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
        QCOMPARE(TitleFromFileName(file), title);
    }

    void everyExceptionReachesTheBox_data() {
        // kind picks the exception the view throws in the switch below: 0 std::bad_alloc, 1
        // std::out_of_range, anything else EConvertError.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("out of memory") << 0 << "Nicht genügend Arbeitsspeicher.";
        // A library exception's own what() text appears in parentheses after the general sentence.
        QTest::newRow("other library exception") << 1 << "Unerwarteter Fehler (vector::at)";
        QTest::newRow("the program's own")
            << 2 << "'\u2068x\u2069' ist kein gültiger Gleitkommawert.";
    }

    void everyExceptionReachesTheBox() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const auto click = [kind] {
            switch (kind) {
                case 0: {
                    // Class template argument deduction takes Failure from the argument; Calculate
                    // reads the view's input text, which throws.
                    FailingView view(std::bad_alloc{});
                    Calculate(view, ",");
                    break;
                }
                case 1: {
                    FailingView view(std::out_of_range("vector::at"));
                    Calculate(view, ",");
                    break;
                }
                default: {
                    FailingView view(EConvertError("x"));
                    Calculate(view, ",");
                }
            }
        };
        // ShowFailures is handed the click and is expected to turn each exception into one
        // critical error box.
        const testing::ErrorBox box = testing::AnswerErrorBox([&click] { ShowFailures(click); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Critical);
        // After the box is answered the window must still calculate.
        QVERIFY(window_.StillCalculates());
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::ErrorBoxTest)

#include "error_box_test.moc"
