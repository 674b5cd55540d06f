// How long a window takes to read a layout of many controls and to be freed again, and how that
// grows with their number (ManyControls.h).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/LayoutParser.h"
#include "platform/core/LayoutReader.h"

#include "ManyControls.h"

namespace {

void ReadWindowLayout(benchmark::State& state)
{
    const TLayoutObject layout = ParseLayout(ManyControlsLayout(int(state.range(0))), "TMANYCONTROLS");
    for (auto _ : state) {
        std::unique_ptr<TManyControls> window(new TManyControls(nullptr));
        TLayoutReader(window.get(), "TMANYCONTROLS").Read(layout);
        benchmark::DoNotOptimize(window->ComponentCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadWindowLayout)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
