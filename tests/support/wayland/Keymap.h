#pragma once
// A full keymap of a keyboard layout, as the X keyboard tools write it (what `setxkbmap LAYOUT`
// then `xkbcomp` dump): every key with all its levels, dead keys and Compose, for a keyboard that
// hands the compositor its own keymap.

#include <filesystem>
#include <string>

namespace wayland {

// The keys a keymap holds beyond the layout: Compose on the right Windows key (evdev code 126).
inline constexpr int ComposeKeyCode = 126;

// Writes the keymap of an X keyboard layout ("de", "us") to the file, with Compose as above;
// throws desktop::DesktopError when xkbcomp cannot make it.
void WriteKeymap(const std::string& layout, const std::filesystem::path& file);

}  // namespace wayland
