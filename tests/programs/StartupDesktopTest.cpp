// Both programs started on a real desktop: with the options that the toolkit takes from a command
// line, each window keeps its own caption, size and place, and opens on the desktop that the
// environment names; asked for a platform that is not there, each says so in one line, although
// the display is fine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/desktop/DesktopSession.h"

using namespace desktop;

namespace {

struct Started {
    const char* Program;
    std::vector<std::string> Arguments;
};

// Gives the trace of a failing case its command line, such as "Nothing -platform offscreen".
void PrintTo(const Started& started, std::ostream* out)
{
    *out << started.Program;
    for (const std::string& argument : started.Arguments) *out << " " << argument;
}

struct Expected {
    std::string Caption;
    Rect Frame;
};

class StartedOnADesktop : public testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the bodies may use FSession without
        // a null check.
        if (const std::string missing = MissingTools(); !missing.empty())
            GTEST_SKIP() << "needs a real desktop, but these are not installed: " << missing;
        FSession = std::make_unique<DesktopSession>();
    }

    // The one window of the program, once the window manager shows it, or the failure that the
    // program ended first.
    WindowId AwaitWindow(ChildProcess& program) const
    {
        // The exit is looked at before the windows on each poll, so a program that dies at start
        // fails the test with its status and log instead of using up the timeout.
        Await(
            [&] {
                if (const std::optional<ExitStatus> exit = program.Exit()) {
                    std::ostringstream message;
                    message << program.Name() << " ended with " << *exit << ": " << program.Log();
                    throw DesktopError(message.str());
                }
                return FSession->Windows().size();
            },
            [](std::size_t count) { return count > 0; }, "the program's window is on the desktop", ProgramTimeout);
        return FSession->Windows().front();
    }

    // The place may be off by one pixel in either direction, as centring halves a difference that
    // can be odd; the size has to match exactly.
    static bool Near(const Rect& a, const Rect& b)
    {
        return std::abs(a.Left - b.Left) <= 1 && std::abs(a.Top - b.Top) <= 1 && a.Width == b.Width &&
               a.Height == b.Height;
    }

    std::unique_ptr<DesktopSession> FSession;
};

TEST_F(StartedOnADesktop, ToolkitOptionsLeaveEachWindowItsCaptionSizeAndPlace)
{
    const Rect desktop = FSession->DesktopRect();
    // Centred on the desktop: at 0,0 with 1280 by 801 pixels, the left is (1280 - 496) / 2 = 392
    // and the top (801 - 335) / 2 = 233.
    const Expected nothing{
        "New Application",
        {desktop.Left + (desktop.Width - 496) / 2, desktop.Top + (desktop.Height - 335) / 2, 496, 335}};
    const Expected quorvel{"Events Demo", desktop};
    // An option that took effect would show: a geometry of 200x100+10+10 differs from 496 by 335
    // in the centre, and with the offscreen platform or display :987 no window would reach this
    // session, so AwaitWindow would fail.
    const std::pair<Started, Expected> cases[] = {
        {{"Nothing", {"-qwindowtitle", "Hacked"}}, nothing},
        {{"Nothing", {"-qwindowgeometry", "200x100+10+10"}}, nothing},
        {{"Nothing", {"-geometry", "200x100+10+10", "-reverse", "-style", "windows"}}, nothing},
        {{"Nothing", {"-platform", "offscreen"}}, nothing},
        {{"Nothing", {"-display", ":987"}}, nothing},
        {{"Quorvel", {"-reverse", "-qwindowtitle", "Hacked"}}, quorvel},
    };
    for (const auto& [started, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(started));
        ChildProcess& program = FSession->Start(std::string(QUORVEL_BIN_DIR "/") + started.Program, started.Arguments);
        const WindowId window = AwaitWindow(program);
        // The whole list is compared, so a second window fails this as surely as a wrong caption.
        EXPECT_EQ(FSession->WindowNames(), std::vector<std::string>{expected.Caption});
        const Rect frame = FSession->SettledFrame(window);
        EXPECT_TRUE(Near(frame, expected.Frame)) << "frame " << frame << ", expected " << expected.Frame;

        // The next case shares this session and AwaitWindow takes the first window it finds, so
        // this program has to end and its window has to be gone before the loop goes on.
        FSession->Close(window);
        EXPECT_EQ(program.WaitForExit(), ExitStatus::Code(0)) << program.Log();
        Await([&] { return FSession->Windows().size(); }, [](std::size_t count) { return count == 0; },
              "no window is left on the desktop");
    }
}

TEST_F(StartedOnADesktop, AMissingPlatformIsNamedAsTheCauseAlthoughTheDisplayIsFine)
{
    for (const char* program : {"Nothing", "Quorvel"}) {
        SCOPED_TRACE(program);
        // DISPLAY names the running session, which leaves the platform's name as the only thing
        // wrong with this start.
        const CommandResult result = RunCommand(
            {std::string(QUORVEL_BIN_DIR "/") + program},
            EnvironmentWith({"DISPLAY=" + FSession->DisplayName(), "QT_QPA_PLATFORM=bogus"}), ProgramTimeout);
        EXPECT_EQ(result.Status, ExitStatus::Code(2));
        const std::string expected = std::string(program) +
                                     ": cannot start on the platform that QT_QPA_PLATFORM names (\"bogus\" is not "
                                     "installed); installed platform plugins: ";
        // Only the beginning is compared, because the list of plugins after it depends on the
        // installation; xcb is looked for separately.
        EXPECT_EQ(result.Err.substr(0, expected.size()), expected);
        EXPECT_NE(result.Err.find("xcb"), std::string::npos) << result.Err;
        // The first line break has to be the last character. Empty text would pass here, since
        // npos equals size() - 1, but the comparison of the beginning has already failed it.
        EXPECT_EQ(result.Err.find('\n'), result.Err.size() - 1) << "not one line: " << result.Err;
        EXPECT_EQ(FSession->Windows().size(), 0u);
    }
}

}  // namespace
