#include "support/wayland/MutterRemoteInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "support/wayland/InputSteps.h"

namespace wayland {

namespace {

using desktop::DesktopError;
using namespace std::chrono_literals;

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

std::string MissingMutterInputParts()
{
    if (desktop::FindExecutable("dbus-send").empty()) return "dbus-send";
    if (desktop::RunCommand({Python, "-c", "import dbus"}, desktop::EnvironmentWith({})).Status !=
        desktop::ExitStatus::Code(0))
        return "python3-dbus";
    return "";
}

// The driver reads commands from one named pipe and answers on another. The answers' end is open
// before the driver starts, and the commands' end opens once the driver reads it, so that neither
// side waits unbounded for the other.
MutterRemoteInput::MutterRemoteInput(PrivateSession& session)
{
    desktop::Await(
        [&] {
            return desktop::RunCommand({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                        "string:org.gnome.Mutter.RemoteDesktop"},
                                       session.Environment())
                .Out;
        },
        [](const std::string& answer) { return answer.find("boolean true") != std::string::npos; },
        "mutter offers remote desktops on the session bus", desktop::ProgramTimeout);
    const auto commands = session.Directory() / "commands", replies = session.Directory() / "replies";
    if (mkfifo(commands.c_str(), 0600) != 0 || mkfifo(replies.c_str(), 0600) != 0)
        throw DesktopError("cannot make the driver's pipes in " + session.Directory().string());
    FReplies = open(replies.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    FDriver = std::make_unique<desktop::ChildProcess>(
        std::vector<std::string>{Python, Driver, commands.string(), replies.string()}, session.Environment(),
        session.Directory() / "driver.log");
    FCommands = desktop::Await([&] { return open(commands.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); },
                               [&](int fd) { return fd >= 0 || !FDriver->Running(); },
                               "the input driver reads its commands", desktop::ProgramTimeout);
    if (FCommands < 0) {
        if (FReplies >= 0) close(FReplies);
        throw DesktopError("the input driver ended at once; it wrote:\n" + FDriver->Log());
    }
    try {
        Command("");  // its first answer says that the remote-desktop session has started
        // Mutter gives a new remote-desktop session's keyboard to the windows only after its first
        // key, which reaches no window: that key is given now, before any program starts. The seat
        // has a pointer only once the session's pointer has moved, and a program that finds none
        // asks for it when told, after the first click has gone by: it is moved now, too.
        RealKeys({"key", "42"});
        Command("home");
    } catch (...) {
        close(FCommands);
        close(FReplies);
        throw;
    }
}

MutterRemoteInput::~MutterRemoteInput()
{
    close(FCommands);
    if (FReplies >= 0) close(FReplies);
}

std::string MutterRemoteInput::Command(const std::string& line)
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
    if (answer.starts_with("error")) throw DesktopError("the input driver failed at \"" + line + "\": " + answer);
    return answer;
}

void MutterRemoteInput::RealKeys(const std::vector<std::string>& steps)
{
    ForEachKeyStep(
        steps, [&](std::uint32_t code, bool down) { Command("key " + std::to_string(code) + (down ? " 1" : " 0")); });
}

void MutterRemoteInput::Click(int x, int y, int button)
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

std::optional<std::string> MutterRemoteInput::Clipboard()
{
    const std::string answer = Command("clipboard");
    if (!answer.starts_with("text ")) return std::nullopt;
    return FromHex(answer.substr(5));
}

std::string MutterRemoteInput::Log() const { return FDriver->Log(); }

}  // namespace wayland
