#pragma once
// Part of event delivery (see EventDelivery.h): how an event property fires, and when.

#include <utility>

#include "platform/core/Component.h"

#include "platform/ui/EventDelivery.h"

namespace EventDelivery {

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
template <class Step> void ForComponent(const TComponent* component, Step&& step)
{
    if (Deliverable(component)) Guard(std::forward<Step>(step));
}

}  // namespace EventDelivery
