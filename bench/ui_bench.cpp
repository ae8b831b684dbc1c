// The calculate command on the real window (offscreen Qt): one whole click
// against the same command without Qt and the prediction core alone, and
// clicks with field texts of a million characters.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <cstdlib>
#include <string>

#include "command/calculate_command.h"
#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/prediction.h"
#include "core/time_text.h"
#include "tests/ui/window_fixture.h"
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

}  // namespace
}  // namespace kadenzor

int main(int argc, char* argv[]) {
    // Offscreen and without a session bus unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 0);
    const QApplication application(argc, argv);
    // The window's own locale, whatever the machine's: "," as the separator.
    kadenzor::testing::UseGermanLocale();
    kadenzor::testing::Window window;
    if (!window.Show()) {
        return 1;
    }
    kadenzor::window = &window;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
