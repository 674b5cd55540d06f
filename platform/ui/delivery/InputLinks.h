#pragma once
// Part of event delivery (see EventDelivery.h): the control that the input of a toolkit object is,
// as Registration.h linked them, and the control whose aligned children a client area places.

class QObject;
class TControl;
class TWinControl;
class TCustomForm;

namespace EventDelivery {

// The control whose input reaches the object, or null.
TControl* ControlOf(const QObject* object);
TWinControl* WinControlOf(const QObject* object);
// The window whose own widget the object is, or null.
TCustomForm* FormOf(const QObject* object);
// The control whose client area the object is, or null.
TWinControl* ClientOf(const QObject* object);

}  // namespace EventDelivery
