// The calculate command on the real window (offscreen Qt): one whole click
// against the same command without Qt and the prediction core alone, and
// clicks with field texts of a million characters; edits of such a field;
// and every query a screen reader asks of a field, at up to a million
// characters.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "command/calculate_command.h"
#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/prediction.h"
#include "core/time_text.h"
#include "tests/ui/window_fixture.h"
#include "ui/accessible_line_edit.h"
#include "ui/field_edit.h"

namespace kadenzor {
namespace {

// The window the benchmarks click, shown by main.
const testing::Window* window = nullptr;

const QStringList kHalfMarathon = {"21,0975", "1", "30", "0"};

void Fill(const QStringList& inputs) {
    window->Fill(inputs);
    window->Slider()->setValue(25);
    window->Edit(10)->clear();
}

// A click on "berechnen": the dispatch, reading the four fields and the slider,
// the prediction and writing the six texts.
void BM_Click(benchmark::State& state) {
    Fill(kHalfMarathon);
    for (auto _ : state) {
        window->Button()->click();
    }
    if (window->Edit(10)->text() != QStringLiteral("3:13:06")) {
        state.SkipWithError("the click did not give the half marathon's results");
    }
}
BENCHMARK(BM_Click)->Name("click/window");

// The same command over plain strings: no Qt.
class PlainView : public FormView {
public:
    [[nodiscard]] std::string InputText(Input input) const override {
        return inputs_.at(static_cast<std::size_t>(input));
    }
    void SetInputText(Input input, const std::string& text) override {
        inputs_.at(static_cast<std::size_t>(input)) = text;
    }
    [[nodiscard]] int EndurancePosition() const override { return 25; }
    void SetPredictionText(Target target, const std::string& text) override {
        outputs_.at(static_cast<std::size_t>(target)) = text;
    }
    [[nodiscard]] const std::string& Marathon() const { return outputs_.back(); }

private:
    std::array<std::string, 4> inputs_ = {"21,0975", "1", "30", "0"};
    std::array<std::string, 6> outputs_;
};

void BM_Command(benchmark::State& state) {
    PlainView view;
    for (auto _ : state) {
        Calculate(view, ",");
    }
    // Google Benchmark 1.9 no longer takes a const reference.
    std::string marathon = view.Marathon();
    benchmark::DoNotOptimize(marathon);
}
BENCHMARK(BM_Command)->Name("click/command_without_window");

// The prediction core alone with the same inputs: RunPrediction and six
// time texts.
void BM_Core(benchmark::State& state) {
    std::array<std::string, 6> texts;
    for (auto _ : state) {
        RunPrediction(21.0975, 5400.0, 25, [&texts](Target target, double time) {
            texts.at(static_cast<std::size_t>(target)) = FormatTime(time);
        });
    }
    benchmark::DoNotOptimize(texts);
}
BENCHMARK(BM_Core)->Name("click/prediction_core");

// One click with a field text of a million characters, set beforehand.
void BM_LongText(benchmark::State& state, int field, const QString& text, bool errorBox) {
    QStringList inputs = {"10", "0", "45", "0"};
    inputs[field] = text;
    Fill(inputs);
    for (auto _ : state) {
        if (errorBox) {
            benchmark::DoNotOptimize(window->Calculate());
        } else {
            window->Button()->click();
        }
    }
    if (!errorBox && window->Edit(10)->text().isEmpty()) {
        state.SkipWithError("the click gave no result");
    }
}

constexpr int kMillion = 1000000;

BENCHMARK_CAPTURE(BM_LongText, digits_beyond_range, 0,
                  QLatin1Char('1') + QString(kMillion - 1, QLatin1Char('0')), true)
    ->Name("million/distance_digits_beyond_range")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongText, letters, 0, QString(kMillion, QLatin1Char('x')), true)
    ->Name("million/distance_letters")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongText, tiny_fraction, 1,
                  QStringLiteral("0,") + QString(kMillion - 3, QLatin1Char('0')) + QLatin1Char('1'),
                  false)
    ->Name("million/hours_tiny_fraction")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongText, long_fraction, 3,
                  QStringLiteral("0,") + QString(kMillion - 2, QLatin1Char('9')), false)
    ->Name("million/seconds_long_fraction")
    ->Unit(benchmark::kMillisecond);

// The number reader's share of the first case: the message the error box
// shows, built from the million-character text.
void BM_ReadBeyondRange(benchmark::State& state) {
    const std::string text = '1' + std::string(kMillion - 1, '0');
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ReadNumber(text, ","));
        } catch (const Exception& exception) {
            benchmark::DoNotOptimize(exception.Message().size());
        }
    }
}
BENCHMARK(BM_ReadBeyondRange)
    ->Name("million/read_number_digits_beyond_range")
    ->Unit(benchmark::kMillisecond);

// Edits of a field holding a million characters: a paste of 10,000 into its
// middle, its undo, its redo, and a typed character for comparison. Each is
// one replacement of the text, and Qt lays out the whole new text once for
// it, as it does for the typed character.
void BM_EditLongText(benchmark::State& state) {
    auto* field = qobject_cast<FieldEdit*>(window->Edit(2));
    field->setText(QString(kMillion - 10000, QLatin1Char('1')));
    const QString pasted(10000, QLatin1Char('2'));
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                field->Edit(kMillion / 2, kMillion / 2, pasted);
                state.PauseTiming();
                field->Undo();
                state.ResumeTiming();
                break;
            case 1:
                state.PauseTiming();
                field->Edit(kMillion / 2, kMillion / 2, pasted);
                state.ResumeTiming();
                field->Undo();
                break;
            case 2:
                state.PauseTiming();
                field->Edit(kMillion / 2, kMillion / 2, pasted);
                field->Undo();
                state.ResumeTiming();
                field->Redo();
                state.PauseTiming();
                field->Undo();
                state.ResumeTiming();
                break;
            default:
                field->setCursorPosition(kMillion / 2);
                QTest::keyClick(field, Qt::Key_5);
                state.PauseTiming();
                QTest::keyClick(field, Qt::Key_Backspace);
                state.ResumeTiming();
                break;
        }
    }
    field->clear();
}
BENCHMARK(BM_EditLongText)
    ->Name("edit/million_characters")
    ->ArgName("paste_undo_redo_type")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

// What a screen reader's queries on a field cost in the program, at 1,000,
// 100,000 and 1,000,000 characters, left to right and right to left: every
// query of AT-SPI's Text and Component interfaces as the program answers it
// (the bridge's own share and D-Bus's round trip come on top, some 0.3 ms).
// "query/TEXT_QUERY/LENGTH/rtl:0|1"; "first_*" is the first character box or
// offset at a point after the caret moved and the field painted, which
// alone lays out anew; "note/*" is what the field's paint after a move
// costs the program beside Qt's own paint (ui/accessible_line_edit.cpp).
struct FieldQuery {
    const char* name;
    std::function<void(QAccessibleInterface&, int length)> ask;
    // Moves the caret and lets the field paint before each asking.
    bool afterMove = false;
};

QString Repeated(const QString& unit, int length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += unit.left(length - text.size());
    }
    return text;
}

// The field Edit1 holding `length` characters in the given direction, the
// caret in its middle; set only when that changes, which takes seconds.
QAccessibleInterface& FieldHolding(int length, bool rightToLeft) {
    static std::pair<int, bool> holding{-1, false};
    auto* field = qobject_cast<FieldEdit*>(window->Edit(1));
    if (holding != std::pair{length, rightToLeft}) {
        holding = {length, rightToLeft};
        field->setText(Repeated(
            rightToLeft ? QStringLiteral("שלום עולם 42. ") : QStringLiteral("Lauf 12,5 km. Ziel! "),
            length));
        field->setCursorPosition(length / 2);
        field->repaint();
    }
    return *QAccessible::queryAccessibleInterface(field);
}

void BM_FieldQuery(benchmark::State& state, const FieldQuery& query) {
    const auto length = static_cast<int>(state.range(0));
    QAccessibleInterface& accessible = FieldHolding(length, state.range(1) != 0);
    auto* field = qobject_cast<FieldEdit*>(window->Edit(1));
    int move = 0;
    for (auto _ : state) {
        if (query.afterMove) {
            state.PauseTiming();
            field->setCursorPosition(length / 3 + (move++ % 2) * (length / 3));
            field->repaint();
            state.ResumeTiming();
        }
        query.ask(accessible, length);
    }
    field->setCursorPosition(length / 2);
    field->repaint();
}

QPoint FieldMiddle() {
    QWidget* field = window->Edit(1);
    return field->mapToGlobal(field->rect().center());
}

const std::vector<FieldQuery>& FieldQueries() {
    using Boundary = QAccessible::TextBoundaryType;
    static const std::vector<FieldQuery> queries = [] {
        std::vector<FieldQuery> all;
        const auto text = [](QAccessibleInterface& accessible) {
            return accessible.textInterface();
        };
        const std::array<std::pair<const char*, Boundary>, 4> boundaries = {
            std::pair{"char", QAccessible::CharBoundary},
            {"word", QAccessible::WordBoundary},
            {"sentence", QAccessible::SentenceBoundary},
            {"line", QAccessible::LineBoundary}};
        const std::array<const char*, 3> pieces = {"at", "before", "after"};
        for (const auto& [boundaryName, boundary] : boundaries) {
            for (int piece = 0; piece < 3; ++piece) {
                static std::vector<std::string> names;
                names.push_back(std::string("text_") + pieces.at(piece) + "_offset/" +
                                boundaryName);
                all.push_back(
                    {names.back().c_str(),
                     [text, piece, boundary = boundary](QAccessibleInterface& a, int n) {
                         int start = 0;
                         int end = 0;
                         QAccessibleTextInterface* t = text(a);
                         benchmark::DoNotOptimize(
                             piece == 0   ? t->textAtOffset(n / 2 + 7, boundary, &start, &end)
                             : piece == 1 ? t->textBeforeOffset(n / 2 + 7, boundary, &start, &end)
                                          : t->textAfterOffset(n / 2 + 7, boundary, &start, &end));
                     }});
            }
        }
        const auto add = [&all](const char* name, auto ask, bool afterMove = false) {
            all.push_back({name, ask, afterMove});
        };
        add("character_count", [text](QAccessibleInterface& a, int) {
            benchmark::DoNotOptimize(text(a)->characterCount());
        });
        add("caret_offset", [text](QAccessibleInterface& a, int) {
            benchmark::DoNotOptimize(text(a)->cursorPosition());
        });
        add("text_20", [text](QAccessibleInterface& a, int n) {
            benchmark::DoNotOptimize(text(a)->text(n / 2, n / 2 + 20));
        });
        add("text_whole", [text](QAccessibleInterface& a, int n) {
            benchmark::DoNotOptimize(text(a)->text(0, n));
        });
        add("character_at_offset", [text](QAccessibleInterface& a, int n) {
            int start = 0;
            int end = 0;
            benchmark::DoNotOptimize(
                text(a)->textAtOffset(n / 2, QAccessible::CharBoundary, &start, &end));
        });
        add("character_extents", [text](QAccessibleInterface& a, int n) {
            benchmark::DoNotOptimize(text(a)->characterRect(n / 2));
        });
        add("offset_at_point", [text](QAccessibleInterface& a, int) {
            benchmark::DoNotOptimize(text(a)->offsetAtPoint(FieldMiddle()));
        });
        add(
            "first_character_extents",
            [text](QAccessibleInterface& a, int) {
                benchmark::DoNotOptimize(text(a)->characterRect(text(a)->cursorPosition()));
            },
            true);
        add(
            "first_offset_at_point",
            [text](QAccessibleInterface& a, int) {
                benchmark::DoNotOptimize(text(a)->offsetAtPoint(FieldMiddle()));
            },
            true);
        add("range_extents_whole", [text](QAccessibleInterface& a, int n) {
            benchmark::DoNotOptimize(dynamic_cast<AccessibleLineEdit*>(text(a))->RangeBox(0, n));
        });
        add("range_extents_20", [text](QAccessibleInterface& a, int n) {
            benchmark::DoNotOptimize(
                dynamic_cast<AccessibleLineEdit*>(text(a))->RangeBox(n / 2, n / 2 + 20));
        });
        add("attribute_run", [text](QAccessibleInterface& a, int n) {
            int start = 0;
            int end = 0;
            benchmark::DoNotOptimize(text(a)->attributes(n / 2, &start, &end));
        });
        add("selection", [text](QAccessibleInterface& a, int) {
            int start = 0;
            int end = 0;
            text(a)->selection(0, &start, &end);
            benchmark::DoNotOptimize(text(a)->selectionCount() + start + end);
        });
        add("component_extents",
            [](QAccessibleInterface& a, int) { benchmark::DoNotOptimize(a.rect()); });
        add("component_accessible_at_point", [](QAccessibleInterface& a, int) {
            benchmark::DoNotOptimize(a.childAt(FieldMiddle().x(), FieldMiddle().y()));
        });
        add("accessible_name_and_state", [](QAccessibleInterface& a, int) {
            benchmark::DoNotOptimize(a.text(QAccessible::Name));
            benchmark::DoNotOptimize(a.state());
        });
        add(
            "note/cursor_rectangle_after_paint",
            [](QAccessibleInterface&, int) {
                benchmark::DoNotOptimize(window->Edit(1)->inputMethodQuery(Qt::ImCursorRectangle));
            },
            true);
        return all;
    }();
    return queries;
}

void RegisterFieldQueries() {
    for (const int rightToLeft : {0, 1}) {
        for (const int length : {1000, 100000, 1000000}) {
            for (const FieldQuery& query : FieldQueries()) {
                const std::string name = std::string(query.name).starts_with("note/")
                                             ? query.name
                                             : std::string("query/") + query.name;
                benchmark::RegisterBenchmark(name.c_str(), BM_FieldQuery, query)
                    ->Args({length, rightToLeft})
                    ->ArgNames({"", "rtl"})
                    ->Unit(benchmark::kMicrosecond)
                    ->Iterations(query.afterMove ? 10 : 200);
            }
        }
    }
}

}  // namespace
}  // namespace kadenzor

int main(int argc, char* argv[]) {
    // Offscreen and without a session bus unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 0);
    const QApplication application(argc, argv);
    QAccessible::installFactory(kadenzor::AccessibleInterface);
    // The window's own locale, whatever the machine's: "," as the separator.
    kadenzor::testing::UseGermanLocale();
    kadenzor::testing::Window window;
    if (!window.Show()) {
        return 1;
    }
    kadenzor::window = &window;
    kadenzor::RegisterFieldQueries();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
