#include "platform/app/NativeApplication.h"

#include "platform/app/TerminationSignal.h"

namespace {

struct Nested {
    explicit Nested(int& depth) : Depth(++depth) {}
    ~Nested() { --Depth; }
    int& Depth;
};

}  // namespace

NativeApplication::NativeApplication(int& argc, char** argv) : QApplication(argc, argv), FDelivery(*this)
{
    setQuitOnLastWindowClosed(false);  // the application object ends the loop
}

bool NativeApplication::notify(QObject* receiver, QEvent* event)
{
    if (TerminationSignal::Overtakes(event, FDepth == 0)) return true;
    const Nested nested(FDepth);
    if (FDelivery.Before(receiver, event)) return true;
    bool result = QApplication::notify(receiver, event);
    FDelivery.After(receiver, event);
    return result;
}
