/*
 * Brackets Qt's dispatch of each event with the Before and After steps of EventDelivery.
 */
#include "platform/app/NativeApplication.h"

#include "platform/ui/EventDelivery.h"

NativeApplication::NativeApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false);  // the application object ends the loop
    EventDelivery::WatchNativeKeys(this);
}

bool NativeApplication::notify(QObject* receiver, QEvent* event)
{
    // An event that Before claims reaches neither the toolkit nor After.
    if (EventDelivery::Before(receiver, event)) return true;
    bool result = QApplication::notify(receiver, event);
    EventDelivery::After(receiver, event);
    return result;
}
