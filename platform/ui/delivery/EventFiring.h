#pragma once
// How an event property fires, and when: the one way that code called from the toolkit runs
// the platform's handlers.

#include <exception>
#include <utility>

#include "platform/core/Component.h"

namespace EventDelivery {

// What Guard does with the exception that the code threw.
void Failed(std::exception_ptr failure);

// Runs code called from the toolkit: an Exception is shown by the application object, and any
// other exception ends the message loop and leaves Run. A template, so that the code is called
// as it is given, without a callable made on the heap for each event.
template <class Code> void Guard(Code&& code)
{
    try {
        code();
    } catch (...) {
        Failed(std::current_exception());
    }
}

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
