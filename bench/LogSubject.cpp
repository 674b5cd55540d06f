/*
 * Runs one window as a measured program: it shows the window, prints its id, then answers each
 * command line on standard input through Answer. A measure builds a Watch, which notes the clocks
 * and the log's line count, feeds keys or clicks into the event loop, and asks the Watch for its
 * figures once queued events are handled and the X server has caught up. Reset then cuts the log
 * back to the held number of lines, a count kept in RunLogSubject and passed along, so it must
 * match what the last "hold" set.
 */
#include "LogSubject.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QtGui/qguiapplication_platform.h>

#include <malloc.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds TypedLimit{120};
// The same length that the benchmark's BurstText uses, so that posted and typed bursts break their
// lines alike.
constexpr int LineLength = 60;

// The heap in use, large blocks that the allocator maps on their own included.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// User and system time added, for all threads of the process; 1 s and 250,000 µs give 1250 ms.
double ProcessorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Until the X server has taken everything sent to it so far, the painted pixels included.
void SyncWithServer()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* connection = x11->connection();
    // The server handles a connection's requests in order, so waiting for this reply means that
    // the drawing requests sent before it have been taken. The focus itself is of no interest; the
    // reply is allocated by xcb and must be freed here.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Maximizing is up to the window manager and comes later as events, so the loop keeps handling
// them. After five seconds it goes on regardless, without an error.
void AwaitShownMaximized(QWidget* window)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!(window->isVisible() && window->isMaximized()) && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    HandleEverything();
}

// The pixels of the log painted, and the key releases that reach the key target, while it lives.
class Watch : public QObject {
public:
    Watch(LogSubject& subject) : FSubject(subject)
    {
        // A scroll area paints its contents on its viewport, so the filter goes there; on the text
        // edit itself it would miss the log's paint events.
        if (FSubject.Log()) FSubject.Log()->viewport()->installEventFilter(this);
        FSubject.KeyTarget()->installEventFilter(this);
        FLines = Lines();
    }
    ~Watch() override
    {
        if (FSubject.Log()) FSubject.Log()->viewport()->removeEventFilter(this);
        FSubject.KeyTarget()->removeEventFilter(this);
    }
    int Releases() const { return FReleases; }

    // The figures since the watch began, once everything is handled and painted.
    std::string Figures()
    {
        // Handling comes first, since it creates the paint requests that the sync then waits for;
        // the wall clock is read only after both.
        HandleEverything();
        SyncWithServer();
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - FStart).count();
        std::ostringstream figures;
        figures << "wall_ms=" << wall << " cpu_ms=" << ProcessorMilliseconds() - FProcessorStart
                << " lines=" << Lines() - FLines << " pixels=" << FPixels;
        return figures.str();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sums the area of each rectangle in the repainted region, so an area painted twice counts
        // twice: a strip of 100 by 20 adds 2000 each time.
        if (event->type() == QEvent::Paint && watched != FSubject.KeyTarget())
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                FPixels += double(rect.width()) * rect.height();
        if (event->type() == QEvent::KeyRelease && watched == FSubject.KeyTarget()) ++FReleases;
        // False lets the event go on to its widget; true would swallow the keys and the painting
        // being measured.
        return false;
    }

private:
    int Lines() const { return FSubject.Log() ? FSubject.Log()->document()->blockCount() : 0; }

    LogSubject& FSubject;
    const Clock::time_point FStart = Clock::now();
    const double FProcessorStart = ProcessorMilliseconds();
    double FPixels = 0;
    int FLines = 0;
    int FReleases = 0;
};

// Takes the log back to the lines that it held, and the memo box to its text, so that every
// measure starts from the same state.
void Reset(LogSubject& subject, int lines)
{
    HandleEverything();
    QPlainTextEdit* memo = subject.KeyTarget();
    memo->setPlainText("This is a memo box.");
    memo->moveCursor(QTextCursor::End);
    QPlainTextEdit* log = subject.Log();
    if (log && lines == 0) log->clear();
    if (log && lines > 0 && log->document()->blockCount() > lines) {
        // Blocks count from 0, so lines - 1 is the last one to keep. Selecting from its end takes
        // in the line break after it: with 1000 held and 1004 present, block 999 stays whole and
        // the last four go.
        QTextCursor cursor(log->document()->findBlockByNumber(lines - 1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Removing text can itself be recorded for undo, which would keep the removed lines in
        // memory and let the history grow with each measure.
        log->document()->clearUndoRedoStacks();
    }
    HandleEverything();
}

// Letters in lines of the length a hand types, each ended with Return: the memo box lays out its
// whole line again for each key, which for one endless line would outweigh all else.
void PostKey(QWidget* target, int key, QEvent::Type type)
{
    // Key 59 is a Return, as are 119 and 179; key 60 goes on with the letter for 60 % 26 = 8, an
    // "i". Posted events belong to Qt's queue, which deletes them, hence the plain new.
    if (key % LineLength == LineLength - 1) {
        QCoreApplication::postEvent(target, new QKeyEvent(type, Qt::Key_Return, Qt::NoModifier, "\r"));
        return;
    }
    const QString text(QChar('a' + key % 26));
    QCoreApplication::postEvent(target, new QKeyEvent(type, Qt::Key_A + key % 26, Qt::NoModifier, text));
}

void PostClick(QWidget* button)
{
    const QPointF at = QRectF(button->rect()).center(), global = button->mapToGlobal(at);
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // The last button argument is the state after the event: none is held any more once the left
    // one is released.
    QCoreApplication::postEvent(
        button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

std::string Posted(LogSubject& subject, int keys)
{
    // Built before the first key is queued, so the cost of queuing counts too. Nothing is handled
    // until Figures runs the event loop.
    Watch watch(subject);
    for (int i = 0; i < keys; ++i) {
        PostKey(subject.KeyTarget(), i, QEvent::KeyPress);
        PostKey(subject.KeyTarget(), i, QEvent::KeyRelease);
    }
    return watch.Figures();
}

std::string OnePerPass(LogSubject& subject, int keys, bool pressWithRelease)
{
    Watch watch(subject);
    for (int i = 0; i < keys; ++i) {
        PostKey(subject.KeyTarget(), i, QEvent::KeyPress);
        // Handling here gives the press a pass of its own; without it, press and release wait in
        // the queue together.
        if (!pressWithRelease) HandleEverything();
        PostKey(subject.KeyTarget(), i, QEvent::KeyRelease);
        HandleEverything();
    }
    return watch.Figures();
}

std::string Clicks(LogSubject& subject, int clicks)
{
    Watch watch(subject);
    for (int i = 0; i < clicks; ++i) {
        PostClick(subject.Button());
        HandleEverything();
    }
    return watch.Figures();
}

// The keys come from the benchmark through the X server to the window that has the focus.
std::string Typed(LogSubject& subject, int keys)
{
    const auto focusDeadline = Clock::now() + std::chrono::seconds(5);
    subject.KeyTarget()->setFocus();
    while (!(subject.Window()->isActiveWindow() && QApplication::focusWidget() == subject.KeyTarget()) &&
           Clock::now() < focusDeadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Leaves before collection is toggled, so a failed attempt does not invert the on and off of
    // later bursts.
    if (QApplication::focusWidget() != subject.KeyTarget()) return "error the window has no keyboard focus";
    Watch watch(subject);
    // Under callgrind, started with collection off, the instructions of this burst alone, in a
    // file of their own; nothing elsewhere.
    CALLGRIND_TOGGLE_COLLECT;
    // Sent only once the Watch counts releases, as the benchmark starts typing when it reads this;
    // the flush matters because it waits for the line.
    std::cout << "ready" << std::endl;
    const auto deadline = Clock::now() + TypedLimit;
    // The last release marks the end of the burst. Should keys get lost, the limit turns an
    // endless wait into an error answer.
    while (watch.Releases() < keys && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    std::string figures = watch.Releases() < keys ? "error only " + std::to_string(watch.Releases()) + " of " +
                                                        std::to_string(keys) + " keys came"
                                                  : watch.Figures();
    CALLGRIND_TOGGLE_COLLECT;
    // Writes the counts to a numbered file and sets them back to zero, so each burst has its own
    // dump; the benchmark relies on this when it drops the first.
    CALLGRIND_DUMP_STATS;
    return figures;
}

std::string BytesPerLine(LogSubject& subject, int lines)
{
    HandleEverything();
    const double before = double(HeapInUse());
    // Each step logs four lines, so the count should be a multiple of four: 400 lines take 100
    // steps, numbered 0, 4, up to 396.
    for (int i = 0; i < lines; i += 4) {
        subject.Log4(i);
        HandleEverything();
    }
    std::ostringstream figures;
    figures << "bytes_per_line=" << (double(HeapInUse()) - before) / lines;
    return figures.str();
}

// What the desktop sent while the program waited for its command, such as the focus going to
// another window, is handled before it is measured.
void CatchUp()
{
    // Polls for a while instead of stopping at the first empty queue, since events from the server
    // may still be on their way.
    const auto until = Clock::now() + std::chrono::milliseconds(50);
    while (Clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    HandleEverything();
}

std::string Answer(LogSubject& subject, const std::string& command, int count, int& held)
{
    CatchUp();
    if (command == "hold") {
        // Only the difference is added: going from 1,000 to 100,000 adds 99,000. For a smaller
        // count HeldLines yields nothing, and Reset does the cutting.
        subject.Hold(count - held);
        held = count;
        Reset(subject, held);
        return "ok";
    }
    if (command == "bytes") return BytesPerLine(subject, count);
    std::string answer = command == "posted"   ? Posted(subject, count)
                         : command == "keys"   ? OnePerPass(subject, count, false)
                         : command == "pairs"  ? OnePerPass(subject, count, true)
                         : command == "clicks" ? Clicks(subject, count)
                         : command == "typed"  ? Typed(subject, count)
                                               : "error no command '" + command + "'";
    Reset(subject, held);
    return answer;
}

}  // namespace

std::vector<std::string> HeldLines(int count)
{
    const char* kinds[] = {"KEY DOWN in a TMemo", "KEY PRESS [ a ] in a TMemo", "KEY UP in a TMemo", " "};
    std::vector<std::string> lines;
    // The four kinds repeat, so six lines end with a key's first two; a count of zero or less
    // gives an empty list.
    for (int i = 0; i < count; ++i) lines.push_back(kinds[i % 4]);
    return lines;
}

std::vector<std::string> KeyLines(int key)
{
    const std::string character(1, char('a' + key % 26));
    return {"KEY DOWN in a TMemo", "KEY PRESS [ " + character + " ] in a TMemo", "KEY UP in a TMemo", " "};
}

void HandleEverything()
{
    QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
    // The dispatcher is called directly because its result tells whether anything was handled. The
    // cap of 1000 passes keeps events that forever queue others from hanging the program.
    for (int pass = 0; pass < 1000 && dispatcher->processEvents(QEventLoop::AllEvents); ++pass) {}
}

int RunLogSubject(LogSubject& subject)
{
    subject.Window()->showMaximized();
    AwaitShownMaximized(subject.Window());
    subject.KeyTarget()->setFocus();
    HandleEverything();
    std::cout << "window " << subject.Window()->winId() << std::endl;
    int held = 0;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string command;
        int count = 0;
        // A command without a number leaves the count at zero.
        words >> command >> count;
        if (command == "quit") break;
        std::cout << Answer(subject, command, count, held) << std::endl;
    }
    return 0;
}
