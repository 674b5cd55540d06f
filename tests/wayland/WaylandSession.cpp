/*
 * Starts a headless weston for a test and runs programs on it. The constructor launches the
 * compositor and blocks until its socket file appears in the runtime directory, so programs given
 * to Start find it listening. Both build their child's variables through Environment, which keeps
 * the caller's environment but drops the settings of the surrounding desktop. MissingParts needs
 * no session and can be asked before one is made.
 */
#include "wayland/WaylandSession.h"

#include <QLibraryInfo>

#include <unistd.h>

#include <cstdlib>
#include <string_view>

extern char** environ;

namespace wayland {

namespace {

using desktop::DesktopError;

bool OnPath(const std::string& tool)
{
    const char* path = std::getenv("PATH");
    // With PATH unset the view is empty and the loop never runs, so the tool counts as not found.
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::filesystem::path directory(std::string(rest.substr(0, colon)));
        if (access((directory / tool).c_str(), X_OK) == 0) return true;
        // For "/usr/bin:/bin" the first pass takes "/usr/bin" and leaves "/bin"; the second finds
        // no colon, takes the whole rest and ends the loop.
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    }
    return false;
}

bool WaylandPlatformInstalled()
{
    const std::filesystem::path platforms = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms";
    return std::filesystem::exists(platforms / "libqwayland-generic.so");
}

}  // namespace

std::string MissingParts()
{
    std::string missing;
    if (!OnPath("weston")) missing += " weston";
    if (!WaylandPlatformInstalled()) missing += " the toolkit's Wayland platform (qt6-wayland)";
    // Each name was added with a space before it, so the first character goes. The empty case is
    // apart because substr(1) throws on an empty string.
    return missing.empty() ? "" : missing.substr(1);
}

// The session's folder is its runtime directory: only this user can enter it, as the protocol
// requires of XDG_RUNTIME_DIR.
WaylandSession::WaylandSession() : FSocket("quorvel-test-" + std::to_string(getpid()))
{
    const std::filesystem::path& runtime = FRuntimeDirectory.Path();
    FCompositor = std::make_unique<desktop::ChildProcess>(
        std::vector<std::string>{"weston", "--backend=headless-backend.so", "--socket=" + FSocket, "--no-config",
                                 "--idle-time=0"},
        Environment({}), runtime / "weston.log");
    // The wait also ends when the compositor exits, so that an early death is reported with its
    // log instead of running into the timeout.
    desktop::Await([&] { return std::filesystem::exists(runtime / FSocket) || !FCompositor->Running(); },
                   [](bool done) { return done; }, "the compositor listens on its socket", desktop::ProgramTimeout);
    if (!FCompositor->Running()) throw DesktopError("the compositor ended at once; it wrote:\n" + CompositorLog());
}

std::vector<std::string> WaylandSession::Environment(const std::vector<std::string>& variables) const
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable = *entry;
        // An entry without '=' gives npos, and the whole entry is then the name.
        const std::string_view name = variable.substr(0, variable.find('='));
        if (name == "LSAN_OPTIONS")
            // The graphics driver that the toolkit's Wayland platform loads is unloaded by the
            // time leaks are reported: only the full stack names the library that the
            // suppressions list. Their count would read as a warning on standard error.
            environment.push_back(std::string(variable) + ":fast_unwind_on_malloc=0:print_suppressions=0");
        else if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "XDG_RUNTIME_DIR" &&
                 name != "QT_QPA_PLATFORM")
            environment.emplace_back(variable);
    }
    // The inherited value was dropped above, so the list does not carry two entries from here, of
    // which getenv would commonly return the first.
    environment.push_back("XDG_RUNTIME_DIR=" + FRuntimeDirectory.Path().string());
    environment.insert(environment.end(), variables.begin(), variables.end());
    return environment;
}

desktop::ChildProcess& WaylandSession::Start(const std::filesystem::path& program,
                                             const std::vector<std::string>& variables)
{
    std::vector<std::string> all{"WAYLAND_DISPLAY=" + FSocket, "QT_QPA_PLATFORM=wayland", "WAYLAND_DEBUG=1"};
    all.insert(all.end(), variables.begin(), variables.end());
    // The count is taken before the program is added: starting "editor" twice gives editor-0.log
    // and editor-1.log, so neither overwrites the other.
    const auto log =
        FRuntimeDirectory.Path() / (program.filename().string() + "-" + std::to_string(FPrograms.size()) + ".log");
    FPrograms.push_back(
        std::make_unique<desktop::ChildProcess>(std::vector<std::string>{program.string()}, Environment(all), log));
    // The vector holds pointers, so this reference stays valid when later starts make it grow.
    return *FPrograms.back();
}

std::string WaylandSession::CompositorLog() const { return FCompositor ? FCompositor->Log() : ""; }

}  // namespace wayland
