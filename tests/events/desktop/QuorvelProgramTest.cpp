// The Quorvel program on a real desktop: its window opens maximized, restores to its stored frame
// (moved onto the screen where the stored place is off it), and File > Exit or the window
// manager's close ends the program at once with status 0. Each test gets a desktop of its own, so
// that the in-process tests' desktop and the other tests never see its window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "support/desktop/DesktopSession.h"

using namespace desktop;

namespace {

constexpr std::string_view Caption = "Events Demo";
const std::filesystem::path QuorvelProgram = QUORVEL_BIN_DIR "/Quorvel";

class QuorvelDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = MissingTools(); !missing.empty())
            GTEST_SKIP() << "needs a real desktop, but these are not installed: " << missing;
    }

    void TearDown() override
    {
        if (HasFailure() && FProgram) std::cerr << "Quorvel wrote:\n" << FProgram->Log() << "\n";
    }

    // Starts Quorvel on a desktop of its own and waits until its window is maximized.
    void Launch(int screenWidth = DesktopSession::ScreenWidth, int screenHeight = DesktopSession::ScreenHeight)
    {
        FSession = std::make_unique<DesktopSession>(screenWidth, screenHeight);
        FProgram = &FSession->Start(QuorvelProgram);
        FWindow = FSession->FindWindow(Caption);
        Await([&] { return FSession->State(FWindow); },
              [](const WindowState& state) {
                  return state == WindowState{true, false};
              },
              "the events window is maximized");
    }

    // The frame once it has not changed for SettleTime.
    Rect SettledFrame() const { return FSession->SettledFrame(FWindow); }

    std::unique_ptr<DesktopSession> FSession;
    ChildProcess* FProgram = nullptr;
    WindowId FWindow = 0;
};

TEST_F(QuorvelDesktop, OpensOneMaximizedWindowCaptionedEventsDemoThatFillsTheDesktop)
{
    Launch();
    EXPECT_EQ(FSession->WindowNames(), std::vector<std::string>{std::string(Caption)});
    EXPECT_EQ(SettledFrame(), FSession->DesktopRect());
    EXPECT_TRUE(FProgram->Running());
}

// Where the restored frame stands on a screen of this size: the stored place where its title bar
// is on the screen, else the nearest place that has the whole frame on it.
struct Screen {
    const char* Name;
    int Width;
    int Height;
    Rect Restored;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.Name << " (" << screen.Width << "x" << screen.Height << ")";
}

class QuorvelRestore : public QuorvelDesktop, public testing::WithParamInterface<Screen> {};

TEST_P(QuorvelRestore, RestoredFrameHasTheStoredSizeAtItsPlaceOnTheScreen)
{
    const Screen screen = GetParam();
    Launch(screen.Width, screen.Height);
    ASSERT_EQ(FSession->DesktopRect(), (Rect{0, 0, screen.Width, screen.Height}));

    FSession->Restore(FWindow);
    Await([&] { return FSession->State(FWindow); },
          [](const WindowState& state) {
              return state == WindowState{false, false};
          },
          "the events window is no longer maximized");
    const Rect frame = SettledFrame();
    EXPECT_LE(std::abs(frame.Left - screen.Restored.Left), 1) << "frame: " << frame;
    EXPECT_LE(std::abs(frame.Top - screen.Restored.Top), 1) << "frame: " << frame;
    EXPECT_LE(std::abs(frame.Width - screen.Restored.Width), 1) << "frame: " << frame;
    EXPECT_LE(std::abs(frame.Height - screen.Restored.Height), 1) << "frame: " << frame;
}

INSTANTIATE_TEST_SUITE_P(Window, QuorvelRestore,
                         testing::Values(Screen{"StoredPlaceOnTheScreen", 1920, 1200, {291, 795, 537, 342}},
                                         Screen{"StoredPlaceBelowTheScreen", 1024, 768, {291, 768 - 342, 537, 342}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A way for the user to end the program; none of them may ask anything first.
struct Ending {
    const char* Name;
    std::function<void(const DesktopSession&, WindowId)> End;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.Name; }

class QuorvelEnd : public QuorvelDesktop, public testing::WithParamInterface<Ending> {};

TEST_P(QuorvelEnd, EndsTheProgramWithStatusZeroWithoutAsking)
{
    Launch();
    GetParam().End(*FSession, FWindow);
    EXPECT_EQ(FProgram->WaitForExit(), ExitStatus::Code(0));
    EXPECT_EQ(FSession->WindowNames(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Window, QuorvelEnd,
                         testing::Values(Ending{"FileExitByKeyboard",
                                                [](const DesktopSession& session, WindowId window) {
                                                    session.Key(window, {"alt+f", "x"});
                                                }},
                                         Ending{"ClosedByTheWindowManager",
                                                [](const DesktopSession& session, WindowId window) {
                                                    session.Close(window);
                                                }}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
