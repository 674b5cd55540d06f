// Quorvel when its desktop fails it: the X server going away ends it with one line and a status,
// the window manager going away and coming back leaves it working, the usual signals end it as
// they end any program, and an odd environment (no home, a home it cannot write, no runtime
// directory, another locale) changes nothing and makes it say nothing. Each test runs the program
// on a desktop of its own.

#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "faults/QuietSanitizers.h"
#include "support/desktop/DesktopSession.h"

using namespace desktop;

namespace {

constexpr std::string_view Caption = "Events Demo";
const std::filesystem::path QuorvelProgram = QUORVEL_BIN_DIR "/Quorvel";
const std::filesystem::path StartupProbe = QUORVEL_BIN_DIR "/startup_probe";
// How long an ended program may take to go, once it is told.
constexpr Duration EndTimeout{3000};
// Bytes of the window's picture that three lines of the log change at the least, and a caret never.
constexpr std::size_t ChangedByAClick = 600;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process of the given command name on the display: the test's own window manager.
pid_t ProcessOnDisplay(const std::string& command, const std::string& display)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (!std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        const std::string commandLine = ReadFile(entry.path() / "cmdline");
        if (commandLine.substr(0, commandLine.find('\0')) != command) continue;
        const std::string environment = ReadFile(entry.path() / "environ");
        if (environment.find(std::string("DISPLAY=") + display + '\0') != std::string::npos) return std::stoi(name);
    }
    return -1;
}

// The environment of this process with the given variables removed and others set.
std::vector<std::string> Environment(const std::vector<std::string>& removed, const std::vector<std::string>& set)
{
    std::vector<std::string> result;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        const bool dropped =
            std::find(removed.begin(), removed.end(), name) != removed.end() ||
            std::any_of(set.begin(), set.end(), [&](const std::string& s) { return s.substr(0, s.find('=')) == name; });
        if (!dropped) result.push_back(entry);
    }
    result.insert(result.end(), set.begin(), set.end());
    return result;
}

class QuorvelFaults : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = MissingTools(); !missing.empty())
            GTEST_SKIP() << "needs a real desktop, but these are not installed: " << missing;
        QuietSuppressedLeaks();
        FSession = std::make_unique<DesktopSession>();
    }

    void TearDown() override
    {
        if (HasFailure() && FProgram) std::cerr << "Quorvel wrote:\n" << FProgram->Log() << "\n";
    }

    // Starts Quorvel, through env(1) so that its environment can differ from the session's, and
    // waits for its window.
    void Launch(const std::vector<std::string>& environment = {})
    {
        std::vector<std::string> arguments = environment;
        arguments.push_back(QuorvelProgram.string());
        FProgram = &FSession->Start("/usr/bin/env", arguments);
        FWindow = FSession->FindWindow(Caption);
    }

    // A click on the text box, whose events the log shows: far more of the window's picture
    // changes than a blinking caret's.
    void ExpectTheWindowAnswersAClick()
    {
        const std::string before = FSession->Capture(FWindow);
        FSession->Click(FWindow, {300, 100});
        Await(
            [&] {
                const std::string now = FSession->Capture(FWindow);
                std::size_t changed = 0;
                for (std::size_t i = 0; i < std::min(now.size(), before.size()); ++i) changed += now[i] != before[i];
                return changed;
            },
            [](std::size_t changed) { return changed > ChangedByAClick; }, "the log shows the click (bytes changed)");
    }

    void CloseAndExpectStatusZero()
    {
        FSession->Close(FWindow);
        EXPECT_EQ(FProgram->WaitForExit(), ExitStatus::Code(0));
    }

    // What a test writes beside the session goes here, and goes with it after the session.
    SessionFolder FScratch{"quorvel-faults"};
    std::unique_ptr<DesktopSession> FSession;
    ChildProcess* FProgram = nullptr;
    WindowId FWindow = 0;
};

TEST_F(QuorvelFaults, TheXServerGoingAwayEndsItWithOneLineAndANonZeroStatus)
{
    Launch();
    std::ifstream lock("/tmp/.X" + FSession->DisplayName().substr(1) + "-lock");
    pid_t server = -1;
    lock >> server;
    ASSERT_GT(server, 0) << "the X server's lock file names no process";
    ASSERT_EQ(kill(server, SIGTERM), 0);  // it removes its lock file as it goes
    const ExitStatus status = FProgram->WaitForExit(EndTimeout);
    EXPECT_FALSE(status.Signalled) << "it was killed by signal " << status.Value;
    EXPECT_NE(status.Value, 0);
    const std::string log = FProgram->Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(log.rfind("Quorvel: the desktop went away", 0), 0u) << log;
}

TEST_F(QuorvelFaults, TheWindowManagerGoingAwayAndComingBackLeavesItWorking)
{
    Launch();
    const pid_t manager = ProcessOnDisplay("openbox", FSession->DisplayName());
    ASSERT_GT(manager, 0) << "the desktop's window manager was not found";
    ASSERT_EQ(kill(manager, SIGTERM), 0);
    Await([&] { return ProcessOnDisplay("openbox", FSession->DisplayName()); }, [](pid_t pid) { return pid < 0; },
          "the window manager is gone");
    ExpectTheWindowAnswersAClick();

    ChildProcess comeBack({"openbox", "--sm-disable"}, Environment({}, {"DISPLAY=" + FSession->DisplayName()}),
                          FScratch.Path() / "openbox-again.log");
    Await(
        [&] {
            return RunCommand({"wmctrl", "-m"}, Environment({}, {"DISPLAY=" + FSession->DisplayName()})).Status;
        },
        [](const ExitStatus& status) { return status == ExitStatus::Code(0); }, "the window manager is back");
    FWindow = FSession->FindWindow(Caption);
    ExpectTheWindowAnswersAClick();
    CloseAndExpectStatusZero();
    EXPECT_EQ(FProgram->Log(), "");
}

struct Ending {
    int Signal;
    const char* Name;
    ExitStatus Status;  // or, for a signal that the program does not take over, 128 + the signal

    friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.Name; }
};

class QuorvelSignals : public QuorvelFaults, public testing::WithParamInterface<Ending> {};

TEST_P(QuorvelSignals, EndItPromptlyWithItsStatusAndNoReport)
{
    Launch();
    ASSERT_EQ(kill(FProgram->Pid(), GetParam().Signal), 0);
    const ExitStatus status = FProgram->WaitForExit(EndTimeout);
    const ExitStatus expected = GetParam().Status;
    EXPECT_TRUE(status == expected || (expected.Signalled && status == ExitStatus::Code(128 + expected.Value)))
        << status;
    EXPECT_EQ(FProgram->Log(), "") << "a sanitizer or the toolkit reported something";
}

// SIGTERM closes the main window, as the session's ending asks, and the program says with its
// status that the signal ended it; SIGINT ends the program as it ends any other.
INSTANTIATE_TEST_SUITE_P(Signal, QuorvelSignals,
                         testing::Values(Ending{SIGTERM, "SIGTERM", ExitStatus::Code(128 + SIGTERM)},
                                         Ending{SIGINT, "SIGINT", ExitStatus{true, SIGINT}}),
                         [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.Name); });

// The error box that a failure at start shows runs a loop of its own, before any main window:
// SIGTERM ends it too, the box goes, and the status says the signal ended the program.
TEST_F(QuorvelFaults, SigtermClosesTheStartupErrorBoxAndEndsTheProgram)
{
    FProgram = &FSession->Start(StartupProbe, {"error-box"});
    const WindowId box = FSession->FindWindow("startup_probe");
    ASSERT_EQ(kill(FProgram->Pid(), SIGTERM), 0);
    EXPECT_EQ(FProgram->WaitForExit(EndTimeout), ExitStatus::Code(128 + SIGTERM));
    const std::vector<WindowId> windows = FSession->Windows();
    EXPECT_EQ(std::find(windows.begin(), windows.end(), box), windows.end()) << "the box is still shown";
}

struct Surroundings {
    const char* Name;
    std::vector<std::string> Environment;  // arguments of env(1): -u NAME, or NAME=value
    bool UnwritableHome = false;
    const char* Locale = nullptr;  // the locale that it needs installed

    friend void PrintTo(const Surroundings& surroundings, std::ostream* out) { *out << surroundings.Name; }
};

// A home that exists but cannot be written: the root of the file system, for a user who is not
// root; for root, whom permissions do not stop, a file in place of the directory.
std::string UnwritableHome(const std::filesystem::path& folder)
{
    if (geteuid() != 0) return "HOME=/";
    const std::filesystem::path file = folder / "home-is-a-file";
    std::ofstream(file) << "not a directory\n";
    return "HOME=" + file.string();
}

bool Installed(const char* locale)
{
    const locale_t found = newlocale(LC_ALL_MASK, locale, locale_t(0));
    if (found) freelocale(found);
    return found != locale_t(0);
}

class QuorvelSurroundings : public QuorvelFaults, public testing::WithParamInterface<Surroundings> {};

TEST_P(QuorvelSurroundings, ChangeNothingAndMakeItSayNothing)
{
    if (const char* locale = GetParam().Locale; locale && !Installed(locale))
        GTEST_SKIP() << "the locale " << locale << " is not installed (localedef -i tr_TR -f UTF-8 tr_TR.UTF-8)";
    std::vector<std::string> environment = GetParam().Environment;
    if (GetParam().UnwritableHome) environment.push_back(UnwritableHome(FScratch.Path()));
    // Without a runtime directory, the toolkit makes one of its own in the temporary folder.
    environment.push_back("TMPDIR=" + FScratch.Path().string());
    Launch(environment);
    ExpectTheWindowAnswersAClick();
    CloseAndExpectStatusZero();
    EXPECT_EQ(FProgram->Log(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Environment, QuorvelSurroundings,
    testing::Values(Surroundings{"NoHome", {"-u", "HOME"}},
                    Surroundings{"MissingHome", {"HOME=/nonexistent/quorvel-home"}},
                    Surroundings{"UnwritableHome", {}, true},
                    Surroundings{"NoRuntimeDirectory", {"-u", "XDG_RUNTIME_DIR"}},
                    Surroundings{"LocaleC", {"LC_ALL=C", "LANG=C"}},
                    Surroundings{"LocaleCUtf8", {"LC_ALL=C.UTF-8", "LANG=C.UTF-8"}, false, "C.UTF-8"},
                    Surroundings{"LocaleTurkish", {"LC_ALL=tr_TR.UTF-8", "LANG=tr_TR.UTF-8"}, false, "tr_TR.UTF-8"}),
    [](const testing::TestParamInfo<Surroundings>& info) { return std::string(info.param.Name); });

}  // namespace
