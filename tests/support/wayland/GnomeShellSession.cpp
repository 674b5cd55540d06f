#include "support/wayland/GnomeShellSession.h"

namespace wayland {

namespace {

using desktop::DesktopError;

constexpr const char* German = "('xkb', 'de')";

std::vector<std::string> ShellVariables(std::vector<std::string> variables)
{
    // gnome-shell draws no title bars, as mutter draws none.
    variables.insert(variables.begin(), {"GSETTINGS_BACKEND=keyfile", "QT_WAYLAND_DISABLE_WINDOWDECORATION=1"});
    return variables;
}

}  // namespace

std::string MissingGnomeShellParts()
{
    const std::string missing = MissingPrograms({"gnome-shell", "dbus-daemon", "gsettings", "gdbus"}),
                      input = MissingMutterInputParts();
    return missing.empty() || input.empty() ? missing + input : missing + " " + input;
}

GnomeShellSession::GnomeShellSession(GnomeShellOptions options)
    : FOptions(std::move(options)), FSession("gnome-shell", ShellVariables(FOptions.Variables))
{
    try {
        WriteSettings();
        FSession.StartBus();
        StartSystemBus();
        std::vector<std::string> command{"gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                                         std::to_string(Width()) + "x" + std::to_string(Height())};
        if (!FOptions.XWayland) command.push_back("--no-x11");
        FShell = std::make_unique<desktop::ChildProcess>(command, FSession.Environment(),
                                                         FSession.Directory() / "gnome-shell.log");
        FSession.AwaitWaylandSocket(*FShell, FShell->Log());
        LeaveOverview();
        if (FOptions.XWayland) FindXDisplay();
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
    FSystemBus.reset();
}

// The shell types with its first input source that the list of those used last (mru-sources)
// names; gsettings checks each value against the shell's schemas.
void GnomeShellSession::WriteSettings() const
{
    const std::string engine = FOptions.InputMethod.empty() ? "" : "('ibus', '" + FOptions.InputMethod + "')";
    const std::string sources = engine.empty() ? German : std::string(German) + ", " + engine;
    const std::string used = engine.empty() ? German : engine + ", " + German;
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

// The X display that the shell's XWayland serves, and the key to it, for the programs.
void GnomeShellSession::FindXDisplay()
{
    const std::string marker = "Using public X11 display ";
    const std::string log = desktop::Await(
        [&] { return FShell->Log(); }, [&](const std::string& text) { return text.find(marker) != std::string::npos; },
        "XWayland is up", desktop::ProgramTimeout);
    const std::size_t at = log.find(marker) + marker.size();
    FXDisplay = log.substr(at, log.find_first_of(",\n", at) - at);
    for (const auto& entry : std::filesystem::directory_iterator(FSession.Runtime()))
        if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) {
            FSession.AddVariable("DISPLAY=" + FXDisplay);
            FSession.AddVariable("XAUTHORITY=" + entry.path().string());
            return;
        }
    throw DesktopError("XWayland's key is not in " + FSession.Runtime().string());
}

desktop::ChildProcess& GnomeShellSession::Start(const std::vector<std::string>& argv,
                                                const std::vector<std::string>& variables)
{
    return FSession.Start(argv, variables);
}

void GnomeShellSession::RealKeys(const std::vector<std::string>& steps) { FInput->RealKeys(steps); }

void GnomeShellSession::Click(int x, int y, int button) { FInput->Click(x, y, button); }

std::optional<std::string> GnomeShellSession::Clipboard() { return FInput->Clipboard(); }

std::string GnomeShellSession::CompositorLog() const
{
    return (FShell ? FShell->Log() : "") + (FInput ? "\nIts input driver wrote:\n" + FInput->Log() : "");
}

}  // namespace wayland
