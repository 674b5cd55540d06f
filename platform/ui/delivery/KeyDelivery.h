#pragma once
// Part of event delivery (see EventDelivery.h): keys going down and up in the controls.

class QObject;
class QKeyEvent;

namespace EventDelivery {

bool KeyPressed(QObject* receiver, const QKeyEvent& event);
bool KeyReleased(QObject* receiver, const QKeyEvent& event);

}  // namespace EventDelivery
