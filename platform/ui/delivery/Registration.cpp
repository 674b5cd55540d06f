/*
 * Keeps two maps in step: from each object to the controls it serves, and from each control back
 * to its objects. The second lets Detach undo a control's links without searching the first, so
 * whatever adds a link must also call Link.
 */
#include "platform/ui/delivery/Registration.h"

#include <QWidget>

#include "platform/ui/delivery/DeliveryState.h"

namespace EventDelivery {
namespace {

void Link(const TControl* control, const QObject* object) { State().Input.Linked[control].push_back(object); }

}  // namespace

void Attach(TControl* control, QWidget* widget) { AddInputObject(control, widget); }

void AddInputObject(TControl* control, QObject* object)
{
    if (!CurrentState()) return;
    State().Input.Links[object].Input = control;
    Link(control, object);
}

void AttachClientArea(TControl* control, QWidget* client)
{
    if (!CurrentState()) return;
    State().Input.Links[client].ClientOf = control;
    Link(control, client);
}

void Detach(const TControl* control)
{
    TDeliveryState* state = CurrentState();
    if (!state) return;
    auto linked = state->Input.Linked.extract(control);
    if (!linked) return;
    auto& links = state->Input.Links;
    for (const QObject* object : linked.mapped()) {
        auto found = links.find(object);
        if (found == links.end()) continue;
        TInputLinks::TLink& link = found->second;
        // The object may have been linked to another control since, whose role must stay.
        if (link.Input == control) link.Input = nullptr;
        if (link.ClientOf == control) link.ClientOf = nullptr;
        // A widget that is one control's input and another's client area keeps its entry until
        // both are gone.
        if (!link.Input && !link.ClientOf) links.erase(found);
    }
}

}  // namespace EventDelivery
