#pragma once
// Part of event delivery (see EventDelivery.h): the focus, the window's active control, and the
// keyboard leaving a window and coming back.

class QObject;
class QFocusEvent;
class TCustomForm;

namespace EventDelivery {

void FocusArrived(QObject* receiver, const QFocusEvent& event);
void KeyboardLeft();
void WindowLostKeyboard(QObject* receiver);
void KeyboardBack(TCustomForm* form);
void MenuClosed(QObject* receiver);

}  // namespace EventDelivery
