/*
 * Answers a tooltip request with the hint of the control linked to the receiver; without a control
 * or hint text nothing pops up.
 */
#include "platform/ui/delivery/Hints.h"

#include <QHelpEvent>
#include <QToolTip>

#include "platform/ui/Control.h"
#include "platform/ui/delivery/InputLinks.h"

namespace EventDelivery {

bool HintRequested(QObject* receiver, const QHelpEvent& event)
{
    TControl* control = ControlOf(receiver);
    if (control && control->ShowHint() && !control->Hint().IsEmpty())
        QToolTip::showText(event.globalPos(), ToQString(control->Hint()), control->Widget());
    return true;
}

}  // namespace EventDelivery
