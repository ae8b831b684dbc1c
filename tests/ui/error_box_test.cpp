// The error box on a 1280×1024 screen: whatever the message, the box, its
// text and its OK button are on the screen; and every exception a click ends
// in reaches the box.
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
#include <QTimer>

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

QRect OnScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Runs action; notes where the error box it opens is, then closes the box
// with a mouse click on OK.
Placement PlaceErrorBox(const std::function<void()>& action) {
    Placement seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen = {true,
                testing::ShownText(*box),
                box->screen()->availableGeometry(),
                box->frameGeometry(),
                label == nullptr ? QRect() : OnScreen(label),
                OnScreen(ok)};
        if (label != nullptr) {
            // The label's rich text laid out as the label lays it out.
            QTextDocument needed;
            needed.setDefaultFont(label->font());
            needed.setDocumentMargin(0);
            needed.setHtml(label->text());
            needed.setTextWidth(label->width());
            seen.textFits =
                needed.idealWidth() <= label->width() && needed.size().height() <= label->height();
        }
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    action();
    QCoreApplication::processEvents();
    return seen;
}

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
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
    }

    void init() { QVERIFY(window_.Show()); }

    void cleanup() { window_.Close(); }

    void fitsTheScreen_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<bool>("shortened");
        // How the field text's two ends are shown.
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("tail");
        QTest::newRow("80 pasted lines") << Lines(10, 89) << false << "10[U+000A]11"
                                         << "88[U+000A]89";
        QTest::newRow("2000 line breaks")
            << QString(2000, QLatin1Char('\n')) << true << "[U+000A][U+000A]"
            << "[U+000A][U+000A]";
        QTest::newRow("1960-character word") << QString(1960, QLatin1Char('x')) << false << "xx"
                                             << "xx";
        QTest::newRow("100,000-character word") << QString(100000, QLatin1Char('x')) << true << "xx"
                                                << "xx";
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
        window_.Fill({distance, "0", "45", "0"});
        const Placement box = PlaceErrorBox([this] { window_.Button()->click(); });
        QVERIFY(box.shown);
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
        QVERIFY(!box.text.contains(QLatin1Char('\n')));
        // The click on OK closed the box; the window works on.
        QTRY_COMPARE(QApplication::activeWindow(), &window_.Form());
        QVERIFY(window_.StillCalculates());
    }

    void quotedTextCannotDisguiseTheMessage_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("shown");
        QTest::newRow("right-to-left override")
            << QStringLiteral("\u202E01") << QStringLiteral("[U+202E]01");
        QTest::newRow("invisible character before 10")
            << QStringLiteral("\u200B10") << QStringLiteral("[U+200B]10");
        QTest::newRow("unbalanced isolate")
            << QStringLiteral("\u2067abc") << QStringLiteral("[U+2067]abc");
        QTest::newRow("closing isolate and override")
            << QStringLiteral("1\u2069\u202D2") << QStringLiteral("1[U+2069][U+202D]2");
        QTest::newRow("right-to-left text") << QStringLiteral("١٠ كم") << QStringLiteral("١٠ كم");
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
        QTest::newRow("blank and a combining accent, which show")
            << QStringLiteral("1 0\u0301") << QStringLiteral("1 0\u0301");
    }

    void quotedTextCannotDisguiseTheMessage() {
        QFETCH(QString, distance);
        QFETCH(QString, shown);
        window_.Fill({distance, "0", "45", "0"});
        const testing::ErrorBox box = window_.Calculate();
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("'\u2068") + shown +
                               QStringLiteral("\u2069' ist kein gültiger Gleitkommawert."));
        // The field keeps what was typed.
        QCOMPARE(window_.Edit(1)->text(), distance);
    }

    // The label's text, break opportunities and all: a line may break
    // wherever QTextBoundaryFinder finds a line boundary, and none may fall
    // inside an escape, which would leave part of a code at a line's end.
    void escapesAreNeverBroken_data() {
        QTest::addColumn<QString>("distance");
        QTest::newRow("line breaks in runs")
            << QStringLiteral("1234567890123456789\n").repeated(20);
        QTest::newRow("escapes side by side") << QString(61, QLatin1Char('\t'));
        QTest::newRow("invisible characters") << QStringLiteral("12\u200B").repeated(40);
        QTest::newRow("all kinds") << QStringLiteral("x\\\t\u2800\\y\r\n").repeated(30);
    }

    void escapesAreNeverBroken() {
        QFETCH(QString, distance);
        window_.Fill({distance, "0", "45", "0"});
        QTextDocument label;
        QTimer::singleShot(0, [&label] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                label.setHtml(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        window_.Button()->click();
        const QString text = label.toPlainText();
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
        qsizetype escapes = 0;
        for (auto piece = label.begin().begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            if (!fragment.charFormat().hasProperty(QTextFormat::BackgroundBrush)) {
                continue;
            }
            ++escapes;
            for (int inside = fragment.position() + 1;
                 inside < fragment.position() + fragment.length(); ++inside) {
                lines.setPosition(inside);
                QVERIFY2(!lines.isAtBoundary(),
                         qPrintable(QStringLiteral("a line may break after \"%1\"")
                                        .arg(text.mid(fragment.position(),
                                                      inside - fragment.position()))));
            }
        }
        QVERIFY(escapes > 0);
    }

    void everyExceptionReachesTheBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("out of memory") << 0 << "Nicht genügend Arbeitsspeicher.";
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
        const testing::ErrorBox box = testing::CatchErrorBox([&click] { ShowFailures(click); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(window_.StillCalculates());
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::ErrorBoxTest)

#include "error_box_test.moc"
