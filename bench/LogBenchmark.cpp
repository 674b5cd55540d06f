// What the log costs where users feel it, on a desktop (a virtual X server with a window manager)
// that the benchmark starts, each window shown maximized in a program of its own (LogSubject.h),
// its log already holding 1 k, 100 k or 1 M lines:
//   - typing, one key at a time: each press and each release handled in an event-loop pass of
//     its own, until painted (2 lines a pass); a press handled with its release (4 lines a
//     pass); a click of the button (3 lines a pass);
//   - a burst of 2,000 keys through the X server, sent by the benchmark faster than they are
//     handled, until the last line is logged and painted: the program's processor time;
//   - the same burst queued inside the program at once, which makes it one batch;
//   - the bytes that each logged line takes.
// The events window, in the project's application, against plain Qt programs in a plain
// QApplication with the same window: one that appends the same lines to its log one by one, one
// that gathers them and appends a pass's lines at once, once a pass of the event loop (what a
// careful Qt programmer writes), one that logs nothing (the memo box alone), and for the bytes one
// whose log keeps no undo history, as the events window's does not. The programs run side by side
// and are measured in turn, interleaved; each ratio is the median of the ratios within each round.
// The burst's text has a Return every 60 keys, as a hand types: in one endless line both programs
// would lay out that line again for each key, which would hide what the log costs.
//
// log_bench [--smoke] [--held N] [--case C] [--instructions [--profiles DIR]]: --smoke runs each case once, with
// tiny sizes, to show that it runs; --held measures with N lines held only; --case runs one case
// only, named by its command in LogSubject.h (or "bytes"); --instructions measures only the burst
// through the X server, in instructions that callgrind counts in each program while it handles
// the burst (a round that counts for nothing, then the median of the rounds); with --profiles DIR
// as well, callgrind's files stay in DIR, one a burst, for callgrind_annotate.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Samples.h"
#include "SubjectProcess.h"
#include "events/storm/InputStorm.h"
#include "support/desktop/DesktopSession.h"

namespace {

namespace fs = std::filesystem;

struct Settings {
    std::vector<int> Held = {1000, 100000, 1000000};
    int Burst = 2000;    // keys
    int OneByOne = 300;  // keys, each alone
    int Clicks = 100;
    int Runs = 9;
    int WeighedLines = 40000;
    std::string Only;  // one case, by its command; all when empty
    bool Instructions = false;
    std::string Profiles;  // where callgrind's files stay; removed when empty
    int CountedRuns = 2;   // under callgrind
};

struct Kind {
    const char* Command;
    const char* Title;
    bool Typed = false;  // through the X server
};
const Kind Kinds[] = {
    {"keys", "a key, press and release each alone (2 lines a pass)"},
    {"pairs", "a key, press with release (4 lines a pass)"},
    {"clicks", "a click of the button (3 lines a pass)"},
    {"typed", "burst through the X server", true},
    {"posted", "burst queued at once (one batch)"},
};

struct Program {
    std::string Name;
    std::string Key;  // as the figures name it
    std::vector<std::string> Argv;
};

// The figures of one answer: "name=value ...".
std::map<std::string, double> Figures(const std::string& answer)
{
    if (answer.rfind("error", 0) == 0) throw std::runtime_error(answer);
    std::map<std::string, double> figures;
    std::istringstream words(answer);
    for (std::string word; words >> word;)
        if (const std::size_t equals = word.find('='); equals != std::string::npos)
            figures[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
    return figures;
}

// A program measured: the process, its window, and per kind its samples.
struct Subject {
    std::unique_ptr<SubjectProcess> Process;
    std::string Window;
    std::map<std::string, Samples> Wall, Processor, PixelsPerLine;
};

// The runtime folder of the programs that this run of the benchmark starts.
fs::path RuntimeFolder() { return fs::temp_directory_path() / ("log-bench-" + std::to_string(getpid())); }

std::unique_ptr<SubjectProcess> Launch(const Program& program, const desktop::DesktopSession& session,
                                       std::string& window, std::chrono::seconds timeout = std::chrono::seconds(30))
{
    const fs::path runtime = RuntimeFolder();
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    auto process = std::make_unique<SubjectProcess>(
        program.Argv, std::vector<std::string>{"DISPLAY=" + session.DisplayName(), "QT_QPA_PLATFORM=xcb",
                                               "XDG_RUNTIME_DIR=" + runtime.string()});
    const std::string first = process->Receive(timeout);
    if (first.rfind("window ", 0) != 0) throw std::runtime_error(program.Name + " said: " + first);
    window = first.substr(7);
    return process;
}

// Letters in lines of the length a hand types, as LogSubject.cpp queues them.
std::string BurstText(int keys)
{
    constexpr int LineLength = 60;
    std::string text;
    for (int i = 0; i < keys; ++i) text += i % LineLength == LineLength - 1 ? '\n' : char('a' + i % 26);
    return text;
}

void Measure(Subject& subject, const Kind& kind, int count, const desktop::DesktopSession& session,
             desktop::InputStorm& storm)
{
    std::string answer;
    if (kind.Typed) {
        session.Query({"xdotool", "windowactivate", "--sync", subject.Window});
        subject.Process->Send(std::string(kind.Command) + " " + std::to_string(count));
        const std::string ready = subject.Process->Receive();
        if (ready != "ready") throw std::runtime_error(ready);
        storm.Type(BurstText(count));
        storm.Finish();
    } else {
        subject.Process->Send(std::string(kind.Command) + " " + std::to_string(count));
    }
    const std::map<std::string, double> figures = Figures(subject.Process->Receive());
    subject.Wall[kind.Command].Add(figures.at("wall_ms"));
    subject.Processor[kind.Command].Add(figures.at("cpu_ms"));
    if (figures.at("lines") > 0) subject.PixelsPerLine[kind.Command].Add(figures.at("pixels") / figures.at("lines"));
}

bool Wanted(const Kind& kind, const Settings& settings)
{
    return settings.Only.empty() || settings.Only == kind.Command;
}

int CountOf(const Kind& kind, const Settings& settings)
{
    const std::string command = kind.Command;
    return command == "clicks"                       ? settings.Clicks
           : command == "keys" || command == "pairs" ? settings.OneByOne
                                                     : settings.Burst;
}

void PrintHeld(int held, const Settings& settings, std::vector<Subject>& subjects, const std::vector<Program>& programs,
               bool report)
{
    std::printf("\n%d lines held, %d rounds; ms for all of a case, median (range); ratios within rounds\n", held,
                settings.Runs);
    std::printf("    %-24s %-22s %-22s %-18s %-18s %s\n", "", "wall, ms", "processor, ms", "wall, events / it",
                "cpu, events / it", "pixels painted a line");
    for (const Kind& kind : Kinds) {
        if (!Wanted(kind, settings)) continue;
        std::printf("  %s, %d\n", kind.Title, CountOf(kind, settings));
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            Subject& s = subjects[i];
            const Samples wallRatio = PairedRatios(subjects[0].Wall[kind.Command], s.Wall[kind.Command]);
            const Samples cpuRatio = PairedRatios(subjects[0].Processor[kind.Command], s.Processor[kind.Command]);
            const Samples& pixels = s.PixelsPerLine[kind.Command];
            std::printf("    %-24s %-22s %-22s %-18s %-18s %s\n", programs[i].Name.c_str(),
                        s.Wall[kind.Command].Text().c_str(), s.Processor[kind.Command].Text().c_str(),
                        i == 0 ? "" : wallRatio.Text(2).c_str(), i == 0 ? "" : cpuRatio.Text(2).c_str(),
                        pixels.Empty() ? "" : std::to_string(long(pixels.Median())).c_str());
            if (!report || i == 0) continue;
            const std::string name = std::string(kind.Command) + "_vs_" + programs[i].Key;
            PrintFigure(name + "_wall", wallRatio.Median());
            PrintFigure(name + "_cpu", cpuRatio.Median());
            PrintFigure(name + "_cpu_min", cpuRatio.Min());
            PrintFigure(name + "_cpu_max", cpuRatio.Max());
        }
        if (report && !subjects[0].PixelsPerLine[kind.Command].Empty() &&
            !subjects[1].PixelsPerLine[kind.Command].Empty()) {
            PrintFigure(std::string(kind.Command) + "_pixels_per_line",
                        subjects[0].PixelsPerLine[kind.Command].Median());
            PrintFigure(std::string(kind.Command) + "_plain_pixels_per_line",
                        subjects[1].PixelsPerLine[kind.Command].Median());
        }
    }
}

// Each program is started afresh for it, so that what one measure leaves free counts for no other.
void PrintBytes(const Settings& settings, const desktop::DesktopSession& session, const std::vector<Program>& weighed)
{
    std::vector<double> bytes;
    for (const Program& program : weighed) {
        std::string window;
        const std::unique_ptr<SubjectProcess> process = Launch(program, session, window);
        process->Send("bytes " + std::to_string(settings.WeighedLines));
        bytes.push_back(Figures(process->Receive()).at("bytes_per_line"));
    }
    std::printf("\nBytes per logged line, over %d lines, four to a pass:\n", settings.WeighedLines);
    for (std::size_t i = 0; i < weighed.size(); ++i)
        std::printf("  %-36s %6.0f  %s\n", weighed[i].Name.c_str(), bytes[i],
                    i == 0 ? "" : (std::to_string(bytes[0] / bytes[i]).substr(0, 4) + "x").c_str());
    PrintFigure("bytes_per_line", bytes[0]);
    PrintFigure("bytes_vs_plain_undo_on", bytes[0] / bytes[1]);
    PrintFigure("bytes_vs_plain_undo_off", bytes[0] / bytes[2]);
}

// The instructions of each dump that callgrind wrote to the files out.1, out.2, …, in order.
std::vector<double> DumpedInstructions(const fs::path& out)
{
    std::vector<double> counts;
    for (int dump = 1;; ++dump) {
        std::ifstream file(out.string() + "." + std::to_string(dump));
        if (!file) return counts;
        double total = -1;
        for (std::string line; std::getline(file, line);)
            if (line.rfind("totals:", 0) == 0 || (total < 0 && line.rfind("summary:", 0) == 0))
                total = std::stod(line.substr(line.find(':') + 1));
        if (total < 0) throw std::runtime_error("no total in " + out.string());
        counts.push_back(total);
    }
}

// Each program under callgrind, collecting only while it handles a burst (LogSubject.cpp); the
// programs take their bursts in turn.
void PrintInstructions(const Settings& settings, const desktop::DesktopSession& session, desktop::InputStorm& storm,
                       const std::vector<Program>& programs)
{
    const fs::path work = !settings.Profiles.empty()
                              ? fs::absolute(settings.Profiles)
                              : fs::temp_directory_path() / ("log-bench-callgrind-" + std::to_string(getpid()));
    fs::create_directories(work);
    std::vector<Subject> subjects(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        Program traced = programs[i];
        traced.Argv.insert(traced.Argv.begin(), {"valgrind", "-q", "--tool=callgrind", "--collect-atstart=no",
                                                 "--callgrind-out-file=" + (work / programs[i].Key).string()});
        subjects[i].Process = Launch(traced, session, subjects[i].Window, std::chrono::seconds(180));
        subjects[i].Process->Send("hold " + std::to_string(settings.Held.front()));
        (void)subjects[i].Process->Receive();
    }
    const Kind& typed = *std::find_if(std::begin(Kinds), std::end(Kinds), [](const Kind& k) { return k.Typed; });
    for (int run = -1; run < settings.CountedRuns; ++run)
        for (Subject& subject : subjects) Measure(subject, typed, settings.Burst, session, storm);
    subjects.clear();  // each writes its last file as it ends
    std::vector<Samples> counts(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::vector<double> dumps = DumpedInstructions(work / programs[i].Key);
        for (std::size_t d = 1; d < dumps.size(); ++d) counts[i].Add(dumps[d]);  // the first counts for nothing
    }
    if (settings.Profiles.empty()) fs::remove_all(work);
    std::printf("\nInstructions for a burst of %d keys through the X server, %d lines held, median of %d rounds\n",
                settings.Burst, settings.Held.front(), settings.CountedRuns);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        std::printf("  %-36s %8.1f M  %s\n", programs[i].Name.c_str(), counts[i].Median() / 1e6,
                    i == 0 ? "" : Ratio(counts[0], counts[i]).c_str());
        if (i > 0)
            PrintFigure("typed_vs_" + programs[i].Key + "_instructions", counts[0].Median() / counts[i].Median());
    }
    PrintFigure("typed_instructions", counts[0].Median());
    for (std::size_t i = 1; i < programs.size(); ++i)
        PrintFigure("typed_" + programs[i].Key + "_instructions", counts[i].Median());
}

}  // namespace

int main(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            settings.Held = {100};
            settings.Burst = 20, settings.OneByOne = 4, settings.Clicks = 2, settings.Runs = 1;
            settings.WeighedLines = 400, settings.CountedRuns = 1;
        }
        if (std::strcmp(argv[i], "--held") == 0 && i + 1 < argc) settings.Held = {std::atoi(argv[++i])};
        if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc) settings.Only = argv[++i];
        if (std::strcmp(argv[i], "--instructions") == 0) settings.Instructions = true;
        if (std::strcmp(argv[i], "--profiles") == 0 && i + 1 < argc) settings.Profiles = argv[++i];
    }
    if (settings.Instructions && settings.Held.size() > 1) settings.Held = {1000};  // as the table's figures
    const fs::path bin = QUORVEL_BIN_DIR;
    const std::vector<Program> programs = {
        {"events window", "events", {(bin / "log_subject_events").string()}},
        {"plain Qt, line by line", "plain", {(bin / "plain_log_subject").string(), "log"}},
        {"plain Qt, once a pass", "batched", {(bin / "plain_log_subject").string(), "batched"}},
        {"memo alone, no log", "memo", {(bin / "plain_log_subject").string()}},
    };
    const std::vector<Program> weighed = {
        programs[0],
        {"plain Qt, line by line, undo on", "plain", {(bin / "plain_log_subject").string(), "log"}},
        {"plain Qt, line by line, undo off",
         "plain_undo_off",
         {(bin / "plain_log_subject").string(), "log", "undo-off"}},
    };
    // Gone however the run ends, once the programs that used it have.
    struct RuntimeRemoval {
        ~RuntimeRemoval()
        {
            std::error_code ignored;
            fs::remove_all(RuntimeFolder(), ignored);
        }
    } removal;
    try {
        desktop::DesktopSession session;
        desktop::InputStorm storm(session.DisplayName());
        if (settings.Instructions) {
            PrintInstructions(settings, session, storm, {programs[0], programs[2], programs[3]});
            return 0;
        }
        std::vector<Subject> subjects(programs.size());
        for (std::size_t i = 0; i < programs.size(); ++i)
            subjects[i].Process = Launch(programs[i], session, subjects[i].Window);
        std::printf("Log: each window maximized on a %dx%d desktop, in a program of its own\n",
                    desktop::DesktopSession::ScreenWidth, desktop::DesktopSession::ScreenHeight);
        for (int held : settings.Held) {
            for (Subject& s : subjects) {
                s.Process->Send("hold " + std::to_string(held));
                (void)s.Process->Receive();
            }
            // A round first that counts for nothing: the fonts' glyphs, the caches.
            for (int run = -1; run < settings.Runs; ++run) {
                for (const Kind& kind : Kinds)
                    for (std::size_t k = 0; k < subjects.size() && Wanted(kind, settings); ++k)
                        Measure(subjects[(k + std::size_t(run + 1)) % subjects.size()], kind, CountOf(kind, settings),
                                session, storm);
                if (run == -1)
                    for (Subject& s : subjects) s.Wall.clear(), s.Processor.clear(), s.PixelsPerLine.clear();
            }
            PrintHeld(held, settings, subjects, programs, held == settings.Held.front());
        }
        subjects.clear();
        if (settings.Only.empty() || settings.Only == "bytes") PrintBytes(settings, session, weighed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "log_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
