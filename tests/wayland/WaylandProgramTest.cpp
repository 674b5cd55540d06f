// Both programs run natively on a Wayland compositor, weston with its headless backend, and are
// read through the protocol log that the client library writes (WAYLAND_DEBUG=1): the toplevel's
// app id and title, Quorvel maximized from its first frame, Nothing at its size, and no line on
// standard error other than the protocol log. Where the window stands is the compositor's to say
// on Wayland, so nothing here looks at positions.
//
// A headless compositor takes no input that a test could inject, and weston offers no way for one
// client to close another's window; so the events log is not driven here (the X11 desktop tests
// drive it), and the programs are asked to end with SIGTERM, which closes the window as its close
// button does.

#include <gtest/gtest.h>
#include <signal.h>

#include <iostream>
#include <memory>
#include <string>

#include "wayland/ProtocolLog.h"
#include "wayland/WaylandSession.h"

using namespace wayland;
using desktop::ExitStatus;

namespace {

const std::filesystem::path QuorvelProgram = QUORVEL_BIN_DIR "/Quorvel";
const std::filesystem::path NothingProgram = QUORVEL_BIN_DIR "/Nothing";

struct Program {
    const char* Name;
    std::filesystem::path Path;
    std::string AppId;
    std::string Title;
    std::vector<std::string> Variables;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.Name; }

class WaylandProgram : public testing::TestWithParam<Program> {
protected:
    void SetUp() override
    {
        if (const std::string missing = MissingParts(); !missing.empty())
            GTEST_SKIP() << "needs a Wayland compositor, but these are not installed: " << missing;
        FSession = std::make_unique<WaylandSession>();
        FProgram = &FSession->Start(GetParam().Path, GetParam().Variables);
        FLog = AwaitFirstFrame();
    }

    void TearDown() override
    {
        if (HasFailure() && FProgram)
            std::cerr << GetParam().Name << " wrote:\n"
                      << FProgram->Log() << "\nThe compositor wrote:\n"
                      << FSession->CompositorLog() << "\n";
    }

    // The log once the program has taken the compositor's first configure of its toplevel and
    // set its window's geometry for it: what its first frame shows.
    ProtocolLog AwaitFirstFrame() const
    {
        return desktop::Await([&] { return ReadProtocolLog(FProgram->Log()); },
                              [&](const ProtocolLog& log) {
                                  return !FProgram->Running() ||
                                         FirstIndex(log, "xdg_surface", "set_window_geometry") < log.Messages.size();
                              },
                              "the program sets the geometry of its first frame", desktop::ProgramTimeout);
    }

    // The first configure that the compositor sent the toplevel, and the window geometry that
    // the program set in answer.
    Size Configured() const { return LeadingSize(FirstArguments(FLog, "xdg_toplevel", "configure").value()); }
    Size WindowGeometry() const
    {
        return TrailingSize(FirstArguments(FLog, "xdg_surface", "set_window_geometry").value());
    }

    std::unique_ptr<WaylandSession> FSession;
    desktop::ChildProcess* FProgram = nullptr;
    ProtocolLog FLog;
};

TEST_P(WaylandProgram, NamesItsToplevelWithItsAppIdAndCaption)
{
    ASSERT_TRUE(FProgram->Running());
    EXPECT_EQ(FirstArguments(FLog, "xdg_toplevel", "set_app_id"), "\"" + GetParam().AppId + "\"");
    EXPECT_EQ(FirstArguments(FLog, "xdg_toplevel", "set_title"), "\"" + GetParam().Title + "\"");
}

TEST_P(WaylandProgram, ClosesItsWindowOnSigtermAndWritesNothingButTheProtocolLog)
{
    ASSERT_TRUE(FProgram->Running());
    ASSERT_EQ(kill(FProgram->Pid(), SIGTERM), 0);
    EXPECT_EQ(FProgram->WaitForExit(), ExitStatus::Code(128 + SIGTERM));
    const ProtocolLog log = ReadProtocolLog(FProgram->Log());
    EXPECT_EQ(log.OtherLines, std::vector<std::string>{}) << "a warning or an error on standard error";
    EXPECT_LT(FirstIndex(log, "xdg_toplevel", "destroy"), log.Messages.size()) << "the window was not closed";
}

INSTANTIATE_TEST_SUITE_P(Wayland, WaylandProgram,
                         testing::Values(Program{"Quorvel", QuorvelProgram, "org.quorvel.Quorvel", "Events Demo", {}},
                                         Program{
                                             "Nothing", NothingProgram, "org.quorvel.Nothing", "New Application", {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Quorvel asks to be maximized before its surface is first committed, so that the compositor's
// first configure is the maximized one and the first frame fills it.
class WaylandQuorvel : public WaylandProgram {};

TEST_P(WaylandQuorvel, FirstFrameIsMaximized)
{
    const std::size_t maximize = FirstIndex(FLog, "xdg_toplevel", "set_maximized");
    ASSERT_LT(maximize, FLog.Messages.size()) << "Quorvel never asked to be maximized";
    EXPECT_LT(maximize, FirstIndex(FLog, "xdg_surface", "ack_configure"));
    const Size configured = Configured();
    EXPECT_GT(configured.Width, 537) << "the compositor's configure is no maximized size";
    EXPECT_GT(configured.Height, 342) << "the compositor's configure is no maximized size";
    EXPECT_EQ(WindowGeometry(), configured);
}

INSTANTIATE_TEST_SUITE_P(Wayland, WaylandQuorvel,
                         testing::Values(Program{"Quorvel", QuorvelProgram, "org.quorvel.Quorvel", "Events Demo", {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Nothing's window is 496 x 335 without decorations: the toolkit draws none here, as under a
// compositor that draws them itself.
class WaylandNothing : public WaylandProgram {};

TEST_P(WaylandNothing, FirstFrameIs496By335AndNotMaximized)
{
    EXPECT_EQ(FirstIndex(FLog, "xdg_toplevel", "set_maximized"), FLog.Messages.size());
    EXPECT_EQ(WindowGeometry(), (Size{496, 335}));
}

INSTANTIATE_TEST_SUITE_P(Wayland, WaylandNothing,
                         testing::Values(Program{"Nothing",
                                                 NothingProgram,
                                                 "org.quorvel.Nothing",
                                                 "New Application",
                                                 {"QT_WAYLAND_DISABLE_WINDOWDECORATION=1"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
