// The launcher that every test runs under: it passes the program's status on, gives it a session
// bus address that leads nowhere and a runtime directory of its own, and fails a program that
// leaves a process behind, also one that left the program's session as a daemon does, naming it
// and ending it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/desktop/Process.h"

using namespace desktop;

namespace {

const std::string Launcher = QUORVEL_BIN_DIR "/test_launcher";

CommandResult Launch(const std::string& script)
{
    return RunCommand({Launcher, "/bin/sh", "-c", script}, EnvironmentWith({}));
}

// Whether a process of this command line still runs anywhere.
bool Running(const std::string& commandLine)
{
    return RunCommand({"pgrep", "-f", "-x", commandLine}, EnvironmentWith({})).Status == ExitStatus::Code(0);
}

TEST(TestLauncher, PassesTheProgramsStatusOn)
{
    for (const auto& [script, status] : {std::pair{"exit 0", 0}, {"exit 3", 3}, {"kill -KILL $$", 128 + 9}}) {
        const CommandResult result = Launch(script);
        EXPECT_EQ(result.Status, ExitStatus::Code(status)) << script << ": " << result.Err;
    }
}

TEST(TestLauncher, GivesTheProgramASessionBusAddressThatLeadsNowhere)
{
    const CommandResult result = Launch("echo $DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(result.Out, "unix:path=/nonexistent/test-launcher/no-session-bus\n");
}

// Private, as the toolkit requires of it, and gone after the program with what it wrote there.
TEST(TestLauncher, GivesTheProgramARuntimeDirectoryOfItsOwnAndRemovesIt)
{
    const CommandResult result = Launch(
        "echo \"$XDG_RUNTIME_DIR\" && stat -c '%a %u' \"$XDG_RUNTIME_DIR\" && "
        "touch \"$XDG_RUNTIME_DIR/written\"");
    ASSERT_EQ(result.Status, ExitStatus::Code(0)) << result.Err;
    const std::string directory = result.Out.substr(0, result.Out.find('\n'));
    EXPECT_NE(directory, std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "");
    EXPECT_EQ(result.Out.substr(directory.size() + 1), "700 " + std::to_string(geteuid()) + "\n");
    EXPECT_FALSE(std::filesystem::exists(directory)) << directory;
}

struct Left {
    const char* Name;
    const char* Script;
    const char* CommandLine;  // of what it leaves behind

    friend void PrintTo(const Left& left, std::ostream* out) { *out << left.Name; }
};

class TestLauncherLeftovers : public testing::TestWithParam<Left> {};

TEST_P(TestLauncherLeftovers, FailTheTestNamedAndEnded)
{
    const CommandResult result = Launch(GetParam().Script);
    EXPECT_EQ(result.Status, ExitStatus::Code(1));
    EXPECT_NE(result.Err.find("left 1 process(es) running after it ended: sleep (pid "), std::string::npos)
        << result.Err;
    EXPECT_FALSE(Running(GetParam().CommandLine)) << "the launcher did not end what was left";
}

// In the program's session, and in a session of its own, as a daemon would be.
INSTANTIATE_TEST_SUITE_P(Process, TestLauncherLeftovers,
                         testing::Values(Left{"InTheSession", "sleep 31.5 &", "sleep 31.5"},
                                         Left{"InASessionOfItsOwn", "setsid sleep 32.5 &", "sleep 32.5"}),
                         [](const testing::TestParamInfo<Left>& info) { return std::string(info.param.Name); });

TEST(TestLauncher, WaitsForWhatIsAboutToEnd) { EXPECT_EQ(Launch("sleep 0.3 &").Status, ExitStatus::Code(0)); }

}  // namespace
