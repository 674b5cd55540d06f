#include "support/wayland/MutterXWayland.h"

namespace wayland {

std::string AwaitMutterXServer(desktop::ChildProcess& mutter, PrivateSession& session)
{
    const std::string marker = "Using public X11 display ";
    const std::string log = desktop::Await(
        [&] { return mutter.Log(); }, [&](const std::string& text) { return text.find(marker) != std::string::npos; },
        "XWayland is up", desktop::ProgramTimeout);
    const std::size_t at = log.find(marker) + marker.size();
    const std::string display = log.substr(at, log.find_first_of(",\n", at) - at);
    for (const auto& entry : std::filesystem::directory_iterator(session.Runtime()))
        if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) {
            session.AddVariable("DISPLAY=" + display);
            session.AddVariable("XAUTHORITY=" + entry.path().string());
            return display;
        }
    throw desktop::DesktopError("XWayland's key is not in " + session.Runtime().string());
}

}  // namespace wayland
