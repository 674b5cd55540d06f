// What the log costs where users feel it, through the real event loop of a window on a desktop (a
// virtual X server with a window manager), the log shown maximized and already holding 1 k,
// 100 k or 1 M lines:
//   - a burst of key events typed into the memo box, queued faster than they are handled, until
//     the last line is logged and painted;
//   - one click of the button, with the lines that it logs, each click handled on its own;
// for the events window, for plain Qt appending the same lines to a QPlainTextEdit one by one,
// and for the plain window that logs nothing (the memo and the button alone). Also the bytes
// that each logged line takes, in the events window's log and in the plain one.
//
// log_bench [--smoke]: --smoke runs each case once, with tiny sizes, to show that it runs.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/NativeApplication.h"

#include "PlainWindows.h"
#include "Samples.h"
#include "events/Demo.h"
#include "support/desktop/DesktopSession.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    std::vector<int> Held = {1000, 100000, 1000000};
    int Keys = 2000;
    int Clicks = 50;
    int Runs = 5;
    int WeighedLines = 40000;
};

// Handles whatever is queued, and what that queues in turn, until nothing is left.
void HandleEverything()
{
    QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
    for (int pass = 0; pass < 1000 && dispatcher->processEvents(QEventLoop::AllEvents); ++pass) {}
}

void AwaitShownMaximized(QWidget* window)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!(window->isVisible() && window->isMaximized()) && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    HandleEverything();
}

// The heap in use, large blocks that the allocator maps on their own included.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// One of the windows measured: its log, the memo box that keys go to and the button.
class Subject {
public:
    virtual ~Subject() = default;
    virtual const char* Name() const = 0;
    virtual QPlainTextEdit* Log() const = 0;
    virtual QPlainTextEdit* KeyTarget() const = 0;
    virtual QWidget* Button() const = 0;
    // Puts lines into the log, as earlier events would have.
    virtual void Hold(int lines) = 0;
    // Logs a key's four lines, the key numbered as given, as the log handlers do.
    virtual void Log4(int key) = 0;

    // Takes the log back to the lines that it held, and the memo box to its text, so that every
    // run starts from the same state.
    void Reset(int lines)
    {
        HandleEverything();
        QPlainTextEdit* memo = KeyTarget();
        memo->setPlainText("This is a memo box.");
        memo->moveCursor(QTextCursor::End);
        QTextDocument* document = Log()->document();
        if (document->blockCount() <= lines) return;
        QTextCursor cursor(document->findBlockByNumber(lines - 1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        document->clearUndoRedoStacks();
        HandleEverything();
    }
};

std::vector<std::string> HeldLines(int count)
{
    const char* kinds[] = {"KEY DOWN in a TMemo", "KEY PRESS [ a ] in a TMemo", "KEY UP in a TMemo", " "};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(kinds[i % 4]);
    return lines;
}

std::vector<std::string> KeyLines(int key)
{
    const std::string character(1, char('a' + key % 26));
    return {"KEY DOWN in a TMemo", "KEY PRESS [ " + character + " ] in a TMemo", "KEY UP in a TMemo", " "};
}

class EventsWindow : public Subject {
public:
    EventsWindow() : FForm(static_cast<TForm1*>(TForm1::classid()->Create(nullptr)))
    {
        FForm->Show();
        AwaitShownMaximized(FForm->Widget());
        FForm->txtMemo->SetFocus();
        HandleEverything();
    }
    const char* Name() const override { return "events window"; }
    QPlainTextEdit* Log() const override { return FForm->Memo1->Editor(); }
    QPlainTextEdit* KeyTarget() const override { return FForm->txtMemo->Editor(); }
    QWidget* Button() const override { return FForm->Button1->Widget(); }
    void Hold(int lines) override
    {
        for (const std::string& line : HeldLines(lines)) FForm->Memo1->Lines()->Add(line);
        HandleEverything();
    }
    void Log4(int key) override
    {
        for (const std::string& line : KeyLines(key)) FForm->Memo1->Lines()->Add(line);
    }

private:
    std::unique_ptr<TForm1> FForm;
};

// The plain window; with logging, an event filter appends the events window's lines one by one.
class PlainWindow : public Subject, public QObject {
public:
    explicit PlainWindow(bool logs) : FWindow(BuildPlainEventsWindow(QIcon())), FLogs(logs)
    {
        FButton = FWindow.Window->findChild<QPushButton*>();
        ShowPlainEventsWindow(FWindow);
        AwaitShownMaximized(FWindow.Window);
        FWindow.Memo->setFocus();
        if (!logs) return;
        FWindow.Memo->installEventFilter(this);
        FButton->installEventFilter(this);
        QObject::connect(FButton, &QPushButton::clicked, FButton, [this] { Add("CLICK on a TButton"); });
        HandleEverything();
    }
    ~PlainWindow() override { delete FWindow.Window; }
    const char* Name() const override { return FLogs ? "plain Qt, line by line" : "memo alone, no log"; }
    QPlainTextEdit* Log() const override { return FWindow.Log; }
    QPlainTextEdit* KeyTarget() const override { return FWindow.Memo; }
    QWidget* Button() const override { return FButton; }
    void Hold(int lines) override
    {
        QString text;
        for (const std::string& line : HeldLines(lines)) text += QString::fromStdString(line) + '\n';
        text.chop(1);
        FWindow.Log->setPlainText(text);
        FWindow.Log->moveCursor(QTextCursor::End);
        HandleEverything();
    }
    void Log4(int key) override
    {
        for (const std::string& line : KeyLines(key)) Add(line);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const char* kind = watched == FButton ? "TButton" : "TMemo";
        switch (event->type()) {
        case QEvent::KeyPress:
            Add(std::string("KEY DOWN in a ") + kind);
            Add("KEY PRESS [ " + static_cast<QKeyEvent*>(event)->text().toStdString() + " ] in a " + kind);
            break;
        case QEvent::KeyRelease:
            Add(std::string("KEY UP in a ") + kind);
            Add(" ");
            break;
        case QEvent::MouseButtonPress: Add(std::string("MOUSE DOWN in a ") + kind); break;
        case QEvent::MouseButtonRelease: Add(std::string("MOUSE UP in a ") + kind); break;
        default: break;
        }
        return false;
    }

private:
    void Add(const std::string& line) { FWindow.Log->appendPlainText(QString::fromStdString(line)); }

    PlainEventsWindow FWindow;
    QPushButton* FButton = nullptr;
    bool FLogs;
};

// Milliseconds for the keys, each pressed and released, all queued at once as a burst that comes
// faster than it is handled, until the last line is logged and painted.
double TypeKeys(Subject& subject, int keys)
{
    QWidget* target = subject.KeyTarget();
    const auto start = Clock::now();
    for (int i = 0; i < keys; ++i) {
        const QString text(QChar('a' + i % 26));
        const int key = Qt::Key_A + i % 26;
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
    HandleEverything();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Microseconds for one click of the button, over the clicks.
double ClickButton(Subject& subject, int clicks)
{
    QWidget* button = subject.Button();
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    const auto start = Clock::now();
    for (int i = 0; i < clicks; ++i) {
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                            Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                            Qt::NoButton, Qt::NoModifier));
        HandleEverything();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / clicks;
}

struct Figures {
    Samples Burst, Click;
};

// The heap that logging takes for each line, in a fresh window: the line, its layout and what
// undoing it keeps. The lines come four to an event, as a key's do.
double BytesPerLoggedLine(Subject& subject, int lines)
{
    const double before = double(HeapInUse());
    for (int i = 0; i < lines; i += 4) {
        subject.Log4(i);
        HandleEverything();
    }
    return (double(HeapInUse()) - before) / lines;
}

using Make = std::function<std::unique_ptr<Subject>()>;

void MeasureAt(int held, const Settings& settings, const std::vector<Make>& makers, std::vector<Figures>& figures)
{
    std::vector<std::unique_ptr<Subject>> subjects;
    for (const Make& make : makers) {
        subjects.push_back(make());
        subjects.back()->Hold(held);
        subjects.back()->Reset(held);
    }
    for (int run = 0; run < settings.Runs; ++run) {
        // Interleaved, each run in another order, so that the machine's drift falls on all alike.
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            const std::size_t i = (k + std::size_t(run)) % subjects.size();
            figures[i].Burst.Add(TypeKeys(*subjects[i], settings.Keys));
            subjects[i]->Reset(held);
            figures[i].Click.Add(ClickButton(*subjects[i], settings.Clicks));
            subjects[i]->Reset(held);
        }
    }
}

void Print(int held, const Settings& settings, const std::vector<Figures>& figures,
           const std::vector<std::string>& names)
{
    std::printf("\n%d lines held, %d runs, median (range)\n", held, settings.Runs);
    std::printf("  %-24s %-28s %-10s %-10s %-26s %s\n", "", "burst of keys, ms", "vs memo", "vs plain", "one click, us",
                "vs plain");
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Figures& f = figures[i];
        std::printf("  %-24s %-28s %-10s %-10s %-26s %s\n", names[i].c_str(), f.Burst.Text().c_str(),
                    Ratio(f.Burst, figures[2].Burst).c_str(), Ratio(f.Burst, figures[1].Burst).c_str(),
                    f.Click.Text().c_str(), Ratio(f.Click, figures[1].Click).c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Settings settings;
    if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0) settings = {{100}, 20, 2, 1, 400};
    desktop::DesktopSession session;
    setenv("DISPLAY", session.DisplayName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    NativeApplication qt(argc, argv);

    const std::vector<Make> makers = {
        [] { return std::make_unique<EventsWindow>(); },
        [] { return std::make_unique<PlainWindow>(true); },
        [] { return std::make_unique<PlainWindow>(false); },
    };
    const std::vector<std::string> names = {"events window", "plain Qt, line by line", "memo alone, no log"};
    std::printf("Log: %d keys (each pressed and released, four lines logged), %d clicks (three lines)\n", settings.Keys,
                settings.Clicks);
    std::vector<double> perKey;
    for (int held : settings.Held) {
        std::vector<Figures> figures(makers.size());
        MeasureAt(held, settings, makers, figures);
        Print(held, settings, figures, names);
        perKey.push_back(figures[0].Burst.Median() / settings.Keys);
    }
    std::printf("\nEvents window, cost per key at the most lines held against the fewest: %.2fx\n",
                perKey.back() / perKey.front());

    // Fresh windows, one at a time, so that what one leaves free counts for none of the others.
    const double ours = BytesPerLoggedLine(*makers[0](), settings.WeighedLines);
    const double plain = BytesPerLoggedLine(*makers[1](), settings.WeighedLines);
    std::printf("Bytes per logged line, over %d lines: events window %.0f, plain Qt line by line %.0f (%.2fx)\n",
                settings.WeighedLines, ours, plain, ours / plain);
    return 0;
}
