#pragma once
// Part of event delivery (see EventDelivery.h): a window's own events, and the client areas that
// place aligned controls.

class QObject;
class QEvent;

namespace EventDelivery {

void ClientResized(QObject* receiver);
void WindowChanged(QObject* receiver, QEvent* event);

}  // namespace EventDelivery
