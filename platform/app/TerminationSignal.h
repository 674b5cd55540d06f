#pragma once
// SIGTERM, the way a session, a service manager or a test asks a program to end, ends it as
// closing its main window does: through the message loop, every window closed and freed. The
// program then ends with the status that says it was asked to, 128 + SIGTERM, as a shell reports
// a program that the signal ended. The signal handler only writes to a pipe; the message loop
// reads it and closes the main window, and every loop that runs ends with it (an error box's, before
// there is a main window or over it).

#include <QSocketNotifier>

#include <memory>

class TerminationSignal {
public:
    // Takes over SIGTERM for as long as it lives; one at a time.
    TerminationSignal();
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

    // The status the program ends with: the given one, or the signal's once it has arrived.
    int Status(int status) const;

private:
    void Received();

    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
    bool FReceived = false;
};
