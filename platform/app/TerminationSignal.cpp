#include "platform/app/TerminationSignal.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/ui/Form.h"

#include "platform/app/Application.h"

namespace {

int WriteEnd = -1;

void OnTerminate(int)
{
    const char signalled = 1;
    [[maybe_unused]] const ssize_t written = write(WriteEnd, &signalled, 1);
}

}  // namespace

TerminationSignal::TerminationSignal()
{
    if (pipe(FPipe) != 0) return;  // without a pipe SIGTERM keeps its default: the program ends
    for (int end : FPipe) fcntl(end, F_SETFD, FD_CLOEXEC);
    fcntl(FPipe[1], F_SETFL, O_NONBLOCK);  // a handler never blocks on a full pipe
    WriteEnd = FPipe[1];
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
    WriteEnd = -1;
    FNotifier.reset();
    close(FPipe[0]);
    close(FPipe[1]);
}

int TerminationSignal::Status(int status) const { return FReceived ? 128 + SIGTERM : status; }

void TerminationSignal::Received()
{
    char signalled;
    [[maybe_unused]] const ssize_t read = ::read(FPipe[0], &signalled, 1);
    FReceived = true;
    if (Application) {
        if (TCustomForm* main = Application->MainForm()) main->Close();
        else Application->Terminate();
        if (!Application->Terminated()) return;  // the main window chose to stay open
    }
    // Every loop ends, not only the message loop: a box's own, shown at start or over the window,
    // would otherwise keep the program waiting for a user who is not there.
    QCoreApplication::exit(0);
}
