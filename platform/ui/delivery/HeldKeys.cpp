/*
 * Remembers for each key whether it is down and which control's widget heard it. NoteKeyDown
 * records the press, and TakeKeyDown consumes it on release, so a second release without a new
 * press returns false.
 */
#include "platform/ui/delivery/HeldKeys.h"

#include <QKeyEvent>

#include <utility>

#include "platform/ui/WinControl.h"
#include "platform/ui/delivery/DeliveryState.h"
#include "platform/ui/delivery/InputLinks.h"

namespace EventDelivery {

// Bit 32 keeps scan codes apart from toolkit key codes, which stay below it: scan code 38 becomes
// 0x100000026.
std::uint64_t PhysicalKey(std::uint32_t scanCode) { return std::uint64_t(1) << 32 | scanCode; }

std::uint64_t KeyCode(const QKeyEvent& event)
{
    if (event.nativeScanCode()) return PhysicalKey(event.nativeScanCode());
    return std::uint32_t(event.key());
}

void NoteKeyDown(std::uint64_t key, TWinControl* heardIn)
{
    TDeliveryState::THeldKey& held = State().KeysDown[key];
    held.Down = true;
    held.HeardIn = heardIn ? heardIn->Widget() : nullptr;
}

bool TakeKeyDown(std::uint64_t key, TWinControl*& heardIn)
{
    heardIn = nullptr;
    auto& keys = State().KeysDown;
    auto held = keys.find(key);
    if (held == keys.end() || !held->second.Down) return false;
    held->second.Down = false;
    // Looked up again through the widget, so a control detached since the press comes back as
    // null.
    if (QWidget* widget = std::exchange(held->second.HeardIn, nullptr)) heardIn = WinControlOf(widget);
    return true;
}

}  // namespace EventDelivery
