#include "support/wayland/Keymap.h"

#include <fstream>

#include "support/desktop/DesktopSession.h"

namespace wayland {

void WriteKeymap(const std::string& layout, const std::filesystem::path& file)
{
    // The components that setxkbmap chooses for a PC keyboard of the layout on evdev: xkbcomp
    // resolves them into the one self-contained keymap that a compositor takes.
    const std::filesystem::path source = file.string() + ".in";
    {
        std::ofstream out(source);
        out << "xkb_keymap {\n"
               "    xkb_keycodes { include \"evdev+aliases(qwertz)\" };\n"
               "    xkb_types { include \"complete\" };\n"
               "    xkb_compat { include \"complete\" };\n"
               "    xkb_symbols { include \"pc+"
            << layout
            << "+inet(evdev)+compose(rwin)\" };\n"
               "    xkb_geometry { include \"pc(pc105)\" };\n"
               "};\n";
        if (!out.flush()) throw desktop::DesktopError("cannot write " + source.string());
    }
    const desktop::CommandResult result = desktop::RunCommand(
        {"xkbcomp", "-w", "0", "-xkb", source.string(), file.string()}, desktop::EnvironmentWith({}));
    std::filesystem::remove(source);
    if (result.Status != desktop::ExitStatus::Code(0) || !std::filesystem::exists(file))
        throw desktop::DesktopError("xkbcomp cannot make the keymap of the layout \"" + layout + "\": " + result.Err);
}

}  // namespace wayland
