// The Nothing program on a real desktop: its one window, how the window manager can handle it, and
// that input in it changes nothing. Each test gets a desktop of its own, so that what one test does
// to the window cannot leak into the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "support/desktop/DesktopSession.h"

using namespace desktop;

namespace {

constexpr std::string_view Caption = "New Application";
constexpr int FrameWidth = 496;
constexpr int FrameHeight = 335;
const std::filesystem::path NothingProgram = QUORVEL_BIN_DIR "/Nothing";

// How long a window that should stay put is watched.
constexpr Duration WatchTime{400};

class NothingDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = MissingTools(); !missing.empty())
            GTEST_SKIP() << "needs a real desktop, but these are not installed: " << missing;
        FSession = std::make_unique<DesktopSession>();
        FProgram = &FSession->Start(NothingProgram);
        FWindow = FSession->FindWindow(Caption);
        FSettled = SettledFrame();
    }

    void TearDown() override
    {
        if (HasFailure() && FProgram) std::cerr << "Nothing wrote:\n" << FProgram->Log() << "\n";
    }

    Rect Frame() const { return FSession->FrameRect(FWindow); }

    // The frame, or the failure that the program ended, which would otherwise show only as the
    // window having gone.
    Rect LiveFrame() const
    {
        if (const std::optional<ExitStatus> exit = FProgram->Exit()) {
            std::ostringstream message;
            message << "Nothing ended with " << *exit;
            throw DesktopError(message.str());
        }
        return Frame();
    }

    WindowState State() const { return FSession->State(FWindow); }

    // The frame once it has not changed for SettleTime.
    Rect SettledFrame() const { return FSession->SettledFrame(FWindow); }

    Rect AwaitFrame(const Rect& expected, std::string_view what) const
    {
        return Await([&] { return Frame(); }, [&](const Rect& frame) { return frame == expected; }, what);
    }

    WindowState AwaitState(const WindowState& expected, std::string_view what) const
    {
        return Await([&] { return State(); }, [&](const WindowState& state) { return state == expected; }, what);
    }

    // A point in the middle of the title bar, relative to the frame.
    Point TitleBar() const { return {FSettled.Width / 2, FSession->Extents(FWindow).Top / 2}; }

    std::unique_ptr<DesktopSession> FSession;
    ChildProcess* FProgram = nullptr;
    WindowId FWindow = 0;
    Rect FSettled;
};

TEST_F(NothingDesktop, OpensOneWindowCaptionedNewApplication)
{
    EXPECT_EQ(FSession->WindowNames(), std::vector<std::string>{std::string(Caption)});
    EXPECT_TRUE(FProgram->Running());
}

TEST_F(NothingDesktop, FrameIs496By335AndCentredOnTheDesktop)
{
    const Rect desktop = FSession->DesktopRect();
    ASSERT_EQ(desktop, (Rect{0, 0, DesktopSession::ScreenWidth, DesktopSession::ScreenHeight}));
    const int left = desktop.Left + (desktop.Width - FrameWidth) / 2;
    const int top = desktop.Top + (desktop.Height - FrameHeight) / 2;

    EXPECT_EQ(FSettled.Width, FrameWidth);
    EXPECT_EQ(FSettled.Height, FrameHeight);
    EXPECT_LE(std::abs(FSettled.Left - left), 1) << "frame: " << FSettled;
    EXPECT_LE(std::abs(FSettled.Top - top), 1) << "frame: " << FSettled;
}

// What the window manager offers for a window follows from the window's size limits and hints.
TEST_F(NothingDesktop, FrameOffersMoveResizeMinimizeMaximizeAndClose)
{
    const std::vector<std::string> allowed = FSession->AllowedActions(FWindow);
    for (const char* action : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MINIMIZE",
                               "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_CLOSE"})
        EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), action) != allowed.end())
            << action << " is not among the window's allowed actions: " << testing::PrintToString(allowed);
}

TEST_F(NothingDesktop, MinimizesAndRestoresInPlace)
{
    FSession->Minimize(FWindow);
    AwaitState({false, true}, "the window is minimized");
    FSession->Restore(FWindow);
    AwaitState({false, false}, "the window is shown again");
    AwaitFrame(FSettled, "the frame is back where it was");
}

TEST_F(NothingDesktop, MaximizesToTheWholeDesktopAndRestores)
{
    FSession->Maximize(FWindow);
    AwaitState({true, false}, "the window is maximized");
    AwaitFrame(FSession->DesktopRect(), "the frame fills the desktop");
    FSession->Restore(FWindow);
    AwaitState({false, false}, "the window is no longer maximized");
    AwaitFrame(FSettled, "the frame is back where it was");
}

// Making the frame larger or smaller by (dx, dy): by dragging its bottom-right corner as a user
// does, or by asking the window manager as a pager does.
struct Resizing {
    const char* Name;
    bool ByRequest;
    int DX;
    int DY;
};

void PrintTo(const Resizing& resizing, std::ostream* out)
{
    *out << resizing.Name << " (" << resizing.DX << ", " << resizing.DY << ")";
}

class NothingResize : public NothingDesktop, public testing::WithParamInterface<Resizing> {};

TEST_P(NothingResize, FrameTakesTheNewSizeAndKeepsItsTopLeft)
{
    const Resizing resizing = GetParam();
    if (resizing.ByRequest) {
        FSession->ResizeFrame(FWindow, FSettled.Width + resizing.DX, FSettled.Height + resizing.DY);
    } else {
        const Point corner{FSettled.Width - 2, FSettled.Height - 2};
        FSession->DragFrame(FWindow, corner, {corner.X + resizing.DX, corner.Y + resizing.DY});
    }
    AwaitFrame({FSettled.Left, FSettled.Top, FSettled.Width + resizing.DX, FSettled.Height + resizing.DY},
               "the frame has its new size");
}

INSTANTIATE_TEST_SUITE_P(Frame, NothingResize,
                         testing::Values(Resizing{"DraggedLarger", false, 120, 80},
                                         Resizing{"DraggedSmaller", false, -150, -100},
                                         Resizing{"RequestedLarger", true, 300, 200}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Something the window manager does to the window after the user has moved it; the window must
// stay where the user put it rather than be centred again.
class NothingMoved;
struct AfterMove {
    const char* Name;
    bool ByRequest;  // moved by asking the window manager rather than by dragging the title bar
    void (NothingMoved::*Then)();
};

void PrintTo(const AfterMove& after, std::ostream* out) { *out << after.Name; }

class NothingMoved : public NothingDesktop, public testing::WithParamInterface<AfterMove> {
public:
    void LeaveAlone() {}

    void MinimizeAndRestore()
    {
        FSession->Minimize(FWindow);
        AwaitState({false, true}, "the window is minimized");
        FSession->Restore(FWindow);
        AwaitState({false, false}, "the window is shown again");
    }

    void MaximizeAndRestore()
    {
        FSession->Maximize(FWindow);
        AwaitState({true, false}, "the window is maximized");
        FSession->Restore(FWindow);
        AwaitState({false, false}, "the window is no longer maximized");
    }
};

TEST_P(NothingMoved, StaysWhereTheUserPutIt)
{
    const Rect moved{FSettled.Left - 400, FSettled.Top - 300, FSettled.Width, FSettled.Height};
    if (GetParam().ByRequest) {
        FSession->MoveFrame(FWindow, moved.Left, moved.Top);
    } else {
        const Point grip = TitleBar();
        FSession->DragFrame(FWindow, grip, {grip.X - 400, grip.Y - 300});
    }
    AwaitFrame(moved, "the frame is where it was moved to");

    // The window manager animates the frame on the way back, passing where it ends on the way;
    // so the frame is taken once it keeps still, and then watched.
    (this->*GetParam().Then)();
    EXPECT_EQ(SettledFrame(), moved);
    Steady([&] { return Frame(); }, [&](const Rect& frame) { return frame == moved; },
           "the frame stays where it was moved to", WatchTime);
}

INSTANTIATE_TEST_SUITE_P(
    Window, NothingMoved,
    testing::Values(AfterMove{"Requested", true, &NothingMoved::LeaveAlone},
                    AfterMove{"DraggedThenMinimizedAndRestored", false, &NothingMoved::MinimizeAndRestore},
                    AfterMove{"DraggedThenMaximizedAndRestored", false, &NothingMoved::MaximizeAndRestore}),
    [](const auto& info) { return std::string(info.param.Name); });

// Input given to the window, which must change nothing in it or about it.
struct Input {
    const char* Name;
    std::function<void(const DesktopSession&, WindowId, const Rect& client)> Give;
};

void PrintTo(const Input& input, std::ostream* out) { *out << input.Name; }

class NothingInput : public NothingDesktop, public testing::WithParamInterface<Input> {};

// How much of two captures of the window differs, for a message that does not print them.
std::string Difference(const std::string& before, const std::string& after)
{
    if (before.size() != after.size())
        return "size changed from " + std::to_string(before.size()) + " to " + std::to_string(after.size()) + " bytes";
    const auto differing = std::inner_product(before.begin(), before.end(), after.begin(), std::size_t{0},
                                              std::plus<>(), std::not_equal_to<>());
    return std::to_string(differing) + " of " + std::to_string(before.size()) + " bytes differ";
}

TEST_P(NothingInput, ChangesNothing)
{
    const Rect client = FSession->ClientRect(FWindow);
    const std::string pixels = FSession->Capture(FWindow);

    GetParam().Give(*FSession, FWindow, client);
    Steady([&] { return LiveFrame(); }, [&](const Rect& frame) { return frame == FSettled; },
           "the program runs on with its frame unchanged", WatchTime);

    EXPECT_EQ(FSession->WindowName(FWindow), Caption);
    EXPECT_EQ(State(), (WindowState{false, false}));
    const std::string after = FSession->Capture(FWindow);
    EXPECT_TRUE(after == pixels) << "the window's content changed: " << Difference(pixels, after);
}

INSTANTIATE_TEST_SUITE_P(
    Window, NothingInput,
    testing::Values(Input{"Clicks",
                          [](const DesktopSession& session, WindowId window, const Rect& client) {
                              const Point corners[]{{2, 2}, {client.Width - 3, client.Height - 3}};
                              for (const Point at : corners) session.Click(window, at);
                              const Point middle{client.Width / 2, client.Height / 2};
                              for (const int button : {1, 2, 3}) session.Click(window, middle, button);
                              session.Click(window, middle, 1, 2);
                          }},
                    Input{"Typing",
                          [](const DesktopSession& session, WindowId window, const Rect&) {
                              session.Type(window, "Hello, world! 0123456789 ~`@#$%^&*()_+-=[]{};':\",./<>?");
                          }},
                    Input{"EditingAndControlKeys",
                          [](const DesktopSession& session, WindowId window, const Rect&) {
                              session.Key(window, {"Return", "Escape", "Tab",    "shift+Tab", "space", "BackSpace",
                                                   "Delete", "Insert", "Home",   "End",       "Prior", "Next",
                                                   "Up",     "Down",   "Left",   "Right",     "F1",    "F10",
                                                   "ctrl+a", "ctrl+c", "ctrl+v", "ctrl+z"});
                          }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NothingDesktop, ClosingEndsTheProgramWithStatusZero)
{
    FSession->Close(FWindow);
    EXPECT_EQ(FProgram->WaitForExit(), ExitStatus::Code(0));
    Await([&] { return FSession->Windows().size(); }, [](std::size_t count) { return count == 0; },
          "no window is left on the desktop");
}

}  // namespace
