#include "platform/ui/delivery/HeldKeys.h"

#include <QKeyEvent>

#include "platform/ui/WinControl.h"
#include "platform/ui/delivery/DeliveryState.h"
#include "platform/ui/delivery/InputLinks.h"

namespace EventDelivery {

std::uint64_t PhysicalKey(std::uint32_t scanCode) { return std::uint64_t(1) << 32 | scanCode; }

std::uint64_t KeyCode(const QKeyEvent& event)
{
    if (event.nativeScanCode()) return PhysicalKey(event.nativeScanCode());
    return std::uint32_t(event.key());
}

void NoteKeyDown(std::uint64_t key, TWinControl* heardIn)
{
    State().KeysDown[key] = heardIn ? heardIn->Widget() : nullptr;
}

bool TakeKeyDown(std::uint64_t key, TWinControl*& heardIn)
{
    auto held = State().KeysDown.extract(key);
    heardIn = held && held.mapped() ? WinControlOf(held.mapped()) : nullptr;
    return bool(held);
}

}  // namespace EventDelivery
