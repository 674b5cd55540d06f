#pragma once
// Part of event delivery (see EventDelivery.h): keys going down and up in the controls.

#include <cstdint>

class QObject;
class QKeyEvent;
class TWinControl;

namespace EventDelivery {

bool KeyPressed(QObject* receiver, const QKeyEvent& event);
bool KeyReleased(QObject* receiver, const QKeyEvent& event);

// The keys held down, by the physical key where the platform tells it: each with the control
// that heard it go down, or none where it went elsewhere (the menu bar, a menu).
std::uint64_t PhysicalKey(std::uint32_t scanCode);
void NoteKeyDown(std::uint64_t key, TWinControl* heardIn);
// Whether the key was held down; `heardIn` is then the control that heard it, null where it went
// elsewhere or where the control has gone since.
bool TakeKeyDown(std::uint64_t key, TWinControl*& heardIn);

}  // namespace EventDelivery
