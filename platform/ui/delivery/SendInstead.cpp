/*
 * Sends a substitute event synchronously and counts it as under way until its handling returns,
 * which SendingInstead reports.
 */
#include "platform/ui/delivery/SendInstead.h"

#include <QCoreApplication>

#include "platform/ui/delivery/DeliveryState.h"

namespace EventDelivery {

void SendInstead(QObject* receiver, QEvent* substitute)
{
    TDeliveryState* state = CurrentState();
    if (!state) {
        QCoreApplication::sendEvent(receiver, substitute);
        return;
    }
    // A count rather than a flag, as sends can nest: when an inner one ends, 2 falls to 1 and the
    // outer still counts.
    struct TOnItsWay {
        int& Sending;
        explicit TOnItsWay(int& sending) : Sending(++sending) {}
        ~TOnItsWay() { --Sending; }
    } onItsWay(state->SendingInstead);
    QCoreApplication::sendEvent(receiver, substitute);
}

bool SendingInstead()
{
    const TDeliveryState* state = CurrentState();
    return state && state->SendingInstead > 0;
}

}  // namespace EventDelivery
