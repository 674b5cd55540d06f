/*
 * Builds the command lines that put mutter, and whatever uses its X server, into shared mount and
 * network namespaces. CompositorCommand wraps the compositor, AwaitServer then records its process
 * id and display, and Inside uses that id to let later commands join. AwaitServer therefore has to
 * run before Inside; when no X server is enabled, it does nothing and Inside returns its argument
 * unchanged.
 */
#include "support/wayland/MutterXWayland.h"

#include <unistd.h>

namespace wayland {

using desktop::DesktopError;

std::string MissingXWaylandParts(const std::string& missing)
{
    const std::string x11 = MissingPrograms({"Xwayland", "unshare", "nsenter", "xwininfo", "xprop"});
    return missing.empty() || x11.empty() ? missing + x11 : missing + " " + x11;
}

std::vector<std::string> MutterXWayland::CompositorCommand(std::vector<std::string> argv) const
{
    if (!FEnabled) {
        argv.emplace_back("--no-x11");
        return argv;
    }
    if (geteuid() != 0)
        throw DesktopError(FCompositor +
                           "'s X server needs namespaces of its own, which only root may make; the tests run as user " +
                           std::to_string(geteuid()));
    // The shell takes the compositor's argv[0] as $0 and the rest as $@, so arguments need no
    // quoting. Private propagation keeps the tmpfs mount out of the tests' own mount namespace,
    // and && keeps the compositor from starting if the mount fails.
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

void MutterXWayland::AwaitServer(desktop::ChildProcess& compositor, PrivateSession& session)
{
    if (!FEnabled) return;
    // sh execs the compositor, which so keeps the process started and its namespaces.
    FPid = compositor.Pid();
    const std::string marker = "Using public X11 display ";
    const std::string log =
        desktop::Await([&] { return compositor.Log(); },
                       [&](const std::string& text) { return text.find(marker) != std::string::npos; },
                       "XWayland is up", desktop::ProgramTimeout);
    // The display ends at a comma or line end: "Using public X11 display :0, ..." yields ":0".
    const std::size_t at = log.find(marker) + marker.size();
    const std::string display = log.substr(at, log.find_first_of(",\n", at) - at);
    // The key file's name has a varying ending, so it is looked up by its prefix.
    for (const auto& entry : std::filesystem::directory_iterator(session.Runtime()))
        if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) {
            session.AddVariable("DISPLAY=" + display);
            session.AddVariable("XAUTHORITY=" + entry.path().string());
            FDisplay = display;
            return;
        }
    throw DesktopError("XWayland's key is not in " + session.Runtime().string());
}

std::vector<std::string> MutterXWayland::Inside(const std::vector<std::string>& argv) const
{
    if (!FEnabled) return argv;
    // Joins the same two kinds of namespace that unshare made. FPid is -1 until AwaitServer has
    // set it.
    std::vector<std::string> command{"nsenter", "--target", std::to_string(FPid), "--mount", "--net", "--"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

}  // namespace wayland
