#pragma once
// Part of event delivery (see EventDelivery.h): an event that delivery sends in place of one that
// arrived, changed by a handler, reaches the toolkit's own handling without being delivered again.

class QObject;
class QEvent;

namespace EventDelivery {

// While one lives, delivery lets every event pass untouched.
class Substitution {
public:
    Substitution();
    ~Substitution();
    Substitution(const Substitution&) = delete;
    Substitution& operator=(const Substitution&) = delete;

    static bool Active();
};

// Sends the event in place of the one that arrived.
void SendInstead(QObject* receiver, QEvent* substitute);

}  // namespace EventDelivery
