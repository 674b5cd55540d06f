/*
 * Finds the control behind a toolkit object by looking the object up in the links of the delivery
 * state. An object can carry two roles, input and client area, which are read separately; without
 * a delivery state or a link the answer is null.
 */
#include "platform/ui/delivery/InputLinks.h"

#include <QObject>

#include "platform/ui/Form.h"
#include "platform/ui/delivery/DeliveryState.h"

namespace EventDelivery {
namespace {

const TInputLinks::TLink* LinkOf(const QObject* object)
{
    TDeliveryState* state = CurrentState();
    if (!state) return nullptr;
    auto found = state->Input.Links.find(object);
    return found == state->Input.Links.end() ? nullptr : &found->second;
}

}  // namespace

TControl* ControlOf(const QObject* object)
{
    const TInputLinks::TLink* link = LinkOf(object);
    return link ? link->Input : nullptr;
}

TWinControl* WinControlOf(const QObject* object) { return dynamic_cast<TWinControl*>(ControlOf(object)); }

TCustomForm* FormOf(const QObject* object)
{
    TControl* control = ControlOf(object);
    TCustomForm* form = control ? control->AsForm() : nullptr;
    // A form may have further input objects linked to it; only its own widget counts as the
    // window.
    return form && form->Widget() == object ? form : nullptr;
}

TWinControl* ClientOf(const QObject* object)
{
    const TInputLinks::TLink* link = LinkOf(object);
    return link ? dynamic_cast<TWinControl*>(link->ClientOf) : nullptr;
}

}  // namespace EventDelivery
