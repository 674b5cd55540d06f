#pragma once
// How an event property fires, and when: the one way that code called from the toolkit runs
// the platform's handlers.

#include <functional>
#include <utility>

#include "platform/core/Component.h"

namespace EventDelivery {

// Runs code called from the toolkit: an Exception is shown by the application object, and any
// other exception ends the message loop and leaves Run.
void Guard(const std::function<void()>& code);

// Nothing is delivered to a component that is loading or being destroyed.
inline bool Deliverable(const TComponent* component)
{
    return component && !component->Loading() && !component->Destroying();
}

template <class Closure, class... Args> void Fire(TComponent* sender, const Closure& event, Args&&... args)
{
    if (!event || !Deliverable(sender)) return;
    Closure handler = event;  // a handler may rebind the property that called it
    Guard([&] { handler(sender, std::forward<Args>(args)...); });
}

// Runs a step of the component's own, where it may be delivered to.
inline void ForComponent(const TComponent* component, const std::function<void()>& step)
{
    if (Deliverable(component)) Guard(step);
}

}  // namespace EventDelivery
