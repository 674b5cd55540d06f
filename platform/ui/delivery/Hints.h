#pragma once
// Part of event delivery (see EventDelivery.h): pop-up hints.

class QObject;
class QHelpEvent;

namespace EventDelivery {

// Shows the control's Hint where its ShowHint says so, and no other tooltip; always true.
bool HintRequested(QObject* receiver, const QHelpEvent& event);

}  // namespace EventDelivery
