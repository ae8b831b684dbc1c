// Speed of the prediction core against its floor: the logarithms and powers
// that a path cannot do without.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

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

// The floor: the logl/powl pairs of the path, with the path's own ratios
// (12 calls on the short path, 10 on the long one).
void BM_Floor(benchmark::State& state, const std::vector<long double>& ratios) {
    for (auto _ : state) {
        for (long double r : ratios) {
            benchmark::DoNotOptimize(r);
            long double y = powl(1.0738L, logl(r));
            benchmark::DoNotOptimize(y);
        }
    }
}
BENCHMARK_CAPTURE(BM_Floor, short_path, {1.0L / 12, 3, 5, 7.5, 10, 21.0975})
    ->Name("floor/short_path");
BENCHMARK_CAPTURE(BM_Floor, long_path,
                  {42.195L / 50, 3 / 21.0975L, 5 / 21.0975L, 7.5L / 21.0975L, 10 / 21.0975L})
    ->Name("floor/long_path");

void BM_ReadNumber(benchmark::State& state) {
    constexpr std::array texts = {"10", "42,195", "0", "45", " 21,0975 ", "1,5e1"};
    for (auto _ : state) {
        for (const char* text : texts) {
            benchmark::DoNotOptimize(ReadNumber(text, ","));
        }
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_ReadNumber)->Name("read_number/typical_texts");

}  // namespace
}  // namespace kadenzor

BENCHMARK_MAIN();
