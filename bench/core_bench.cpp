// Speed of the prediction core against its floor: the logarithms and powers
// that a path cannot do without.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "core/prediction.h"
#include "core/time_text.h"

namespace kadenzor {
namespace {

// One whole prediction with its six time texts.
void BM_Prediction(benchmark::State& state) {
    const double d = static_cast<double>(state.range(0)) / 100.0;
    for (auto _ : state) {
        RunPrediction(d, 2700.0, 25, [](Target, double time) {
            std::string text = FormatTime(time);
            benchmark::DoNotOptimize(text);
        });
    }
}
BENCHMARK(BM_Prediction)->Name("prediction/short_path")->Arg(1200);
BENCHMARK(BM_Prediction)->Name("prediction/long_path")->Arg(5000);

// The floor: 12 logl/powl calls on the short path, 10 on the long one.
void BM_Floor(benchmark::State& state) {
    const int calls = static_cast<int>(state.range(0));
    long double x = 2.5L;
    for (auto _ : state) {
        for (int i = 0; i < calls / 2; ++i) {
            benchmark::DoNotOptimize(x);
            long double y = powl(1.0738L, logl(x));
            benchmark::DoNotOptimize(y);
        }
    }
}
BENCHMARK(BM_Floor)->Name("floor/short_path")->Arg(12);
BENCHMARK(BM_Floor)->Name("floor/long_path")->Arg(10);

void BM_ReadNumber(benchmark::State& state) {
    const char* texts[] = {"10", "42,195", "0", "45", " 21,0975 ", "1,5e1"};
    for (auto _ : state) {
        for (const char* text : texts) {
            benchmark::DoNotOptimize(ReadNumber(text, U','));
        }
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_ReadNumber)->Name("read_number/typical_texts");

}  // namespace
}  // namespace kadenzor

BENCHMARK_MAIN();
