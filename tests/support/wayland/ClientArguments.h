#pragma once
// What the Wayland input clients (wayland_pointer, wayland_input) share: the reading of their
// command lines' steps, and the time that they give their input events.

#include <cstdint>
#include <string_view>
#include <vector>

namespace ClientArguments {

// Milliseconds of a steady clock, as the input protocols take them.
std::uint32_t Now();
// The number at `at` of the arguments; one missing or not a whole number throws
// std::invalid_argument that says so.
std::uint32_t Number(const std::vector<std::string_view>& args, std::size_t at);
// The evdev code of pointer button 1, 2 or 3 (left, middle, right); another throws.
std::uint32_t ButtonCode(std::uint32_t button);

}  // namespace ClientArguments
