// A real run of the Quorvel program through a short use of everything it offers: clicks on each
// kind of control, typing, both menus, and File > Exit. Whatever the program writes fails the
// test: built with the sanitizers, that is any report of a memory error, undefined behaviour or a
// leak, which they make at exit.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "faults/QuietSanitizers.h"
#include "support/desktop/DesktopSession.h"

using namespace desktop;

namespace {

const std::filesystem::path QuorvelProgram = QUORVEL_BIN_DIR "/Quorvel";

TEST(QuorvelRun, AShortUseOfEverythingEndsWithStatusZeroAndNoReport)
{
    if (const std::string missing = MissingTools(); !missing.empty())
        GTEST_SKIP() << "needs a real desktop, but these are not installed: " << missing;
    QuietSuppressedLeaks();
    DesktopSession session;
    ChildProcess& program = session.Start(QuorvelProgram);
    const WindowId window = session.FindWindow("Events Demo");
    Await([&] { return session.State(window); }, [](const WindowState& state) { return state.Maximized; },
          "the events window is maximized");

    // Points in the panel below the menu bar: the text box, the button, the check box, a radio
    // button; then typing into the text box, and Tab through the controls.
    for (const Point at : {Point{300, 100}, Point{56, 60}, Point{50, 108}, Point{40, 148}, Point{300, 100}})
        session.Click(window, at);
    session.Type(window, "quorvel 123");
    session.Key(window, {"Tab", "Tab", "space", "Tab", "space"});
    session.Key(window, {"alt+m", "1"});
    session.Key(window, {"alt+m", "Down", "Return"});
    session.Key(window, {"alt+f", "Escape", "Escape"});
    session.Key(window, {"alt+f", "x"});

    EXPECT_EQ(program.WaitForExit(), ExitStatus::Code(0));
    EXPECT_EQ(program.Log(), "") << "the program reported something";
}

}  // namespace
