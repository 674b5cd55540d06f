/*
 * Sets up a directory tree and an environment for one compositor session, then starts the bus and
 * programs in it. FEnvironment is the shared state: the constructor builds it, and StartBus and
 * AwaitWaylandSocket append an address once the socket behind it exists. A child gets the
 * environment as it stands at its start, so the bus comes first, then the compositor, then the
 * programs. The free functions check for installed programs, replace variables and write files.
 */
#include "support/wayland/PrivateSession.h"

#include <sys/stat.h>

#include <fstream>

namespace wayland {

using desktop::DesktopError;

void WriteTextFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << text;
    // A failed open or write leaves the stream in its failed state, so this one check after
    // flushing covers both.
    if (!out.flush()) throw DesktopError("cannot write " + file.string());
}

std::string MissingPrograms(const std::vector<std::string>& programs)
{
    std::string missing;
    for (const std::string& program : programs)
        if (desktop::FindExecutable(program).empty()) missing += (missing.empty() ? "" : " ") + program;
    return missing;
}

std::vector<std::string> WithVariables(std::vector<std::string> environment, const std::vector<std::string>& variables)
{
    for (const std::string& variable : variables) {
        // The name keeps its '=', so "HOME=/x" replaces "HOME=/y" but leaves "HOMEPAGE=z" alone.
        // Every variable must contain one: without it npos + 1 wraps to 0, and the empty name
        // matches the whole environment.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(environment, [&](const std::string& old) { return old.starts_with(name); });
        // Added after the erasure, so if a name is given twice the later value wins.
        environment.push_back(variable);
    }
    return environment;
}

PrivateSession::PrivateSession(const std::string& compositor, const std::vector<std::string>& variables)
    : FFolder(compositor + "-session")
{
    FRuntime = Directory() / "runtime";
    std::filesystem::create_directories(FRuntime);
    std::filesystem::create_directories(ConfigHome());
    // The protocol asks for a runtime directory that only its user can enter.
    if (chmod(FRuntime.c_str(), 0700) != 0) throw DesktopError("cannot make " + FRuntime.string() + " private");
    std::vector<std::string> overrides{"XDG_RUNTIME_DIR=" + FRuntime.string(),
                                       "HOME=" + (Directory() / "home").string(),
                                       "XDG_CONFIG_HOME=" + ConfigHome().string(),
                                       "XDG_CACHE_HOME=" + (Directory() / "home" / ".cache").string(),
                                       "XDG_DATA_HOME=" + (Directory() / "home" / ".local" / "share").string(),
                                       "QT_QPA_PLATFORM=wayland"};
    overrides.insert(overrides.end(), variables.begin(), variables.end());
    FEnvironment = desktop::EnvironmentWith(overrides);
    // Nothing of the desktop the tests were started from may leak in.
    std::erase_if(FEnvironment, [](const std::string& variable) {
        // Runs after the overrides are merged, so these names are absent whatever the source. The
        // values appended later are then the first of their name, the one a program reads.
        return variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
               variable.starts_with("SWAYSOCK=") || variable.starts_with("XAUTHORITY=") ||
               variable.starts_with("DBUS_SESSION_BUS_ADDRESS=");
    });
}

void PrivateSession::StartBus()
{
    const std::filesystem::path socket = FRuntime / "bus";
    FBus = std::make_unique<desktop::ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=unix:path=" + socket.string()},
        FEnvironment, Directory() / "bus.log");
    // Also ends when the daemon dies, so that a bus that cannot start is reported with its log at
    // once instead of after the timeout. The check below tells the two outcomes apart.
    desktop::Await([&] { return std::filesystem::exists(socket) || !FBus->Running(); }, [](bool done) { return done; },
                   "the session bus listens", desktop::ProgramTimeout);
    if (!FBus->Running()) throw DesktopError("the session bus ended at once; it wrote:\n" + FBus->Log());
    FEnvironment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket.string());
}

void PrivateSession::AwaitWaylandSocket(desktop::ChildProcess& compositor, const std::string& log)
{
    // The runtime directory is new and belongs to this session, so the first socket name is
    // expected to be free.
    const std::filesystem::path socket = FRuntime / "wayland-0";
    desktop::Await([&] { return std::filesystem::exists(socket) || !compositor.Running(); },
                   [](bool done) { return done; }, "the compositor listens on " + socket.string(),
                   desktop::ProgramTimeout);
    if (!compositor.Running()) throw DesktopError("the compositor ended at once; it wrote:\n" + log);
    // A bare name is enough, as Wayland clients look it up in XDG_RUNTIME_DIR.
    FEnvironment.push_back("WAYLAND_DISPLAY=wayland-0");
}

desktop::ChildProcess& PrivateSession::Start(const std::vector<std::string>& argv,
                                             const std::vector<std::string>& variables)
{
    // A copy, so the variables given hold for this program only.
    std::vector<std::string> environment = WithVariables(FEnvironment, variables);
    // The count keeps logs of repeated programs apart: "/opt/editor" started third writes to
    // editor-2.log. An empty argv throws from at().
    const auto log = Directory() / (std::filesystem::path(argv.at(0)).filename().string() + "-" +
                                    std::to_string(FPrograms.size()) + ".log");
    // Held by pointer, so the reference returned stays valid as the vector grows, until
    // StopPrograms clears it.
    FPrograms.push_back(std::make_unique<desktop::ChildProcess>(argv, environment, log));
    return *FPrograms.back();
}

}  // namespace wayland
