#include "platform/ui/DeliveryLinks.h"

#include <QObject>

#include <unordered_map>
#include <vector>

#include "platform/ui/Form.h"

namespace EventDelivery {
namespace {

struct TLink {
    TControl* Input = nullptr;        // the control whose input the object's is
    TWinControl* ClientOf = nullptr;  // the control whose aligned children the object places
};

std::unordered_map<const QObject*, TLink>& Links()
{
    static std::unordered_map<const QObject*, TLink> links;
    return links;
}

// The objects linked to each control, so that a control that goes forgets them without a search
// through every link: freeing many controls stays as cheap as making them.
std::unordered_map<const TControl*, std::vector<const QObject*>>& Linked()
{
    static std::unordered_map<const TControl*, std::vector<const QObject*>> linked;
    return linked;
}

}  // namespace

void LinkInput(TControl* control, const QObject* object)
{
    Links()[object].Input = control;
    Linked()[control].push_back(object);
}

void LinkClientArea(TWinControl* control, const QObject* client)
{
    Links()[client].ClientOf = control;
    Linked()[control].push_back(client);
}

void Unlink(const TControl* control)
{
    auto linked = Linked().extract(control);
    if (!linked) return;
    for (const QObject* object : linked.mapped()) {
        auto found = Links().find(object);
        if (found == Links().end()) continue;
        TLink& link = found->second;
        if (link.Input == control) link.Input = nullptr;
        if (link.ClientOf == control) link.ClientOf = nullptr;
        if (!link.Input && !link.ClientOf) Links().erase(found);
    }
}

TControl* ControlOf(const QObject* object)
{
    auto found = Links().find(object);
    return found == Links().end() ? nullptr : found->second.Input;
}

TWinControl* WinControlOf(const QObject* object) { return dynamic_cast<TWinControl*>(ControlOf(object)); }

TCustomForm* FormOf(const QObject* object)
{
    auto* form = dynamic_cast<TCustomForm*>(ControlOf(object));
    return form && form->Widget() == object ? form : nullptr;
}

TWinControl* ClientOf(const QObject* object)
{
    auto found = Links().find(object);
    return found == Links().end() ? nullptr : found->second.ClientOf;
}

}  // namespace EventDelivery
