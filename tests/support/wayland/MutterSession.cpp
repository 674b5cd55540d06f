#include "support/wayland/MutterSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "support/wayland/InputSteps.h"

namespace wayland {

namespace {

using desktop::DesktopError;
using namespace std::chrono_literals;

constexpr std::array RequiredTools{"mutter", "dbus-daemon", "dbus-send"};
constexpr const char* Driver = QUORVEL_SOURCE_DIR "/tests/support/wayland/mutter-input.py";
// Debian's Python, which has the D-Bus module that the driver uses.
constexpr const char* Python = "/usr/bin/python3";
constexpr auto PointerStepDelay = 40ms;

std::string FromHex(const std::string& hex)
{
    std::string text;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) text += char(std::stoi(hex.substr(at, 2), nullptr, 16));
    return text;
}

}  // namespace

std::string MissingMutterParts()
{
    std::string missing;
    for (const char* tool : RequiredTools)
        if (desktop::FindExecutable(tool).empty()) missing += std::string(missing.empty() ? "" : " ") + tool;
    if (desktop::RunCommand({Python, "-c", "import dbus"}, desktop::EnvironmentWith({})).Status !=
        desktop::ExitStatus::Code(0))
        missing += std::string(missing.empty() ? "" : " ") + "python3-dbus";
    return missing;
}

MutterSession::MutterSession(int width, int height)
    : FWidth(width),
      FHeight(height),
      // Settings in memory, so that no settings service starts and nothing is written.
      FSession("mutter", {"GSETTINGS_BACKEND=memory", "QT_WAYLAND_DISABLE_WINDOWDECORATION=1"})
{
    try {
        FSession.StartBus();
        FCompositor = std::make_unique<desktop::ChildProcess>(
            std::vector<std::string>{"mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                                     std::to_string(width) + "x" + std::to_string(height)},
            FSession.Environment(), FSession.Directory() / "mutter.log");
        FSession.AwaitWaylandSocket(*FCompositor, FCompositor->Log());
        StartDriver();
        // Mutter gives a new remote-desktop session's keyboard to the windows only after its first
        // key, which reaches no window: that key is given now, before any program starts.
        RealKeys({"key", "42"});
    } catch (const DesktopError& error) {
        const std::string log = CompositorLog();
        Close();
        throw DesktopError(std::string(error.what()) + "\nmutter wrote:\n" + log);
    } catch (...) {
        Close();
        throw;
    }
}

MutterSession::~MutterSession() { Close(); }

void MutterSession::Close()
{
    FSession.StopPrograms();
    if (FCommands >= 0) close(FCommands);
    if (FReplies >= 0) close(FReplies);
    FCommands = FReplies = -1;
    FDriver.reset();
    FCompositor.reset();
}

// The driver reads commands from one named pipe and answers on another. The answers' end is open
// before the driver starts, and the commands' end opens once the driver reads it, so that neither
// side waits unbounded for the other.
void MutterSession::StartDriver()
{
    desktop::Await(
        [&] {
            return desktop::RunCommand({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                        "string:org.gnome.Mutter.RemoteDesktop"},
                                       FSession.Environment())
                .Out;
        },
        [](const std::string& answer) { return answer.find("boolean true") != std::string::npos; },
        "mutter offers remote desktops on the session bus", desktop::ProgramTimeout);
    const auto commands = FSession.Directory() / "commands", replies = FSession.Directory() / "replies";
    if (mkfifo(commands.c_str(), 0600) != 0 || mkfifo(replies.c_str(), 0600) != 0)
        throw DesktopError("cannot make the driver's pipes in " + FSession.Directory().string());
    FReplies = open(replies.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    FDriver = std::make_unique<desktop::ChildProcess>(
        std::vector<std::string>{Python, Driver, commands.string(), replies.string()}, FSession.Environment(),
        FSession.Directory() / "driver.log");
    FCommands = desktop::Await([&] { return open(commands.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); },
                               [&](int fd) { return fd >= 0 || !FDriver->Running(); },
                               "the input driver reads its commands", desktop::ProgramTimeout);
    if (FCommands < 0) throw DesktopError("the input driver ended at once; it wrote:\n" + FDriver->Log());
    Command("");  // its first answer says that the remote-desktop session has started
}

std::string MutterSession::Command(const std::string& line)
{
    if (!line.empty()) {
        const std::string text = line + "\n";
        if (write(FCommands, text.data(), text.size()) != ssize_t(text.size()))
            throw DesktopError("the input driver takes no commands; it wrote:\n" + FDriver->Log());
    }
    const auto deadline = desktop::Clock::now() + desktop::ActionTimeout;
    std::size_t end;
    while ((end = FPending.find('\n')) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - desktop::Clock::now());
        pollfd ready{FReplies, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0)
            throw DesktopError("the input driver did not answer \"" + line + "\"; it wrote:\n" + FDriver->Log());
        char buffer[4096];
        const ssize_t got = read(FReplies, buffer, sizeof buffer);
        if (got > 0) FPending.append(buffer, std::size_t(got));
        else if (!FDriver->Running()) throw DesktopError("the input driver ended; it wrote:\n" + FDriver->Log());
        else std::this_thread::sleep_for(desktop::PollInterval);
    }
    std::string answer = FPending.substr(0, end);
    FPending.erase(0, end + 1);
    if (answer.starts_with("error"))
        throw DesktopError("the input driver failed at \"" + line + "\": " + answer + "\n" + CompositorLog());
    return answer;
}

desktop::ChildProcess& MutterSession::Start(const std::vector<std::string>& argv,
                                            const std::vector<std::string>& variables)
{
    return FSession.Start(argv, variables);
}

void MutterSession::RealKeys(const std::vector<std::string>& steps)
{
    ForEachKeyStep(
        steps, [&](std::uint32_t code, bool down) { Command("key " + std::to_string(code) + (down ? " 1" : " 0")); });
}

void MutterSession::Click(int x, int y, int button)
{
    Command("home");
    Command("move " + std::to_string(x) + " " + std::to_string(y));
    std::this_thread::sleep_for(PointerStepDelay);
    const std::string code = std::to_string(EvdevButton(button));
    Command("button " + code + " 1");
    std::this_thread::sleep_for(PointerStepDelay);
    Command("button " + code + " 0");
    std::this_thread::sleep_for(PointerStepDelay);
}

std::optional<std::string> MutterSession::Clipboard()
{
    const std::string answer = Command("clipboard");
    if (!answer.starts_with("text ")) return std::nullopt;
    return FromHex(answer.substr(5));
}

// The remote-desktop session cannot own the clipboard here: the log is copied afresh each time, so
// an empty clipboard only matters before the first copy, which the tests do not read.
void MutterSession::ClearClipboard() {}

std::string MutterSession::CompositorLog() const
{
    return (FCompositor ? FCompositor->Log() : "") + (FDriver ? "\nIts input driver wrote:\n" + FDriver->Log() : "");
}

}  // namespace wayland
