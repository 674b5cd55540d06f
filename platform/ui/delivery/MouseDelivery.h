#pragma once
// Part of event delivery (see EventDelivery.h): the mouse buttons going down and up.

class QObject;
class QMouseEvent;

namespace EventDelivery {

void MousePressed(QObject* receiver, const QMouseEvent& event);
void MouseReleased(QObject* receiver, const QMouseEvent& event);

}  // namespace EventDelivery
