#include "platform/ui/Substitution.h"

#include <QCoreApplication>

namespace EventDelivery {
namespace {

int Substituting = 0;  // substituted events on their way, one inside another at most

}  // namespace

Substitution::Substitution() { ++Substituting; }

Substitution::~Substitution() { --Substituting; }

bool Substitution::Active() { return Substituting > 0; }

void SendInstead(QObject* receiver, QEvent* substitute)
{
    Substitution substitution;
    QCoreApplication::sendEvent(receiver, substitute);
}

}  // namespace EventDelivery
