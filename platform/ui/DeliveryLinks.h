#pragma once
// Part of event delivery (see EventDelivery.h): which control the input of each toolkit object is,
// and which control's aligned children each client area places.

class QObject;
class TControl;
class TWinControl;
class TCustomForm;

namespace EventDelivery {

void LinkInput(TControl* control, const QObject* object);
void LinkClientArea(TWinControl* control, const QObject* client);
// Forgets every object linked to the control.
void Unlink(const TControl* control);

// The control whose input reaches the object, or null.
TControl* ControlOf(const QObject* object);
TWinControl* WinControlOf(const QObject* object);
// The window whose own widget the object is, or null.
TCustomForm* FormOf(const QObject* object);
// The control whose client area the object is, or null.
TWinControl* ClientOf(const QObject* object);

}  // namespace EventDelivery
