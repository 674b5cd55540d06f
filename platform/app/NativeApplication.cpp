/*
 * Brackets Qt's dispatch of each event between two delivery steps, the first of which can consume
 * it.
 */
#include "platform/app/NativeApplication.h"

NativeApplication::NativeApplication(int& argc, char** argv) : QApplication(argc, argv), FDelivery(*this)
{
    setQuitOnLastWindowClosed(false);  // the application object ends the loop
}

bool NativeApplication::notify(QObject* receiver, QEvent* event)
{
    // An event consumed here reaches neither Qt's handling nor After.
    if (FDelivery.Before(receiver, event)) return true;
    bool result = QApplication::notify(receiver, event);
    FDelivery.After(receiver, event);
    return result;
}
