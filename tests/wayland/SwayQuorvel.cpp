/*
 * Drives the tested program inside a headless sway session and turns what it logs into lines that
 * a test can compare. A test calls StartOn first, which brings up the session, then the input
 * method if one is chosen, then the program, and returns once its window has the focus. Input then
 * goes through the session, and results come back through the session's clipboard, which the
 * reading methods clear before each copy. The free functions build the expected log lines and the
 * key arguments. After a failure, TearDown gathers a screenshot and the logs.
 */
#include "wayland/SwayQuorvel.h"

#include <algorithm>
#include <iostream>
#include <thread>

using namespace std::chrono_literals;

namespace {

const std::string QuorvelProgram = QUORVEL_BIN_DIR "/Quorvel";
// The menu bar above the client area, with its line below: the layout's places start under it.
constexpr int MenuBarHeight = 20;
// How long the program may take to take in input and log it.
constexpr auto InputTimeout = 5000ms;
// How long the log is watched for further lines once the expected number has arrived.
constexpr auto SettleTime = 200ms;

// Keeps the piece after the last newline even when it is empty: "a\nb\n" gives "a", "b" and "",
// and an empty text gives one empty line. The result therefore has at least one line, and a
// trailing newline adds one to the count that Log waits for.
Lines SplitLines(const std::string& text)
{
    Lines lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

Lines operator+(Lines first, const Lines& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Lines Enter(const std::string& className) { return {"ENTER in a " + className}; }
// The line holding a single space is part of the expected log, as it is after a key's KEY UP;
// ClickLines has none.
Lines Exit(const std::string& className) { return {"EXIT from a " + className, " "}; }
Lines ClickLines(const std::string& className)
{
    return {"MOUSE DOWN in a " + className, "CLICK on a " + className, "MOUSE UP in a " + className};
}
Lines KeyLines(const std::string& typed, const std::string& className)
{
    return {"KEY DOWN in a " + className, "KEY PRESS [ " + typed + " ] in a " + className, "KEY UP in a " + className,
            " "};
}
Lines SilentKeyLines(const std::string& className)
{
    return {"KEY DOWN in a " + className, "KEY UP in a " + className, " "};
}

// The modifier's key encloses its state, and both enclose the keys: Chord("Shift_L", "shift",
// {"Tab"}) gives -P Shift_L -M shift -k Tab -m shift -p Shift_L.
std::vector<std::string> Chord(const std::string& modifierKey, const std::string& modifier,
                               const std::vector<std::string>& keys)
{
    std::vector<std::string> arguments{"-P", modifierKey, "-M", modifier};
    for (const std::string& key : keys) arguments.insert(arguments.end(), {"-k", key});
    arguments.insert(arguments.end(), {"-m", modifier, "-p", modifierKey});
    return arguments;
}

std::vector<std::string> Key(const std::string& name) { return {"-k", name}; }

// FAIL leaves only this function, so a caller that must not go on without a program wraps the call
// in ASSERT_NO_FATAL_FAILURE.
void SwayQuorvel::StartOn(Platform platform)
{
    if (const std::string missing = wayland::MissingSwayParts(); !missing.empty())
        FAIL() << "the Wayland tests need a headless sway and its tools, but these are not installed: " << missing
               << " (scripts/install-packages tests installs them)";
    FSession = std::make_unique<wayland::SwaySession>(wayland::SwayOptions{platform == Platform::X11});
    std::vector<std::string> variables = FVariables;
    if (FTypedThrough != desktop::InputMethod::None) {
        if (const std::string missing = desktop::MissingInputMethodTools(FTypedThrough); !missing.empty())
            FAIL() << FTypedThrough << " is not installed in full; missing: " << missing
                   << " (scripts/install-packages tests installs it)";
        // The daemon needs the running session as its host, and the program needs the daemon's
        // variables in its environment, so this stands between the two starts.
        FInputMethod = std::make_unique<desktop::InputMethodDaemon>(FTypedThrough, FSession->HostForInputMethod());
        FInputMethod->SelectEngine(FEngine);
        variables.insert(variables.end(), FInputMethod->ProgramEnvironment().begin(),
                         FInputMethod->ProgramEnvironment().end());
    }
    variables.push_back(platform == Platform::X11 ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=wayland");
    FProgram = &FSession->Start({QuorvelProgram}, variables);
    // Keys go to whichever window has the focus, so input sent before this wait is over could miss
    // the program.
    desktop::Await([&] { return std::optional(FSession->FindView(FTitle)); },
                   [](const std::optional<wayland::View>& view) { return view->Focused; },
                   "the events window has the keyboard");
}

void SwayQuorvel::TearDown()
{
    // FSession is still null when StartOn failed on missing parts, and then there is nothing to
    // picture.
    if (!HasFailure() || !FSession) return;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".png";
    // Parameterized tests have slashes in their names, which the path would take for folders:
    // "A/B.C/D.png" becomes "A_B.C_D.png".
    std::replace(name.begin(), name.end(), '/', '_');
    const auto picture = std::filesystem::temp_directory_path() / name;
    try {
        FSession->Screenshot(picture);
        std::cerr << "The output at the failure: " << picture << "\n";
    } catch (const desktop::DesktopError& error) {
        // A failed screenshot is only reported, so that the logs below are still printed.
        std::cerr << "No picture of the failure: " << error.what() << "\n";
    }
    if (FProgram) std::cerr << "Quorvel wrote:\n" << FProgram->Log() << "\n";
    if (FInputMethod) std::cerr << FTypedThrough << " wrote:\n" << FInputMethod->Log() << "\n";
}

Lines SwayQuorvel::Log(std::size_t count) const
{
    const auto read = [this] {
        // Without this, the text of an earlier copy would pass for the new one.
        FSession->ClearClipboard();
        Keys({"-M", "ctrl", "-k", "a", "-k", "c", "-m", "ctrl"});
        // The copy reaches the clipboard a little after the keys; an empty log copies nothing.
        const auto deadline = desktop::Clock::now() + 1000ms;
        for (;;) {
            if (const std::optional<std::string> text = FSession->Clipboard()) return SplitLines(*text);
            if (desktop::Clock::now() >= deadline) return Lines{};
            std::this_thread::sleep_for(desktop::PollInterval);
        }
    };
    const auto deadline = desktop::Clock::now() + InputTimeout;
    Lines lines = read();
    while (lines.size() < count && desktop::Clock::now() < deadline) lines = read();
    // The log is read afresh after the pause, so lines beyond the expected count reach the test's
    // comparison. When the deadline passes first, whatever is there is returned and the caller's
    // check has to catch it.
    std::this_thread::sleep_for(SettleTime);
    return read();
}

std::string SwayQuorvel::FocusedText() const
{
    FSession->ClearClipboard();
    Keys({"-M", "ctrl", "-k", "a", "-k", "c", "-m", "ctrl"});
    // An empty string stands for a copy that has not arrived, so the focused control must hold
    // some text for this wait to be met.
    return desktop::Await([this] { return FSession->Clipboard().value_or(""); },
                          [](const std::string& text) { return !text.empty(); },
                          "the focused control's text is copied");
}

// Clicks the middle of the place, with the window looked up anew each time. For Button1 (12, 12,
// 89 x 41) that is 12 + 44 = 56 across and 20 + 12 + 20 = 52 down from the window's corner.
void SwayQuorvel::Click(const Place& place, int button) const
{
    const desktop::Rect window = FSession->FindView(FTitle).Rect;
    FSession->Click(window.Left + place.Left + place.Width / 2,
                    window.Top + MenuBarHeight + place.Top + place.Height / 2, button);
}

// Unlike Click, adds no menu bar height, so a y below 20 lands in the menu bar itself.
void SwayQuorvel::ClickWindowAt(int x, int y) const
{
    const desktop::Rect window = FSession->FindView(FTitle).Rect;
    FSession->Click(window.Left + x, window.Top + y);
}
