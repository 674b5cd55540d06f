// The desktops' shells show the installed programs by their names and icons: GNOME Shell takes
// each window, on Wayland and through XWayland, for its program's desktop entry, whose name its top
// bar shows and whose icon its dash shows; KWin shows it with the entry's theme icon in every size
// of the theme, in its title bar and task manager. Each shell runs headless in a private session,
// with the unpacked package on its data and command paths, as it is once installed; each says
// what it shows through its own interface (GNOME Shell's introspection on D-Bus, a KWin script).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/desktop/DesktopSession.h"
#include "support/wayland/GnomeShellSession.h"
#include "support/wayland/KWinSession.h"
#include "support/wayland/PrivateSession.h"

using namespace desktop;

namespace {

const std::filesystem::path Package = QUORVEL_PACKAGE_ROOT "/usr";

// As the package leaves the system: its desktop entries and icons on the data path, its commands
// on the command path (GNOME Shell passes over an entry whose command it cannot find).
std::vector<std::string> Installed()
{
    const char* path = std::getenv("PATH");
    return {"XDG_DATA_DIRS=" + (Package / "share").string() + ":/usr/local/share:/usr/share",
            "PATH=" + (Package / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")};
}

struct Shown {
    const char* Command;
    const char* Id;
    const char* Caption;
};
const Shown Programs[] = {{"quorvel", "org.quorvel.Quorvel", "Events Demo"},
                          {"quorvel-nothing", "org.quorvel.Nothing", "New Application"}};

std::vector<std::vector<std::string>> Rows(const std::string& text, char separator = '\t')
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, separator);) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// Each window as GNOME Shell shows it, a line each: title, application, client type, tab-separated;
// what went wrong while the shell does not answer yet.
std::string ShellWindows(wayland::GnomeShellSession& shell)
{
    ChildProcess& ask = shell.Start({QUORVEL_SOURCE_DIR "/tests/install/shell-windows.py"});
    const ExitStatus status = ask.WaitForExit();
    return status == ExitStatus::Code(0) ? ask.Log() : "shell-windows.py failed: " + ask.Log();
}

struct ShellCase {
    const char* Platform;  // the programs' platform: "wayland" or "xcb" (through XWayland)
};
void PrintTo(const ShellCase& shellCase, std::ostream* out) { *out << shellCase.Platform; }

class GnomeShellShows : public testing::TestWithParam<ShellCase> {};

// The shell takes the window for the program's entry ("<id>.desktop"), not for a window of its own
// ("window:N"): the top bar then names it by the entry's Name and the dash shows the entry's Icon.
TEST_P(GnomeShellShows, EachProgramAsItsDesktopEntry)
{
    const bool x11 = std::string(GetParam().Platform) == "xcb";
    if (const std::string missing = x11 ? wayland::MissingGnomeShellXWaylandParts() : wayland::MissingGnomeShellParts();
        !missing.empty())
        GTEST_SKIP() << "needs GNOME Shell, but these are not installed: " << missing;
    wayland::GnomeShellSession shell({.XWayland = x11, .InputMethod = "", .Variables = Installed()});
    const std::vector<std::string> variables =
        x11 ? std::vector<std::string>{"QT_QPA_PLATFORM=xcb"} : std::vector<std::string>{};
    for (const Shown& program : Programs) {
        SCOPED_TRACE(program.Command);
        ChildProcess& started = shell.Start({(Package / "bin" / program.Command).string()}, variables);
        const auto row = [&](const std::string& windows) {
            for (const auto& fields : Rows(windows))
                if (fields.size() == 3 && fields[0] == program.Caption) return fields;
            return std::vector<std::string>{};
        };
        const std::string windows =
            Await([&] { return ShellWindows(shell); }, [&](const std::string& text) { return !row(text).empty(); },
                  std::string(program.Caption) + " shows", ProgramTimeout);
        EXPECT_EQ(row(windows)[1], std::string(program.Id) + ".desktop") << started.Log() << shell.CompositorLog();
        EXPECT_EQ(row(windows)[2], x11 ? "1" : "0");
    }
}

INSTANTIATE_TEST_SUITE_P(, GnomeShellShows, testing::Values(ShellCase{"wayland"}, ShellCase{"xcb"}),
                         [](const auto& info) { return std::string(info.param.Platform); });

class KWinShows : public testing::TestWithParam<ShellCase> {};

// KWin shows each window with the theme icon that its desktop entry names, in every size that the
// package installs.
TEST_P(KWinShows, EachProgramWithItsThemeIconInEverySize)
{
    if (const std::string missing = wayland::MissingKWinParts() + wayland::MissingPrograms({"gdbus"}); !missing.empty())
        GTEST_SKIP() << "needs KWin, but these are not installed: " << missing;
    const bool x11 = std::string(GetParam().Platform) == "xcb";
    wayland::KWinSession kwin({.XWayland = x11, .Variables = Installed()});
    int scripts = 0;
    for (const Shown& program : Programs) {
        SCOPED_TRACE(program.Command);
        kwin.Start({(Package / "bin" / program.Command).string()},
                   x11 ? std::vector<std::string>{"QT_QPA_PLATFORM=xcb"} : std::vector<std::string>{});
        // A script loaded once for each look, each under a name of its own.
        const auto row = [&](const std::string& log) {
            std::vector<std::string> found;
            for (const auto& fields : Rows(log))
                if (fields.size() == 4 && fields[0].ends_with("WINDOW") && fields[1] == program.Caption) found = fields;
            return found;
        };
        const std::string log = Await(
            [&] {
                const std::string name = "windows" + std::to_string(++scripts);
                kwin.Start({"gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path", "/Scripting",
                            "--method", "org.kde.kwin.Scripting.loadScript",
                            QUORVEL_SOURCE_DIR "/tests/install/kwin-windows.js", name})
                    .WaitForExit();
                kwin.Start({"gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path", "/Scripting",
                            "--method", "org.kde.kwin.Scripting.start"})
                    .WaitForExit();
                return kwin.CompositorLog();
            },
            [&](const std::string& text) { return !row(text).empty(); }, std::string(program.Caption) + " shows",
            ProgramTimeout);
        const std::vector<std::string> shown = row(log);
        EXPECT_EQ(shown[2], program.Id);
        const std::string icon = shown[3];
        EXPECT_NE(icon.find("QIcon(\"" + std::string(program.Id) + "\""), std::string::npos) << icon;
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            EXPECT_NE(icon.find("QSize(" + std::to_string(side) + ", " + std::to_string(side) + ")"), std::string::npos)
                << side << " in " << icon;
    }
}

INSTANTIATE_TEST_SUITE_P(, KWinShows, testing::Values(ShellCase{"wayland"}, ShellCase{"xcb"}),
                         [](const auto& info) { return std::string(info.param.Platform); });

}  // namespace
