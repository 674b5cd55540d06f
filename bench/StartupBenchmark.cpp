// Start-up as the user sees it, on a desktop (a virtual X server with a window manager) that the
// benchmark starts: how long each program takes from exec until pixels first change on the screen,
// and until they last change (the window shown where and as it stays: maximized, or centred), as
// the X server reports the changes; the requests whose reply it waits for between creating its
// window and showing it; and the most memory that it holds (peak resident set). Quorvel and
// Nothing each against a plain Qt program (a plain QApplication) that builds the same window,
// runs interleaved in pairs, each ratio taken within its pair. The programs are not changed: a
// probe loaded into each counts the requests.
//
// And `./run` with nothing to do against Quorvel started by itself, exec to the first pixels, in
// the build folder that ./run builds (build/) only, since ./run builds there.
//
// startup_bench [--smoke] [--changes]: --smoke starts each program once, to show that it runs,
// and leaves ./run out; --changes prints every change on the screen of every run, its time from
// exec and its rectangle, to tell which drawing came last.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Samples.h"
#include "ScreenChanges.h"
#include "support/desktop/DesktopSession.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A program has settled once the screen has not changed for this long.
constexpr std::chrono::milliseconds SettleTime{600};
constexpr std::chrono::milliseconds StartLimit{8000};
// What the window manager redraws once a program has gone.
constexpr std::chrono::milliseconds ClearTime{200};

struct Program {
    std::string Name;
    fs::path Path;
    Samples FirstPixels, FinalPixels, PeakMemory, RoundTrips;  // ms, ms, MB, requests
};

// The peak resident set of a running process, in kilobytes.
long PeakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Every change of one run: when, from exec, and where (width x height + left + top).
void PrintChanges(const std::string& name, Clock::time_point exec, const std::vector<ScreenChanges::Change>& changes)
{
    std::printf("%s:", name.c_str());
    for (const ScreenChanges::Change& change : changes)
        std::printf(" %.1f %dx%d+%d+%d;", MillisecondsBetween(exec, change.At), change.Width, change.Height,
                    change.Left, change.Top);
    std::printf("\n");
}

void Run(desktop::DesktopSession& session, ScreenChanges& screen, Program& program, const fs::path& probeLog,
         bool showChanges)
{
    (void)screen.UntilQuiet(ClearTime, ClearTime);  // what went before
    fs::remove(probeLog);
    // env runs the program in its own process, with the probe loaded.
    const Clock::time_point exec = Clock::now();
    desktop::ChildProcess& child = session.Start(
        "/usr/bin/env",
        {"LD_PRELOAD=" ROUND_TRIP_PROBE_LIBRARY, "ROUND_TRIP_PROBE_LOG=" + probeLog.string(), program.Path.string()});
    const std::vector<ScreenChanges::Change> changes = screen.UntilQuiet(SettleTime, StartLimit);
    const long peak = PeakKilobytes(child.Pid());
    child.Stop();
    if (changes.empty())
        throw desktop::DesktopError(program.Name + " changed nothing on the screen within the limit:\n" + child.Log());
    long roundTrips = -1;
    std::ifstream(probeLog) >> roundTrips;
    program.FirstPixels.Add(MillisecondsBetween(exec, changes.front().At));
    program.FinalPixels.Add(MillisecondsBetween(exec, changes.back().At));
    program.PeakMemory.Add(peak / 1024.0);
    program.RoundTrips.Add(double(roundTrips));
    if (showChanges) PrintChanges(program.Name, exec, changes);
}

void PrintPair(const Program& ours, const Program& plain, const std::string& key)
{
    const Samples first = PairedRatios(ours.FirstPixels, plain.FirstPixels);
    const Samples final = PairedRatios(ours.FinalPixels, plain.FinalPixels);
    const Samples memory = PairedRatios(ours.PeakMemory, plain.PeakMemory);
    for (const Program* p : {&ours, &plain})
        std::printf("  %-16s %-22s %-22s %-18s %.0f\n", p->Name.c_str(), p->FirstPixels.Text().c_str(),
                    p->FinalPixels.Text().c_str(), p->PeakMemory.Text().c_str(), p->RoundTrips.Median());
    std::printf("  %-16s %-22s %-22s %-18s %+.0f\n", "paired ratio", first.Text(2).c_str(), final.Text(2).c_str(),
                memory.Text(2).c_str(), ours.RoundTrips.Median() - plain.RoundTrips.Median());
    PrintFigure(key + "_first_pixels_ratio", first.Median());
    PrintFigure(key + "_final_pixels_ratio", final.Median());
    PrintFigure(key + "_final_pixels_ratio_min", final.Min());
    PrintFigure(key + "_final_pixels_ratio_max", final.Max());
    PrintFigure(key + "_final_pixels_ms", ours.FinalPixels.Median());
    PrintFigure(key + "_plain_final_pixels_ms", plain.FinalPixels.Median());
    PrintFigure(key + "_peak_memory_ratio", memory.Median());
    PrintFigure(key + "_round_trips_more", ours.RoundTrips.Median() - plain.RoundTrips.Median());
}

// The milliseconds that ./run adds before the window first shows, paired run by run.
void PrintRunScript(const Program& script, const Program& program)
{
    Samples more;
    for (std::size_t i = 0; i < std::min(script.FirstPixels.Values().size(), program.FirstPixels.Values().size()); ++i)
        more.Add(script.FirstPixels.Values()[i] - program.FirstPixels.Values()[i]);
    std::printf("  %-16s %-22s\n  %-16s %-22s\n  %-16s %-22s\n", script.Name.c_str(), script.FirstPixels.Text().c_str(),
                program.Name.c_str(), program.FirstPixels.Text().c_str(), "paired, ms more", more.Text().c_str());
    PrintFigure("run_script_more_ms", more.Median());
    PrintFigure("run_script_more_ms_min", more.Min());
    PrintFigure("run_script_more_ms_max", more.Max());
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> options(argv + 1, argv + argc);
    const bool smoke = std::find(options.begin(), options.end(), "--smoke") != options.end();
    const bool showChanges = std::find(options.begin(), options.end(), "--changes") != options.end();
    const int runs = smoke ? 1 : 20;
    const fs::path bin = QUORVEL_BIN_DIR;
    // In pairs: each program, then its baseline.
    std::vector<Program> programs = {
        {"Quorvel", bin / "Quorvel", {}, {}, {}, {}},
        {"plain Qt events", bin / "plain_events", {}, {}, {}, {}},
        {"Nothing", bin / "Nothing", {}, {}, {}, {}},
        {"plain Qt blank", bin / "plain_blank", {}, {}, {}, {}},
    };
    const fs::path source = QUORVEL_SOURCE_DIR;
    std::error_code elsewhere;
    const bool withRunScript = !smoke && fs::equivalent(bin, source / "build" / "bin", elsewhere);
    if (withRunScript) {
        programs.push_back({"./run", source / "run", {}, {}, {}, {}});
        programs.push_back({"Quorvel alone", bin / "Quorvel", {}, {}, {}, {}});
    }
    const fs::path probeLog = fs::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()) + ".log");
    try {
        desktop::DesktopSession session;
        ScreenChanges screen(session.DisplayName());
        for (int run = 0; run < runs; ++run) {
            // Within each pair, which goes first alternates from run to run.
            for (std::size_t pair = 0; pair < programs.size(); pair += 2) {
                const std::size_t first = pair + std::size_t(run % 2);
                Run(session, screen, programs[first], probeLog, showChanges);
                Run(session, screen, programs[pair + pair + 1 - first], probeLog, showChanges);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    fs::remove(probeLog);
    std::printf("Start-up on a %dx%d desktop with a window manager, %d runs in interleaved pairs, median (range)\n",
                desktop::DesktopSession::ScreenWidth, desktop::DesktopSession::ScreenHeight, runs);
    std::printf("  %-16s %-22s %-22s %-18s %s\n", "", "exec to first pixels", "exec to final pixels", "peak memory, MB",
                "X round trips, create to map");
    PrintPair(programs[0], programs[1], "quorvel");
    PrintPair(programs[2], programs[3], "nothing");
    if (withRunScript) PrintRunScript(programs[4], programs[5]);
    return 0;
}
