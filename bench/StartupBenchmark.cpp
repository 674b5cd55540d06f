// How long each program takes from exec to its first paint and to its final paint (the window
// maximized, or centred, as it stays), and the most memory that it holds (peak resident set), on a
// desktop (a virtual X server with a window manager): Quorvel and Nothing against plain Qt
// programs that build the same windows, in interleaved runs. The paints are noted by a probe
// loaded into each program unchanged.
//
// startup_bench [--smoke]: --smoke starts each program once, to show that it runs.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Samples.h"
#include "support/desktop/DesktopSession.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A program settles once its window has not been painted again for this long.
constexpr std::chrono::milliseconds SettleTime{600};
constexpr std::chrono::milliseconds StartLimit{8000};

struct Paint {
    long long Microseconds = 0;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Maximized = false;
    bool SamePlace(const Paint& other) const
    {
        return Left == other.Left && Top == other.Top && Width == other.Width && Height == other.Height &&
               Maximized == other.Maximized;
    }
};

std::vector<Paint> ReadPaints(const fs::path& log)
{
    std::vector<Paint> paints;
    std::ifstream in(log);
    Paint p;
    int maximized = 0;
    while (in >> p.Microseconds >> p.Left >> p.Top >> p.Width >> p.Height >> maximized) {
        p.Maximized = maximized != 0;
        paints.push_back(p);
    }
    return paints;
}

// The peak resident set of a running process, in kilobytes.
long PeakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct Program {
    std::string Name;
    fs::path Path;
    Samples FirstPaint, FinalPaint, PeakMemory;  // milliseconds, milliseconds, megabytes
};

long long Microseconds(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

void Run(desktop::DesktopSession& session, Program& program, const fs::path& log)
{
    fs::remove(log);
    // env runs the program in its own process, with the probe loaded; under the sanitizers their
    // runtime need not come first.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const long long exec = Microseconds(Clock::now());
    desktop::ChildProcess& child =
        session.Start("/usr/bin/env", {"LD_PRELOAD=" PAINT_PROBE_LIBRARY, "PAINT_PROBE_LOG=" + log.string(),
                                       "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0",
                                       program.Path.string()});
    const auto limit = Clock::now() + StartLimit;
    std::vector<Paint> paints;
    for (auto lastChange = Clock::now(); Clock::now() < limit;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        std::vector<Paint> seen = ReadPaints(log);
        if (seen.size() != paints.size()) paints = std::move(seen), lastChange = Clock::now();
        if (!paints.empty() && Clock::now() - lastChange > SettleTime) break;
    }
    const long peak = PeakKilobytes(child.Pid());
    child.Stop();
    if (paints.empty())
        throw desktop::DesktopError(program.Name + " painted nothing within the limit:\n" + child.Log());
    // The final paint is the first that shows the window where it stays.
    std::size_t final = paints.size() - 1;
    while (final > 0 && paints[final - 1].SamePlace(paints.back())) --final;
    program.FirstPaint.Add((paints.front().Microseconds - exec) / 1000.0);
    program.FinalPaint.Add((paints[final].Microseconds - exec) / 1000.0);
    program.PeakMemory.Add(peak / 1024.0);
}

void Print(const Program& program, const Program& baseline)
{
    std::printf("  %-22s %-24s %-8s %-24s %-8s %-22s %s\n", program.Name.c_str(), program.FirstPaint.Text().c_str(),
                Ratio(program.FirstPaint, baseline.FirstPaint).c_str(), program.FinalPaint.Text().c_str(),
                Ratio(program.FinalPaint, baseline.FinalPaint).c_str(), program.PeakMemory.Text().c_str(),
                Ratio(program.PeakMemory, baseline.PeakMemory).c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int runs = smoke ? 1 : 20;
    const fs::path bin = QUORVEL_BIN_DIR;
    std::vector<Program> programs = {
        {"Quorvel", bin / "Quorvel", {}, {}, {}},
        {"plain Qt events", bin / "plain_events", {}, {}, {}},
        {"Nothing", bin / "Nothing", {}, {}, {}},
        {"plain Qt blank", bin / "plain_blank", {}, {}, {}},
    };
    desktop::DesktopSession session;
    const fs::path log = fs::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()) + ".log");
    try {
        for (int run = 0; run < runs; ++run)
            for (std::size_t k = 0; k < programs.size(); ++k)
                Run(session, programs[(k + std::size_t(run)) % programs.size()], log);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    fs::remove(log);
    std::printf("Start-up on a %dx%d desktop with a window manager, %d interleaved runs, median (range)\n",
                desktop::DesktopSession::ScreenWidth, desktop::DesktopSession::ScreenHeight, runs);
    std::printf("  %-22s %-24s %-8s %-24s %-8s %-22s %s\n", "", "exec to first paint, ms", "ratio",
                "exec to final paint, ms", "ratio", "peak memory, MB", "ratio");
    for (std::size_t i = 0; i < programs.size(); i += 2) {
        Print(programs[i], programs[i + 1]);
        Print(programs[i + 1], programs[i + 1]);
    }
    return 0;
}
