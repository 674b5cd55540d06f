/*
 * Keeps one table from toolkit objects to controls, in which an object can have two independent
 * roles: passing on a control's input and placing its aligned children. The link functions fill
 * it, Unlink removes a control's entries, and the lookups narrow what they find by dynamic_cast
 * where a kind of control is wanted.
 */
#include "platform/ui/DeliveryLinks.h"

#include <QObject>

#include <unordered_map>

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

}  // namespace

void LinkInput(TControl* control, const QObject* object) { Links()[object].Input = control; }

void LinkClientArea(TWinControl* control, const QObject* client) { Links()[client].ClientOf = control; }

void Unlink(const TControl* control)
{
    // An entry goes whole when either of its roles names the control.
    std::erase_if(Links(), [control](const auto& entry) {
        return entry.second.Input == control || entry.second.ClientOf == control;
    });
}

TControl* ControlOf(const QObject* object)
{
    // The index operator would add an empty entry for each unknown object asked about; find does
    // not.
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
