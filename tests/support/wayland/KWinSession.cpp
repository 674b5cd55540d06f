#include "support/wayland/KWinSession.h"

#include <array>
#include <fstream>

namespace wayland {

namespace {

using desktop::DesktopError;

constexpr std::array RequiredTools{"kwin_wayland", "dbus-daemon", "wl-paste", "wl-copy"};
// How long the keyboard or pointer of a call waits before its first event, so that the window has
// taken it by then, and between a click's events, as a hand would.
constexpr const char* FirstEventDelay = "120";
constexpr const char* PointerStepDelay = "40";
constexpr desktop::Duration EmptyClipboardBound{300};

// The German layout, with Compose on the right Windows key as the other sessions have it.
constexpr const char* KeyboardConfiguration =
    "[Layout]\n"
    "LayoutList=de\n"
    "Use=true\n"
    "ResetOldOptions=true\n"
    "Options=compose:rwin\n";

std::vector<std::string> KWinVariables(std::vector<std::string> variables)
{
    variables.insert(variables.begin(), "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1");
    return variables;
}

}  // namespace

std::string MissingKWinParts()
{
    std::string missing;
    for (const char* tool : RequiredTools)
        if (desktop::FindExecutable(tool).empty()) missing += std::string(missing.empty() ? "" : " ") + tool;
    return missing;
}

KWinSession::KWinSession(KWinOptions options) : FOptions(options), FSession("kwin", KWinVariables(options.Variables))
{
    try {
        WriteTextFile(FSession.ConfigHome() / "kxkbrc", KeyboardConfiguration);
        // Debian's binary carries a file capability, which a container may refuse to run; a copy
        // has none. Its name stays, as KWin's own platform plugin serves only a program of that name.
        const auto binary = FSession.Directory() / "bin" / "kwin_wayland";
        std::filesystem::create_directories(binary.parent_path());
        std::filesystem::copy_file(desktop::FindExecutable("kwin_wayland"), binary);
        FSession.StartBus();
        std::vector<std::string> command{binary.string(),  "--virtual",
                                         "--width",        std::to_string(options.Width),
                                         "--height",       std::to_string(options.Height),
                                         "--no-lockscreen"};
        // KWin starts the programs named after its options once its X server is up, with DISPLAY
        // set: one writes its environment down.
        const auto environment = FSession.Directory() / "x-environment";
        if (options.XWayland)
            command.insert(command.end(), {"--xwayland", "sh -c 'env > " + environment.string() + "'"});
        FCompositor =
            std::make_unique<desktop::ChildProcess>(command, FSession.Environment(), FSession.Directory() / "kwin.log");
        FSession.AwaitWaylandSocket(*FCompositor, FCompositor->Log());
        if (options.XWayland) FindXDisplay(environment);
    } catch (...) {
        FCompositor.reset();
        throw;
    }
}

void KWinSession::FindXDisplay(const std::filesystem::path& environment)
{
    FXDisplay = desktop::Await(
        [&] {
            std::ifstream in(environment);
            for (std::string line; std::getline(in, line);)
                if (line.starts_with("DISPLAY=")) return line.substr(8);
            return std::string();
        },
        [](const std::string& display) { return display.starts_with(":"); }, "KWin names the display of its X server",
        desktop::ProgramTimeout);
    FSession.AddVariable("DISPLAY=" + FXDisplay);
}

KWinSession::~KWinSession()
{
    FSession.StopPrograms();
    FCompositor.reset();
}

desktop::ChildProcess& KWinSession::Start(const std::vector<std::string>& argv,
                                          const std::vector<std::string>& variables)
{
    return FSession.Start(argv, variables);
}

std::string KWinSession::Run(const std::vector<std::string>& argv) const
{
    const desktop::CommandResult result = desktop::RunCommand(argv, FSession.Environment());
    if (result.Status != desktop::ExitStatus::Code(0)) {
        std::string command;
        for (const std::string& word : argv) command += (command.empty() ? "" : " ") + word;
        throw DesktopError("`" + command + "` failed: " + result.Err);
    }
    return result.Out;
}

void KWinSession::RealKeys(const std::vector<std::string>& steps)
{
    std::vector<std::string> command{QUORVEL_WAYLAND_INPUT, "wait", FirstEventDelay};
    command.insert(command.end(), steps.begin(), steps.end());
    Run(command);
}

void KWinSession::Click(int x, int y, int button)
{
    const std::string b = std::to_string(button);
    Run({QUORVEL_WAYLAND_INPUT, "wait", FirstEventDelay, "move", std::to_string(x), std::to_string(y), "wait",
         PointerStepDelay, "press", b, "wait", PointerStepDelay, "release", b, "wait", PointerStepDelay});
}

// KWin tells a clipboard reader of no selection at all while the clipboard is empty, where wl-paste
// would wait for one: a read that has not ended soon finds none.
std::optional<std::string> KWinSession::Clipboard()
{
    try {
        const desktop::CommandResult result =
            desktop::RunCommand({"wl-paste", "--no-newline"}, FSession.Environment(), EmptyClipboardBound);
        if (result.Status != desktop::ExitStatus::Code(0)) return std::nullopt;  // "No selection"
        return result.Out;
    } catch (const DesktopError&) {
        return std::nullopt;
    }
}

void KWinSession::ClearClipboard() { Run({"wl-copy", "--clear"}); }

std::string KWinSession::CompositorLog() const { return FCompositor ? FCompositor->Log() : ""; }

}  // namespace wayland
