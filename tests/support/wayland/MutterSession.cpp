#include "support/wayland/MutterSession.h"

#include <unistd.h>

#include "support/wayland/MutterXWayland.h"

namespace wayland {

using desktop::DesktopError;

std::string MissingMutterParts()
{
    const std::string missing = MissingPrograms({"mutter", "dbus-daemon"}), input = MissingMutterInputParts();
    return missing.empty() || input.empty() ? missing + input : missing + " " + input;
}

std::string MissingMutterXWaylandParts()
{
    const std::string missing = MissingMutterParts(),
                      x11 = MissingPrograms({"Xwayland", "unshare", "nsenter", "xwininfo", "xprop"});
    return missing.empty() || x11.empty() ? missing + x11 : missing + " " + x11;
}

namespace {

// Mutter in a mount and a network namespace of its own (abstract sockets, where X servers listen
// too, belong to the network namespace), with an empty /tmp/.X11-unix.
std::vector<std::string> InNamespacesOfItsOwn(const std::vector<std::string>& argv)
{
    if (geteuid() != 0)
        throw DesktopError(
            "mutter's X server needs namespaces of its own, which only root may make; the tests run as "
            "user " +
            std::to_string(geteuid()));
    std::vector<std::string> command{"unshare",
                                     "--mount",
                                     "--net",
                                     "--propagation",
                                     "private",
                                     "--",
                                     "sh",
                                     "-c",
                                     "mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec \"$0\" \"$@\""};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

}  // namespace

MutterSession::MutterSession(MutterOptions options)
    : FOptions(options),
      // Settings in memory, so that no settings service starts and nothing is written.
      FSession("mutter", {"GSETTINGS_BACKEND=memory", "QT_WAYLAND_DISABLE_WINDOWDECORATION=1"})
{
    try {
        std::vector<std::string> command{"mutter", "--headless", "--wayland", "--virtual-monitor",
                                         std::to_string(options.Width) + "x" + std::to_string(options.Height)};
        if (!options.XWayland) command.push_back("--no-x11");
        else command = InNamespacesOfItsOwn(command);
        FSession.StartBus();
        FCompositor = std::make_unique<desktop::ChildProcess>(command, FSession.Environment(),
                                                              FSession.Directory() / "mutter.log");
        FSession.AwaitWaylandSocket(*FCompositor, FCompositor->Log());
        if (options.XWayland) FXDisplay = AwaitMutterXServer(*FCompositor, FSession);
        FInput = std::make_unique<MutterRemoteInput>(FSession);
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
    FInput.reset();
    FCompositor.reset();
}

std::vector<std::string> MutterSession::InCompositorNamespaces(const std::vector<std::string>& argv) const
{
    if (!FOptions.XWayland) return argv;
    std::vector<std::string> command{"nsenter", "--target", std::to_string(FCompositor->Pid()),
                                     "--mount", "--net",    "--"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

desktop::ChildProcess& MutterSession::Start(const std::vector<std::string>& argv,
                                            const std::vector<std::string>& variables)
{
    return FSession.Start(InCompositorNamespaces(argv), variables);
}

std::string MutterSession::XTool(const std::vector<std::string>& argv) const
{
    return desktop::RunCommand(InCompositorNamespaces(argv), FSession.Environment(), desktop::ProgramTimeout).Out;
}

void MutterSession::RealKeys(const std::vector<std::string>& steps) { FInput->RealKeys(steps); }

void MutterSession::Click(int x, int y, int button) { FInput->Click(x, y, button); }

std::optional<std::string> MutterSession::Clipboard() { return FInput->Clipboard(); }

// The remote-desktop session cannot own the clipboard here: the log is copied afresh each time, so
// an empty clipboard only matters before the first copy, which the tests do not read.
void MutterSession::ClearClipboard() {}

std::string MutterSession::CompositorLog() const
{
    return (FCompositor ? FCompositor->Log() : "") + (FInput ? "\nIts input driver wrote:\n" + FInput->Log() : "");
}

}  // namespace wayland
