#pragma once
// The Qt application under the platform: every event passes through event delivery around the
// toolkit's own handling.

#include <QApplication>

#include "platform/ui/delivery/EventDelivery.h"

class NativeApplication : public QApplication {
public:
    NativeApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    TEventDelivery FDelivery;
};
