// The soak: the events window (SoakSubject.cpp) in a program of its own on a desktop that the soak
// starts, given random real input through the X server for as long as asked: text typed into the
// control that has the focus, clicks that move the focus from control to control, both choices
// of Other Menu by the keyboard, and another window taking the keyboard while keys are typed, then
// giving it back. The soak keeps the lines that each input must log; after every few inputs the
// log must hold as many, and every few minutes exactly those. Along the way, and at the end, it
// prints what the program holds: heap and resident memory against the bytes of the log's text,
// open file descriptors, and its resources in the X server (through the X-Resource extension, by
// xrestop). After the warm-up the log is emptied and the heap noted; at the end it is emptied
// again, and the heap must come back there, whatever an hour of input did.
//
// soak [--minutes M] [--seed S]: runs M minutes (60 unless told), with the random choices seeded
// by S (from the clock unless told). Ends with 0 when every line came and nothing grew but the
// log, 1 otherwise. Not part of the test command: scripts/soak builds and runs it.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SubjectProcess.h"
#include "events/storm/InputStorm.h"
#include "support/desktop/DesktopSession.h"

// After the desktop's headers, whose members its macros (Status) would rename.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

// Inputs between two counts of the log's lines, and minutes between two full comparisons.
constexpr int InputsPerRound = 12;
constexpr std::size_t TrailLength = 24;
constexpr auto CompareEvery = std::chrono::minutes(3);
constexpr auto SampleEvery = std::chrono::minutes(5);
// The input before the first sample: the toolkit's caches, fonts and menus are made by then.
constexpr auto WarmUp = std::chrono::seconds(60);
// Presses of a mouse button closer together than this would be a double click.
constexpr auto ClickGap = std::chrono::milliseconds(600);
// What the heap may keep, once the log is empty again, beyond what it held after the warm-up: the
// allocator's own bookkeeping and the toolkit's caches, and the room that the toolkit's text
// document keeps after it is emptied, for as many lines as it held (a plain QPlainTextEdit keeps
// 43 bytes a line of its largest, the same however often it is filled and emptied again).
constexpr long LeakAllowance = 1 << 20;
constexpr long KeptPerLine = 48;
// How long the program may take to log what a round sent.
constexpr auto RoundTimeout = std::chrono::seconds(30);

struct Settings {
    double Minutes = 60;
    unsigned Seed = unsigned(std::chrono::system_clock::now().time_since_epoch().count());
};

Settings Parse(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--minutes") settings.Minutes = std::stod(argv[i + 1]);
        else if (option == "--seed") settings.Seed = unsigned(std::stoul(argv[i + 1]));
        else throw std::runtime_error("unknown option " + option + "; soak [--minutes M] [--seed S]");
    }
    return settings;
}

// The answer's figures, "name=value ...", by name.
std::map<std::string, std::string> Figures(const std::string& answer)
{
    std::map<std::string, std::string> figures;
    std::istringstream words(answer);
    for (std::string word; words >> word;)
        if (const std::size_t equals = word.find('='); equals != std::string::npos)
            figures[word.substr(0, equals)] = word.substr(equals + 1);
    return figures;
}

int OpenDescriptors(pid_t pid)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) ++count;
    return count;
}

// The program's resources in the X server, as xrestop reports them through the X-Resource
// extension, by kind ("windows", "pixmaps", "total bytes", …): the client whose window has the
// events window's caption, or that reports the program's process.
std::map<std::string, long> XResources(const desktop::DesktopSession& session, pid_t pid)
{
    const std::string report = session.Query({"xrestop", "-b", "-m", "1"});
    std::map<std::string, long> client, found;
    bool ours = false;
    const auto keep = [&] {
        if (ours) found = client;
    };
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '\t') {
            keep();
            client.clear();
            ours = line.find("Events Demo") != std::string::npos ||
                   line.find("PID: " + std::to_string(pid) + " ") != std::string::npos;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(1, colon - 1);
        name.erase(name.find_last_not_of(' ') + 1);
        const std::size_t digits = line.find_first_of("0123456789", colon);
        if (digits != std::string::npos && name != "res_base" && name != "res_mask")
            client[name] = std::atol(line.c_str() + digits);
    }
    keep();
    if (found.empty()) throw std::runtime_error("xrestop does not list the events window's client");
    return found;
}

// A window of another program, which takes the keyboard from the events window when activated.
class OtherWindow {
public:
    explicit OtherWindow(const std::string& display) : FDisplay(XOpenDisplay(display.c_str()))
    {
        if (!FDisplay) throw std::runtime_error("cannot connect to display " + display);
        FWindow = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), 50, 50, 300, 200, 0, 0, 0xffffff);
        XStoreName(FDisplay, FWindow, "Another window");
        XSelectInput(FDisplay, FWindow, KeyPressMask | KeyReleaseMask);
        XMapWindow(FDisplay, FWindow);
        XSync(FDisplay, False);
    }
    ~OtherWindow() { XCloseDisplay(FDisplay); }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    unsigned long Id() const { return FWindow; }
    // Reads the keys that it was sent, so that the server holds none for it.
    void Drain()
    {
        while (XPending(FDisplay)) {
            XEvent event;
            XNextEvent(FDisplay, &event);
        }
    }

private:
    Display* FDisplay;
    unsigned long FWindow = 0;
};

// What the soak knows of the window: the controls' names, classes and places, and which has the
// focus (the log at first, which logs nothing of its own).
struct Control {
    std::string Name;
    std::string ClassName;  // empty for the log
    desktop::InputStorm::Point Centre;
};

class Soak {
public:
    Soak(const Settings& settings)
        : FSettings(settings),
          FRandom(settings.Seed),
          FSession(desktop::DesktopSession::ScreenWidth, desktop::DesktopSession::ScreenHeight,
                   desktop::WindowManagerClicks::LeftToTheWindow),
          FRuntime(fs::temp_directory_path() / ("soak-" + std::to_string(getpid()))),
          FSubject(Start()),
          FStorm(FSession.DisplayName()),
          FOther(FSession.DisplayName())
    {
    }
    ~Soak() { fs::remove_all(FRuntime); }

    bool Run();

private:
    std::unique_ptr<SubjectProcess> Start()
    {
        fs::create_directories(FRuntime);
        fs::permissions(FRuntime, fs::perms::owner_all);
        return std::make_unique<SubjectProcess>(
            std::vector<std::string>{QUORVEL_BIN_DIR "/soak_subject"},
            std::vector<std::string>{"DISPLAY=" + FSession.DisplayName(), "QT_QPA_PLATFORM=xcb",
                                     "XDG_RUNTIME_DIR=" + FRuntime.string(),
                                     "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (FRuntime / "no-bus").string()});
    }

    std::string Ask(const std::string& command)
    {
        FSubject->Send(command);
        return FSubject->Receive(std::chrono::seconds(60));
    }

    void Locate();
    void AwaitActive();
    void Input();
    void Type();
    void ClickOn(const Control& control);
    void ChooseFromMenu();
    void KeysToTheOtherWindow();
    bool Counted();
    bool Compared();
    void Sample(const char* when);

    std::string Exit(const Control& from) { return "EXIT from a " + from.ClassName; }
    void Expect(const Lines& lines) { FExpected.insert(FExpected.end(), lines.begin(), lines.end()); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(FRandom); }

    Settings FSettings;
    std::mt19937 FRandom;
    desktop::DesktopSession FSession;
    fs::path FRuntime;
    std::unique_ptr<SubjectProcess> FSubject;
    desktop::InputStorm FStorm;
    OtherWindow FOther;
    std::string FWindow;
    std::vector<Control> FControls;
    std::size_t FFocus = 0;    // the log
    std::size_t FChecked = 0;  // the radio button checked, once there is one
    Lines FExpected;
    Clock::time_point FLastClick{};
    char FLastKey = 0;
    std::map<std::string, long> FInputs;
    std::map<std::string, std::string> FWarm;  // the figures after the warm-up
    int FWarmDescriptors = 0;
    std::map<std::string, long> FWarmX;
    bool FGrew = false;
    std::vector<std::string> FTrail;  // the last inputs, for a failure's report
};

void Soak::Locate()
{
    auto figures = Figures(Ask("where"));
    FWindow = figures.at("window");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (figures.at("maximized") != "1") {
        if (Clock::now() > deadline) throw std::runtime_error("the events window did not open maximized and active");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        FSession.Query({"xdotool", "windowactivate", "--sync", FWindow});
        figures = Figures(Ask("where"));
    }
    // Its frame may still settle after that: the places are taken once they hold still.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    figures = Figures(Ask("where"));
    const std::pair<const char*, const char*> controls[] = {{"Memo1", ""},
                                                            {"txtMemo", "TMemo"},
                                                            {"Button1", "TButton"},
                                                            {"CheckBox1", "TCheckBox"},
                                                            {"RadioButton1", "TRadioButton"},
                                                            {"RadioButton2", "TRadioButton"},
                                                            {"RadioButton3", "TRadioButton"}};
    for (const auto& [name, className] : controls) {
        const std::string at = figures.at(name);
        const std::size_t comma = at.find(',');
        FControls.push_back({name, className, {std::stoi(at.substr(0, comma)), std::stoi(at.substr(comma + 1))}});
    }
}

void Soak::AwaitActive()
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Figures(Ask("active")).at("active") != "1") {
        if (Clock::now() > deadline) throw std::runtime_error("the events window did not get the keyboard");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Letters and digits into any control, spaces too into the memo box (where they type a space;
// on a button or a box they would press it).
void Soak::Type()
{
    const Control& focused = FControls[FFocus];
    const std::string keys =
        focused.ClassName == "TMemo" ? "abcdefghijklmnopqrstuvwxyz0123456789 " : "abcdefghijklmnopqrstuvwxyz0123456789";
    // No key twice in a row: sent within the same millisecond, the server would give its release
    // and press again the same time, which the toolkit takes for the key held and repeating.
    std::string text;
    for (int i = 1 + Pick(30); i > 0; --i) {
        char key;
        do key = keys[std::size_t(Pick(int(keys.size())))];
        while (key == FLastKey);
        text += FLastKey = key;
    }
    FStorm.Type(text);
    FTrail.back() += ", typed " + text;
    for (const char c : text)
        Expect({"KEY DOWN in a " + focused.ClassName,
                "KEY PRESS [ " + std::string(1, c) + " ] in a " + focused.ClassName, "KEY UP in a " + focused.ClassName,
                " "});
    FInputs["keys"] += long(text.size());
}

void Soak::ClickOn(const Control& control)
{
    FTrail.back() += ", click on " + control.Name;
    std::this_thread::sleep_until(FLastClick + ClickGap);
    FStorm.Click({control.Centre});
    FStorm.Finish();
    FLastClick = Clock::now();
    const Control& from = FControls[FFocus];
    const std::size_t to = std::size_t(&control - FControls.data());
    if (to != FFocus) {
        if (!from.ClassName.empty()) Expect({Exit(from), " "});
        if (!control.ClassName.empty()) Expect({"ENTER in a " + control.ClassName});
        FFocus = to;
        ++FInputs["focus changes"];
    }
    // A radio button already checked stays so and does not click.
    const bool clicks = !control.ClassName.empty() && to != FChecked;
    if (control.ClassName == "TRadioButton") FChecked = to;
    if (!control.ClassName.empty()) Expect({"MOUSE DOWN in a " + control.ClassName});
    if (clicks) Expect({"CLICK on a " + control.ClassName});
    if (!control.ClassName.empty()) Expect({"MOUSE UP in a " + control.ClassName});
    ++FInputs["clicks"];
}

// Alt+M opens Other Menu: Alt's own press and release are the focused control's; then either
// choice, by its number or by the arrows and Return.
void Soak::ChooseFromMenu()
{
    const Control& focused = FControls[FFocus];
    FTrail.back() += ", a choice of Other Menu";
    FStorm.Chord({"Alt_L", "m"});
    if (Pick(2) == 0) {
        FStorm.Chord({"1"});
    } else {
        FStorm.Chord({"Down"});
        FStorm.Chord({"Return"});
    }
    FStorm.Finish();
    // Keys sent while the menu holds the keyboard would go to it, as a hand's do: the next input
    // waits, as a hand does, until the menu has gone.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Figures(Ask("popup")).at("popup") != "0") {
        if (Clock::now() > deadline) throw std::runtime_error("the menu did not close once chosen from");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!focused.ClassName.empty())
        Expect({"KEY DOWN in a " + focused.ClassName, "KEY UP in a " + focused.ClassName, " "});
    Expect({"CLICK on a TMenuItem"});
    ++FInputs["menu choices"];
}

// The other window takes the keyboard, keys go to it and log nothing, and the events window
// takes the keyboard back, its focus where it was.
void Soak::KeysToTheOtherWindow()
{
    FTrail.back() += ", the other window took the keyboard";
    FStorm.Finish();
    FSession.Query({"xdotool", "windowactivate", "--sync", std::to_string(FOther.Id())});
    FStorm.Type("other window");
    FLastKey = 'w';
    FStorm.Finish();
    FOther.Drain();
    FSession.Query({"xdotool", "windowactivate", "--sync", FWindow});
    AwaitActive();
    ++FInputs["keyboard taken away"];
}

void Soak::Input()
{
    FTrail.push_back(std::to_string(FExpected.size() + 1) + ": focus on " + FControls[FFocus].Name);
    if (FTrail.size() > TrailLength) FTrail.erase(FTrail.begin());
    const int choice = Pick(20);
    if (choice < 9 && FFocus != 0) return Type();
    if (choice < 16) return ClickOn(FControls[std::size_t(Pick(int(FControls.size())))]);
    if (choice < 19) return ChooseFromMenu();
    KeysToTheOtherWindow();
}

// Whether the log came to hold as many lines as the input logs, and no more.
bool Soak::Counted()
{
    FStorm.Finish();
    const auto deadline = Clock::now() + RoundTimeout;
    for (;;) {
        const long lines = std::stol(Figures(Ask("count")).at("lines"));
        if (lines == long(FExpected.size())) return true;
        if (lines > long(FExpected.size()) || Clock::now() > deadline) {
            std::cout << "the log holds " << lines << " lines where the input logged " << FExpected.size() << "\n";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Whether the log holds exactly the lines that the input logged; else says where they differ.
bool Soak::Compared()
{
    const fs::path file = FRuntime / "log.txt";
    Ask("dump " + file.string());
    std::ifstream in(file, std::ios::binary);
    Lines log;
    for (std::string line; std::getline(in, line);) log.push_back(line);
    std::size_t i = 0;
    while (i < log.size() && i < FExpected.size() && log[i] == FExpected[i]) ++i;
    if (i == log.size() && i == FExpected.size()) return true;
    std::cout << "the last inputs, each with the line that it logged first:\n";
    for (const std::string& input : FTrail) std::cout << "  " << input << "\n";
    std::cout << "the program's state: " << Ask("state") << "\n";
    // The lines around the first that differs, as logged and as the input logged them.
    const std::size_t from = i < 8 ? 0 : i - 8;
    std::cout << "the log differs from line " << i + 1 << " (of " << log.size() << ", the input logged "
              << FExpected.size() << "):\n";
    for (std::size_t j = from; j < i + 8; ++j)
        std::cout << "  " << j + 1 << ": " << (j < log.size() ? log[j] : "-") << " | "
                  << (j < FExpected.size() ? FExpected[j] : "-") << "\n";
    return false;
}

// One line of figures: what the input was and what the program holds.
void Soak::Sample(const char* when)
{
    const auto memory = Figures(Ask("heap"));
    const int descriptors = OpenDescriptors(FSubject->Pid());
    const auto x = XResources(FSession, FSubject->Pid());
    std::cout << when << ": " << FExpected.size() << " lines";
    for (const auto& [kind, count] : FInputs) std::cout << ", " << count << " " << kind;
    std::cout << "; heap " << memory.at("heap") << " B, resident " << memory.at("rss") << " B, log text "
              << memory.at("text") << " B; " << descriptors << " descriptors; X: " << x.at("windows") << " windows, "
              << x.at("pixmaps") << " pixmaps, " << x.at("GCs") << " GCs, " << x.at("pictures") << " pictures, "
              << x.at("total bytes") << " B" << std::endl;
    if (FWarm.empty()) {
        // From here on the log holds only what the input after the warm-up logged.
        FWarm = Figures(Ask("clear"));
        FExpected.clear();
        FWarmDescriptors = descriptors;
        FWarmX = x;
        std::cout << "  log emptied after the warm-up: heap " << FWarm.at("heap") << " B" << std::endl;
        return;
    }
    if (descriptors > FWarmDescriptors) {
        std::cout << "  descriptors grew from " << FWarmDescriptors << " to " << descriptors << "\n";
        FGrew = true;
    }
    for (const char* kind : {"windows", "pixmaps", "GCs", "pictures", "fonts", "cursors", "colormaps"})
        if (x.at(kind) > FWarmX.at(kind)) {
            std::cout << "  X " << kind << " grew from " << FWarmX.at(kind) << " to " << x.at(kind) << "\n";
            FGrew = true;
        }
}

bool Soak::Run()
{
    std::cout << "soak: " << FSettings.Minutes << " minutes, seed " << FSettings.Seed << std::endl;
    Locate();
    const auto start = Clock::now();
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FSettings.Minutes * 60));
    auto nextSample = start + std::min<Clock::duration>(WarmUp, end - start);
    auto nextComparison = start + CompareEvery;
    const auto minutes = [&] {
        std::ostringstream text;
        text.precision(3);
        text << std::chrono::duration<double>(Clock::now() - start).count() / 60 << " min";
        return text.str();
    };
    while (Clock::now() < end) {
        for (int i = 0; i < InputsPerRound; ++i) Input();
        if (!Counted()) return Compared(), false;
        if (Clock::now() >= nextComparison) {
            if (!Compared()) return false;
            nextComparison += CompareEvery;
        }
        if (Clock::now() >= nextSample) {
            Sample(minutes().c_str());
            nextSample = Clock::now() + SampleEvery;
        }
    }
    if (!Compared()) return false;
    Sample(("end, " + minutes()).c_str());
    const long warmHeap = std::stol(FWarm.at("heap"));
    const auto full = Figures(Ask("heap"));
    const long grown = std::stol(full.at("heap")) - warmHeap;
    const long cleared = std::stol(Figures(Ask("clear")).at("heap")) - warmHeap;
    std::cout << "since the warm-up: the heap grew by " << grown << " B for " << FExpected.size() << " lines of "
              << full.at("text") << " B of text (" << (FExpected.empty() ? 0 : grown / long(FExpected.size()))
              << " B a line); with the log emptied again it is " << cleared << " B from the warm-up's" << std::endl;
    if (cleared > LeakAllowance + KeptPerLine * long(FExpected.size())) {
        std::cout << "  the heap kept " << cleared << " B that the log does not hold\n";
        FGrew = true;
    }
    return !FGrew;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const Settings settings = Parse(argc, argv);
        if (const std::string missing = desktop::MissingTools(); !missing.empty())
            throw std::runtime_error("needs a desktop, but these are not installed: " + missing);
        Soak soak(settings);
        const bool held = soak.Run();
        std::cout << (held ? "soak: every line came, nothing grew but the log" : "soak: FAILED") << std::endl;
        return held ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "soak: " << error.what() << "\n";
        return 1;
    }
}
