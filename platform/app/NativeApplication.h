#pragma once
// The Qt application under the platform: every event passes through event delivery around the
// toolkit's own handling, after SIGTERM has had its chance to overtake it.

#include <QApplication>

#include "platform/ui/delivery/EventDelivery.h"

class NativeApplication : public QApplication {
public:
    NativeApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    TEventDelivery FDelivery;
    int FDepth = 0;  // events being delivered, one inside another's handling
};
