#pragma once
// Part of event delivery (see EventDelivery.h): the keys held down, by the physical key where the
// platform tells it, each with the control that heard it go down, or none where it went elsewhere
// (the menu bar, a menu). A key goes up as the key that went down, whatever the modifiers made of
// it meanwhile.

#include <cstdint>

class QKeyEvent;
class TWinControl;

namespace EventDelivery {

// The key of a native scan code.
std::uint64_t PhysicalKey(std::uint32_t scanCode);
// The physical key of the event where the platform tells it, else the toolkit's key code.
std::uint64_t KeyCode(const QKeyEvent& event);

void NoteKeyDown(std::uint64_t key, TWinControl* heardIn);
// Whether the key was held down; `heardIn` is then the control that heard it, null where it went
// elsewhere or where the control has gone since.
bool TakeKeyDown(std::uint64_t key, TWinControl*& heardIn);

}  // namespace EventDelivery
