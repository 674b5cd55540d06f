#pragma once
// The Qt application under the platform: every event passes through event delivery around the
// toolkit's own handling, after SIGTERM has had its chance to overtake it.

#include <QApplication>

class NativeApplication : public QApplication {
public:
    NativeApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    int FDepth = 0;  // events being delivered, one inside another's handling
};
