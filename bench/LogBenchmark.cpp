// How long the log handlers take to compose and append their lines, to a plain list and to a
// memo's text (the window's log), and how the memo's cost grows with its length.

#include <benchmark/benchmark.h>

#include "events/EventLog.h"
#include "platform/ui/Memo.h"

namespace {

class Sender : public TObject {};

void LogToStringList(benchmark::State& state)
{
    Sender sender;
    TStringList lines;
    TEventLog log(lines);
    for (auto _ : state) {
        log.Click(&sender);
        if (lines.Count() > 100000) lines.Clear();
    }
}
BENCHMARK(LogToStringList);

void LogToMemo(benchmark::State& state)
{
    Sender sender;
    TMemo memo(nullptr);
    for (int i = 0; i < state.range(0); ++i) memo.Lines()->Add("an earlier line");
    TEventLog log(*memo.Lines());
    for (auto _ : state) log.Exit(&sender);
}
BENCHMARK(LogToMemo)->Arg(0)->Arg(1000)->Arg(10000);

}  // namespace
