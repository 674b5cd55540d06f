// How long reading the events window's layout text takes.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/core/LayoutParser.h"

namespace {

std::string DemoLayout()
{
    std::ifstream in(QUORVEL_SOURCE_DIR "/events/Demo.layout", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The icon as the build puts it in: 766 bytes in hexadecimal.
    std::string layout = text.str();
    std::string icon = "<" + std::string(766 * 3, '0') + ">";
    for (std::size_t i = 2; i < icon.size(); i += 3) icon[i] = ' ';
    return layout.replace(layout.find("<@flask.ico>"), 12, icon);
}

void ParseEventsLayout(benchmark::State& state)
{
    const std::string layout = DemoLayout();
    for (auto _ : state) benchmark::DoNotOptimize(ParseLayout(layout, "TFORM1"));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(layout.size()));
}
BENCHMARK(ParseEventsLayout);

}  // namespace

BENCHMARK_MAIN();
