// Both programs natively on a headless sway: the compositor names each window by its title and
// application id, and Quorvel asks to be maximized before its first frame. The compositor tiles
// every window and grants no maximized state of its own, so the one window fills the output
// either way; what the program asked is read in its protocol log (WAYLAND_DEBUG=1).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/wayland/SwaySession.h"
#include "wayland/ProtocolLog.h"

namespace {

struct Program {
    const char* Name;
    std::string Title;
    std::string AppId;
    bool AsksMaximized;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.Name; }

class SwayWindow : public testing::TestWithParam<Program> {};

TEST_P(SwayWindow, HasItsTitleAndAppIdAndAsksMaximizedBeforeItsFirstFrameWhereItShould)
{
    if (const std::string missing = wayland::MissingSwayParts(); !missing.empty())
        FAIL() << "the Wayland tests need a headless sway and its tools, but these are not installed: " << missing;
    wayland::SwaySession session;
    desktop::ChildProcess& program =
        session.Start({std::string(QUORVEL_BIN_DIR "/") + GetParam().Name}, {"WAYLAND_DEBUG=1"});
    const wayland::View view = session.FindView(GetParam().Title);
    EXPECT_EQ(view.AppId, GetParam().AppId);
    EXPECT_EQ(view.Shell, "xdg_shell");
    EXPECT_EQ(view.Rect, (desktop::Rect{0, 0, session.Width(), session.Height()}));

    const wayland::ProtocolLog log =
        desktop::Await([&] { return wayland::ReadProtocolLog(program.Log()); },
                       [](const wayland::ProtocolLog& read) {
                           return wayland::FirstIndex(read, "xdg_surface", "ack_configure") < read.Messages.size();
                       },
                       "the program takes its first configure");
    const std::size_t maximize = wayland::FirstIndex(log, "xdg_toplevel", "set_maximized");
    if (GetParam().AsksMaximized) {
        EXPECT_LT(maximize, wayland::FirstIndex(log, "xdg_surface", "ack_configure"))
            << "not asked to be maximized before the first frame";
    } else {
        EXPECT_EQ(maximize, log.Messages.size()) << "asked to be maximized";
    }
}

INSTANTIATE_TEST_SUITE_P(Sway, SwayWindow,
                         testing::Values(Program{"Quorvel", "Events Demo", "org.quorvel.Quorvel", true},
                                         Program{"Nothing", "New Application", "org.quorvel.Nothing", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
