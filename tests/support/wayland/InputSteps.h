#pragma once
// bin/wayland_input's key steps ("key CODE", "down CODE", "up CODE", "wait MS", "pace MS"), for
// the sessions whose compositor takes keys another way: each key event handed to `give` in order,
// with the waits between them.

#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "support/desktop/DesktopError.h"

namespace wayland {

template <class Give> void ForEachKeyStep(const std::vector<std::string>& steps, Give give)
{
    std::chrono::milliseconds pace{0};
    const auto number = [&](std::size_t at) {
        if (at >= steps.size()) throw desktop::DesktopError("a key step lacks its number");
        return std::stoul(steps[at]);
    };
    const auto key = [&](std::uint32_t code, bool down) {
        give(code, down);
        std::this_thread::sleep_for(pace);
    };
    for (std::size_t at = 0; at < steps.size(); at += 2) {
        const std::string& step = steps[at];
        if (step == "key") {
            key(std::uint32_t(number(at + 1)), true);
            key(std::uint32_t(number(at + 1)), false);
        } else if (step == "down" || step == "up") {
            key(std::uint32_t(number(at + 1)), step == "down");
        } else if (step == "wait") {
            std::this_thread::sleep_for(std::chrono::milliseconds(number(at + 1)));
        } else if (step == "pace") {
            pace = std::chrono::milliseconds(number(at + 1));
        } else {
            throw desktop::DesktopError("unknown key step \"" + step + "\" (key, down, up, wait or pace)");
        }
    }
}

// A mouse button (1 left, 2 middle, 3 right) as its evdev code.
inline std::uint32_t EvdevButton(int button) { return button == 3 ? BTN_RIGHT : button == 2 ? BTN_MIDDLE : BTN_LEFT; }

}  // namespace wayland
