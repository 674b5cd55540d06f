#pragma once
// SIGTERM, the way a session, a service manager or a test asks a program to end, ends it as
// closing its main window does: through the message loop, every window closed and freed. The
// program then ends with the status that says it was asked to, 128 + SIGTERM, as a shell reports
// a program that the signal ended. The signal handler only counts the signal and writes to a pipe.
// The application acts on it before it delivers its next event, so that input queued before it
// (a burst of keys that takes seconds to handle) does not hold it up, and the pipe wakes a loop
// that has nothing to deliver. Acting closes the main window, and every loop that runs ends with
// it (an error box's, before there is a main window or over it); input that is still queued then
// is dropped.

#include <QSocketNotifier>

#include <memory>

class QEvent;

class TerminationSignal {
public:
    // Takes over SIGTERM for as long as it lives; one at a time.
    TerminationSignal();
    ~TerminationSignal();
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

    // The status the program ends with: the given one, or the signal's once it has arrived.
    int Status(int status) const;

    // Called before each event is delivered: acts on a signal that has arrived, where the event
    // comes straight from a loop (outermost) rather than from inside another event's handling.
    // True for input that comes while the program ends, which is then not delivered.
    static bool Overtakes(const QEvent* event, bool outermost);

private:
    void Received();
    void Act();

    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
    int FActedOn = 0;  // the signals acted on so far
    bool FEnding = false;
};
