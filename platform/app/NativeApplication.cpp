#include "platform/app/NativeApplication.h"

#include "platform/ui/EventDelivery.h"

#include "platform/app/TerminationSignal.h"

namespace {

struct Nested {
    explicit Nested(int& depth) : Depth(++depth) {}
    ~Nested() { --Depth; }
    int& Depth;
};

}  // namespace

NativeApplication::NativeApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false);  // the application object ends the loop
    EventDelivery::WatchNativeKeys(this);
}

bool NativeApplication::notify(QObject* receiver, QEvent* event)
{
    if (TerminationSignal::Overtakes(event, FDepth == 0)) return true;
    const Nested nested(FDepth);
    if (EventDelivery::Before(receiver, event)) return true;
    bool result = QApplication::notify(receiver, event);
    EventDelivery::After(receiver, event);
    return result;
}
