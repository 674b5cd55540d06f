#include "platform/app/TerminationSignal.h"

#include <QCoreApplication>
#include <QEvent>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/ui/Form.h"

#include "platform/app/Application.h"

namespace {

// What the handler may touch: a lock-free counter and the pipe's write end.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> Arrived{0};
int WriteEnd = -1;
TerminationSignal* Current = nullptr;

void OnTerminate(int)
{
    Arrived.fetch_add(1, std::memory_order_relaxed);
    const char signalled = 1;
    [[maybe_unused]] const ssize_t written = write(WriteEnd, &signalled, 1);
}

}  // namespace

TerminationSignal::TerminationSignal()
{
    if (pipe(FPipe) != 0) return;  // without a pipe SIGTERM keeps its default: the program ends
    for (int end : FPipe) fcntl(end, F_SETFD, FD_CLOEXEC);
    for (int end : FPipe) fcntl(end, F_SETFL, O_NONBLOCK);  // a handler never blocks on a full pipe
    WriteEnd = FPipe[1];
    Arrived = 0;
    Current = this;
    FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] { Received(); });
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    if (FPipe[0] < 0) return;
    signal(SIGTERM, SIG_DFL);
    Current = nullptr;
    WriteEnd = -1;
    FNotifier.reset();
    close(FPipe[0]);
    close(FPipe[1]);
}

int TerminationSignal::Status(int status) const { return FActedOn > 0 ? 128 + SIGTERM : status; }

bool TerminationSignal::Overtakes(const QEvent* event, bool outermost)
{
    if (!Current) return false;
    if (outermost && Arrived.load(std::memory_order_relaxed) > Current->FActedOn) Current->Act();
    return Current->FEnding && event->isInputEvent();
}

// The pipe wakes the loop; the signals it stands for may have been acted on already.
void TerminationSignal::Received()
{
    char signalled[16];
    while (::read(FPipe[0], signalled, sizeof signalled) > 0) {}
    if (Arrived.load(std::memory_order_relaxed) > FActedOn) Act();
}

void TerminationSignal::Act()
{
    FActedOn = Arrived.load(std::memory_order_relaxed);
    if (Application) {
        if (TCustomForm* main = Application->MainForm()) main->Close();
        else Application->Terminate();
        if (!Application->Terminated()) return;  // the main window chose to stay open
    }
    FEnding = true;
    // Every loop ends, not only the message loop: a box's own, shown at start or over the window,
    // would otherwise keep the program waiting for a user who is not there.
    QCoreApplication::exit(0);
}
