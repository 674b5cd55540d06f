// Each program's windows carry its application id where the desktops of X11 look for the desktop
// file they belong to: the class in WM_CLASS, _GTK_APPLICATION_ID and _KDE_NET_WM_DESKTOP_FILE.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/desktop/DesktopSession.h"

using namespace desktop;

namespace {

struct Program {
    const char* Name;
    const char* Caption;
    std::string AppId;
};

// GoogleTest finds this by argument-dependent lookup and prints the program's name for the
// parameter in its reports.
void PrintTo(const Program& program, std::ostream* out) { *out << program.Name; }

class ApplicationId : public testing::TestWithParam<Program> {};

TEST_P(ApplicationId, WindowNamesTheDesktopFileOfTheProgram)
{
    // GTEST_SKIP returns from the body, so no session is started where a tool is missing.
    if (const std::string missing = MissingTools(); !missing.empty())
        GTEST_SKIP() << "needs a real desktop, but these are not installed: " << missing;
    const Program program = GetParam();
    DesktopSession session;
    session.Start(std::filesystem::path(QUORVEL_BIN_DIR) / program.Name);
    const WindowId window = session.FindWindow(program.Caption);
    const std::vector<std::string> command{
        "xprop", "-id", HexId(window), "WM_CLASS", "_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"};
    const std::string output = session.Query(command);
    const std::string source = "xprop of " + HexId(window);
    // WM_CLASS holds two quoted strings, the instance and then the class, so the quotes and the
    // comma are part of the expected value: "Quorvel", "org.quorvel.Quorvel" for the first
    // program.
    EXPECT_EQ(xoutput::PropertyValue(output, "WM_CLASS", source),
              "\"" + std::string(program.Name) + "\", \"" + program.AppId + "\"");
    for (const char* property : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"}) {
        const std::optional<std::string> value = xoutput::PropertyValue(output, property, source);
        // An unset property comes back as an empty optional; the ASSERT ends the test before the
        // dereference below.
        ASSERT_TRUE(value) << property << " is not set: " << output;
        EXPECT_EQ(xoutput::QuotedText(*value, source), program.AppId) << property;
    }
}

// Name serves as the file name under the binary directory, the expected WM_CLASS instance and the
// test's suffix, so it has to be letters, digits or underscores, as GoogleTest demands of
// suffixes.
INSTANTIATE_TEST_SUITE_P(Programs, ApplicationId,
                         testing::Values(Program{"Quorvel", "Events Demo", "org.quorvel.Quorvel"},
                                         Program{"Nothing", "New Application", "org.quorvel.Nothing"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
