#include "support/desktop/InputMethodDaemon.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <thread>

#include "support/desktop/MessageText.h"
#include "support/desktop/Waits.h"

namespace desktop {

namespace {

// fcitx5's profile: one group with the keyboard and pinyin, pinyin taking the keys; no hot key
// switches between them (Shift alone would, by default), and every window starts with pinyin.
constexpr std::string_view FcitxProfile = R"([Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
)";
constexpr std::string_view FcitxConfig = R"([Hotkey]
TriggerKeys=
AltTriggerKeys=
EnumerateForwardKeys=
EnumerateBackwardKeys=
ActivateKeys=
DeactivateKeys=

[Behavior]
ActiveByDefault=True
ShareInputState=All
ShowInputMethodInformation=False
)";

// What the daemon answers `ibus engine` before any engine is set; the tool says that it has no
// engine also where it reached no daemon.
constexpr std::string_view NoEngineYet = "No global engine";

// The value of the variable NAME in the environment, or "" where it has none.
std::string VariableOf(const std::vector<std::string>& environment, std::string_view name)
{
    const std::string prefix = std::string(name) + "=";
    for (const std::string& variable : environment)
        if (variable.starts_with(prefix)) return variable.substr(prefix.size());
    return "";
}

// Written as whoever owns the folder it is written in: the daemon may run as another user than
// the tests, and reads and writes its configuration as that user.
void WriteFile(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::path existing = file.parent_path();
    while (!std::filesystem::exists(existing)) existing = existing.parent_path();
    struct stat owner {};
    if (stat(existing.c_str(), &owner) != 0) throw DesktopError("cannot read the owner of " + existing.string());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << text;
    if (!out.flush()) throw DesktopError("cannot write " + file.string());
    for (std::filesystem::path made = file; made != existing; made = made.parent_path())
        if (chown(made.c_str(), owner.st_uid, owner.st_gid) != 0)
            throw DesktopError("cannot give " + made.string() + " to the owner of " + existing.string());
}

}  // namespace

std::ostream& operator<<(std::ostream& out, InputMethod method)
{
    switch (method) {
    case InputMethod::None: return out << "no input method";
    case InputMethod::IBus: return out << "ibus";
    case InputMethod::Fcitx5: return out << "fcitx5";
    }
    return out;
}

std::string MissingInputMethodTools(InputMethod method)
{
    std::vector<std::string> tools{"dbus-daemon"};
    if (method == InputMethod::IBus) tools.insert(tools.end(), {"ibus-daemon", "ibus"});
    if (method == InputMethod::Fcitx5) tools.insert(tools.end(), {"fcitx5", "fcitx5-remote"});
    std::vector<std::string> missing;
    for (const std::string& tool : tools)
        if (FindExecutable(tool).empty()) missing.push_back(tool);
    return Joined(missing);
}

InputMethodDaemon::InputMethodDaemon(InputMethod method, const InputMethodHost& host) : FMethod(method), FHost(host)
{
    FProgramVariables = {"QT_IM_MODULE=" + std::string(method == InputMethod::IBus ? "ibus" : "fcitx")};
    if (host.SessionBusAndHome) {
        FProgramVariables.push_back("DBUS_SESSION_BUS_ADDRESS=" +
                                    VariableOf(host.Environment, "DBUS_SESSION_BUS_ADDRESS"));
    } else {
        const std::filesystem::path home = host.Directory / "home";
        std::filesystem::create_directories(home);
        FProgramVariables.insert(
            FProgramVariables.end(),
            {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
             "XDG_DATA_HOME=" + (home / ".local/share").string(), "XDG_CACHE_HOME=" + (home / ".cache").string()});
    }
    FEnvironment = EnvironmentWith(host.Environment, FProgramVariables);
    // No accessibility bus for the daemon's own helpers.
    FEnvironment = EnvironmentWith(FEnvironment, {"NO_AT_BRIDGE=1", "GTK_A11Y=none"});
    if (!host.SessionBusAndHome) StartBus(host.Directory);
    try {
        StartDaemon(host.Directory);
        AwaitDaemon();
    } catch (...) {
        FDaemon.reset();
        FBus.reset();
        throw;
    }
}

InputMethodDaemon::~InputMethodDaemon()
{
    if (FPaused) Resume();
    FDaemon.reset();
    FBus.reset();
}

void InputMethodDaemon::StartBus(const std::filesystem::path& directory)
{
    const std::string address = "unix:path=" + (directory / "input-method-bus").string();
    FBus = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address},
        FEnvironment, directory / "dbus-daemon.log");
    const auto deadline = Clock::now() + ProgramTimeout;
    while (!std::filesystem::exists(directory / "input-method-bus")) {
        if (!FBus->Running() || Clock::now() >= deadline)
            throw DesktopError("the input method's session bus did not start; it wrote:\n" + FBus->Log());
        std::this_thread::sleep_for(PollInterval);
    }
    FProgramVariables.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    FEnvironment = EnvironmentWith(FEnvironment, {"DBUS_SESSION_BUS_ADDRESS=" + address});
}

void InputMethodDaemon::StartDaemon(const std::filesystem::path& directory)
{
    std::vector<std::string> argv;
    if (FMethod == InputMethod::IBus) {
        // The X input method protocol only where there is an X server to serve it on.
        argv = {"ibus-daemon", "--panel=disable"};
        if (!VariableOf(FEnvironment, "DISPLAY").empty()) argv.emplace_back("--xim");
    } else {
        std::filesystem::path configHome = VariableOf(FEnvironment, "XDG_CONFIG_HOME");
        if (configHome.empty()) configHome = std::filesystem::path(VariableOf(FEnvironment, "HOME")) / ".config";
        WriteFile(configHome / "fcitx5" / "profile", FcitxProfile);
        WriteFile(configHome / "fcitx5" / "config", FcitxConfig);
        // The toolkit's module talks to it over the bus; its Wayland front ends would take the
        // compositor's keyboard instead. On a compositor, neither its X front ends (on the
        // compositor's X server, they keep the program's keys from it) nor what shows or asks
        // outside the program: its panel, notifications, the clipboard and the network's pinyin.
        std::string disabled = "wayland,waylandim,ibusfrontend,fcitx4frontend,notificationitem,kimpanel";
        if (FHost.SessionBusAndHome) disabled += ",xcb,xim,classicui,notifications,clipboard,cloudpinyin";
        argv = {"fcitx5", "--disable=" + disabled};
    }
    FDaemon = std::make_unique<ChildProcess>(FHost.AsUser(argv), FEnvironment, directory / (argv[0] + ".log"));
}

CommandResult InputMethodDaemon::Run(const std::vector<std::string>& argv) const
{
    return RunCommand(FHost.AsUser(argv), FEnvironment);
}

// Ready once its tool reaches it over the bus.
void InputMethodDaemon::AwaitDaemon() const
{
    const std::vector<std::string> probe = FMethod == InputMethod::IBus ? std::vector<std::string>{"ibus", "engine"}
                                                                        : std::vector<std::string>{"fcitx5-remote"};
    const auto deadline = Clock::now() + ProgramTimeout;
    for (;;) {
        if (!FDaemon->Running())
            throw DesktopError(FDaemon->Name() + " ended at once with " + Text(*FDaemon->Exit()) + "; it wrote:\n" +
                               FDaemon->Log());
        const CommandResult result = Run(probe);
        if (result.Status == ExitStatus::Code(0) || (result.Out + result.Err).find(NoEngineYet) != std::string::npos)
            return;
        if (Clock::now() >= deadline)
            throw DesktopError(FDaemon->Name() + " did not answer `" + Joined(probe) + "` within " +
                               Milliseconds(ProgramTimeout) + "; it wrote:\n" + FDaemon->Log());
        std::this_thread::sleep_for(PollInterval);
    }
}

void InputMethodDaemon::SelectEngine(std::string_view name) const
{
    const std::string engine(name);
    const auto current = [&] {
        if (FMethod == InputMethod::IBus) return Run({"ibus", "engine"}).Out;
        return Run({"fcitx5-remote", "-n"}).Out;
    };
    // ibus may refuse the first request while it still loads its engines.
    Await(
        [&] {
            if (FMethod == InputMethod::IBus) Run({"ibus", "engine", engine});
            else Run({"fcitx5-remote", "-s", engine});
            return current();
        },
        [&](const std::string& seen) { return seen == engine + "\n"; }, "the input method's engine is " + engine);
}

void InputMethodDaemon::Pause()
{
    // The whole process group: the daemon may run under a wrapper that starts it as the user.
    if (kill(-FDaemon->Pid(), SIGSTOP) != 0) throw DesktopError("the input method could not be stopped");
    FPaused = true;
}

void InputMethodDaemon::Resume()
{
    kill(-FDaemon->Pid(), SIGCONT);
    FPaused = false;
}

}  // namespace desktop
