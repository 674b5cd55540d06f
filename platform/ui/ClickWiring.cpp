#include "platform/ui/ClickWiring.h"

#include <QAbstractButton>
#include <QAction>

#include "platform/ui/Control.h"
#include "platform/ui/DeliveryLinks.h"
#include "platform/ui/EventFiring.h"
#include "platform/ui/Host.h"
#include "platform/ui/Menus.h"

namespace EventDelivery {

void ConnectClicks(QAbstractButton* button)
{
    // The button is the connections' context, so no signal outlives it; the control is looked up
    // when the signal comes, so none reaches a control that has gone.
    auto fireIf = [button](bool (*fires)(TClickSource source, bool checked)) {
        return [button, fires](bool checked = false) {
            TControl* control = ControlOf(button);
            if (control && fires(control->ClickSource(), checked)) Fire(control, control->OnClick);
        };
    };
    QObject::connect(button, &QAbstractButton::clicked, button,
                     fireIf([](TClickSource source, bool) { return source == TClickSource::Activated; }));
    QObject::connect(button, &QAbstractButton::toggled, button, fireIf([](TClickSource source, bool checked) {
                         return source == TClickSource::Toggled || (source == TClickSource::Checked && checked);
                     }));
}

void AttachMenuItem(TMenuItem* item, QAction* action)
{
    QObject::connect(action, &QAction::triggered, action, [item] { Fire(item, item->OnClick); });
    QObject::connect(action, &QAction::hovered, action, [item] {
        if (THost* host = THost::Current(); host && Deliverable(item)) host->SetHint(item->Hint());
    });
}

}  // namespace EventDelivery
