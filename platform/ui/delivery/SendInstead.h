#pragma once
// Part of event delivery (see EventDelivery.h): an event that delivery sends in place of one that
// arrived (a key as a handler changed it, a menu that waited for its key) reaches the toolkit's own
// handling without being delivered again.

class QObject;
class QEvent;

namespace EventDelivery {

// Sends the event in place of the one that arrived; delivery lets it and every event that it
// causes pass untouched.
void SendInstead(QObject* receiver, QEvent* substitute);

// Whether an event sent instead is on its way.
bool SendingInstead();

}  // namespace EventDelivery
