#pragma once
// SIGTERM, the way a session, a service manager or a test asks a program to end, ends it as
// closing its main window does: through the message loop, with the status WinMain returns. The
// signal handler only writes to a pipe; the message loop reads it and closes the main window.

#include <QSocketNotifier>
#include <memory>

class TerminationSignal {
public:
    // Takes over SIGTERM for as long as it lives; one at a time.
    TerminationSignal();
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

private:
    void Received();

    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
};
