#include "support/wayland/GnomeShellSession.h"

#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

namespace wayland {

namespace {

using desktop::DesktopError;

std::vector<std::string> ShellVariables(std::vector<std::string> variables)
{
    // gnome-shell draws no title bars, as mutter draws none.
    variables.insert(variables.begin(), {"GSETTINGS_BACKEND=keyfile", "QT_WAYLAND_DISABLE_WINDOWDECORATION=1"});
    return variables;
}

constexpr desktop::Duration InputMethodStopGrace{2000};

// Whether the process has ended: gone, or a zombie that its parent (not this process) has yet to
// reap.
bool Ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t state = line.rfind(')');
    return state == std::string::npos || line.substr(state + 2, 1) == "Z";
}

}  // namespace

std::string MissingGnomeShellParts()
{
    const std::string missing = MissingPrograms({"gnome-shell", "dbus-daemon", "gsettings", "gdbus", "ibus"}),
                      input = MissingMutterInputParts();
    return missing.empty() || input.empty() ? missing + input : missing + " " + input;
}

std::string MissingGnomeShellXWaylandParts() { return MissingXWaylandParts(MissingGnomeShellParts()); }

GnomeShellSession::GnomeShellSession(GnomeShellOptions options)
    : FOptions(std::move(options)),
      FXServer("gnome-shell", FOptions.XWayland),
      FSession("gnome-shell", ShellVariables(FOptions.Variables))
{
    try {
        WriteSettings();
        FSession.StartBus();
        StartSystemBus();
        const std::vector<std::string> command =
            FXServer.CompositorCommand({"gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                                        std::to_string(Width()) + "x" + std::to_string(Height())});
        FShell = std::make_unique<desktop::ChildProcess>(command, NoteInputMethod(),
                                                         FSession.Directory() / "gnome-shell.log");
        FSession.AwaitWaylandSocket(*FShell, FShell->Log());
        FXServer.AwaitServer(*FShell, FSession);
        LeaveOverview();
        if (!FOptions.InputMethod.empty()) AwaitInputMethod();
        FInput = std::make_unique<MutterRemoteInput>(FSession);
    } catch (const DesktopError& error) {
        const std::string log = CompositorLog();
        Close();
        throw DesktopError(std::string(error.what()) + "\ngnome-shell wrote:\n" + log);
    } catch (...) {
        Close();
        throw;
    }
}

GnomeShellSession::~GnomeShellSession() { Close(); }

void GnomeShellSession::Close()
{
    FSession.StopPrograms();
    FInput.reset();
    FShell.reset();
    StopInputMethod();
    FSystemBus.reset();
}

// The shell always starts ibus, which makes a process group of its own, so that it outlives the
// shell's. The shell finds it on its command path: there a script of the session's notes its
// process before it becomes ibus. The shell's environment, with the script's folder first.
std::vector<std::string> GnomeShellSession::NoteInputMethod() const
{
    const auto folder = FSession.Directory() / "bin";
    const auto script = folder / "ibus-daemon";
    WriteTextFile(script, "#!/bin/sh\necho $$ > '" + (FSession.Directory() / "ibus-daemon.pid").string() + "'\nexec '" +
                              desktop::FindExecutable("ibus-daemon").string() + "' \"$@\"\n");
    if (chmod(script.c_str(), 0700) != 0) throw DesktopError("cannot make " + script.string() + " a program");
    std::string path = "PATH=" + folder.string();
    for (const std::string& variable : FSession.Environment())
        if (variable.starts_with("PATH=")) path += ":" + variable.substr(5);
    return WithVariables(FSession.Environment(), {path});
}

// Ends the ibus that the shell started, and whatever ibus started, once the shell has gone.
void GnomeShellSession::StopInputMethod() const
{
    std::ifstream noted(FSession.Directory() / "ibus-daemon.pid");
    pid_t pid = 0;
    if (!(noted >> pid) || pid <= 0) return;
    kill(-pid, SIGTERM);
    const auto deadline = desktop::Clock::now() + InputMethodStopGrace;
    while (!Ended(pid) && desktop::Clock::now() < deadline) std::this_thread::sleep_for(desktop::PollInterval);
    kill(-pid, SIGKILL);
}

// The shell types with the first of its input sources that the list of those used last
// (mru-sources) names; gsettings checks each value against the shell's schemas. Under an ibus
// engine the layout stays that of the sources' keyboard layout: the US one, whose keys the
// engines' tables are written for.
void GnomeShellSession::WriteSettings() const
{
    const std::string engine = FOptions.InputMethod.empty() ? "" : "('ibus', '" + FOptions.InputMethod + "')";
    const std::string sources = engine.empty() ? "('xkb', 'de')" : "('xkb', 'us'), " + engine;
    const std::string used = engine.empty() ? sources : engine + ", ('xkb', 'us')";
    const std::vector<std::vector<std::string>> settings{
        {"org.gnome.desktop.input-sources", "sources", "[" + sources + "]"},
        {"org.gnome.desktop.input-sources", "mru-sources", "[" + used + "]"},
        {"org.gnome.desktop.input-sources", "xkb-options", "['compose:rwin']"},
        // Without animations the overview goes at once, and nothing moves under a click.
        {"org.gnome.desktop.interface", "enable-animations", "false"},
        // A click starts from the output's top left corner, which would open the overview.
        {"org.gnome.desktop.interface", "enable-hot-corners", "false"}};
    for (const auto& setting : settings) {
        std::vector<std::string> command{"gsettings", "set"};
        command.insert(command.end(), setting.begin(), setting.end());
        const desktop::CommandResult result = desktop::RunCommand(command, FSession.Environment());
        if (result.Status != desktop::ExitStatus::Code(0))
            throw DesktopError("gsettings cannot set " + setting[0] + " " + setting[1] + " to " + setting[2] + ": " +
                               result.Err);
    }
}

void GnomeShellSession::StartSystemBus()
{
    const std::filesystem::path socket = FSession.Runtime() / "system-bus";
    FSystemBus = std::make_unique<desktop::ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=unix:path=" + socket.string()},
        FSession.Environment(), FSession.Directory() / "system-bus.log");
    desktop::Await([&] { return std::filesystem::exists(socket) || !FSystemBus->Running(); },
                   [](bool done) { return done; }, "the system bus listens", desktop::ProgramTimeout);
    if (!FSystemBus->Running()) throw DesktopError("the system bus ended at once; it wrote:\n" + FSystemBus->Log());
    FSession.AddVariable("DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + socket.string());
}

// A call on the shell's object, and its answer or what went wrong.
std::string GnomeShellSession::Shell(const std::vector<std::string>& call) const
{
    std::vector<std::string> command{"gdbus",           "call",          "--session",        "--dest",
                                     "org.gnome.Shell", "--object-path", "/org/gnome/Shell", "--method"};
    command.insert(command.end(), call.begin(), call.end());
    const desktop::CommandResult result = desktop::RunCommand(command, FSession.Environment());
    return result.Out + result.Err;
}

// The shell shows the overview once it has started; it is left as soon as it is up, so that it is
// not shown again under the programs.
void GnomeShellSession::LeaveOverview() const
{
    const std::vector<std::string> get{"org.freedesktop.DBus.Properties.Get", "org.gnome.Shell", "OverviewActive"};
    desktop::Await([&] { return Shell(get); },
                   [](const std::string& answer) { return answer.find("<true>") != std::string::npos; },
                   "the shell shows the overview", desktop::ProgramTimeout);
    Shell({"org.freedesktop.DBus.Properties.Set", "org.gnome.Shell", "OverviewActive", "<false>"});
    desktop::Await([&] { return Shell(get); },
                   [](const std::string& answer) { return answer.find("<false>") != std::string::npos; },
                   "the shell leaves the overview", desktop::ProgramTimeout);
}

// The shell starts ibus once it is up and then gives it the engine: programs that start before
// ibus runs would type past it until their input method module finds it.
void GnomeShellSession::AwaitInputMethod() const
{
    desktop::Await(
        [&] {
            const desktop::CommandResult result =
                desktop::RunCommand(FXServer.Inside({"ibus", "engine"}), FSession.Environment());
            return result.Out + result.Err;
        },
        [&](const std::string& engine) { return engine == FOptions.InputMethod + "\n"; },
        "the shell's ibus types with " + FOptions.InputMethod, desktop::ProgramTimeout);
}

desktop::ChildProcess& GnomeShellSession::Start(const std::vector<std::string>& argv,
                                                const std::vector<std::string>& variables)
{
    return FSession.Start(FXServer.Inside(argv), variables);
}

std::string GnomeShellSession::XTool(const std::vector<std::string>& argv) const
{
    return desktop::RunCommand(FXServer.Inside(argv), FSession.Environment(), desktop::ProgramTimeout).Out;
}

void GnomeShellSession::RealKeys(const std::vector<std::string>& steps) { FInput->RealKeys(steps); }

void GnomeShellSession::Click(int x, int y, int button) { FInput->Click(x, y, button); }

std::optional<std::string> GnomeShellSession::Clipboard() { return FInput->Clipboard(); }

std::string GnomeShellSession::CompositorLog() const
{
    return (FShell ? FShell->Log() : "") + (FInput ? "\nIts input driver wrote:\n" + FInput->Log() : "");
}

}  // namespace wayland
