// The log benchmark's baselines, in a plain QApplication (see LogSubject.h): the events window
// built in plain Qt, whose log an event filter appends the events window's lines to one by one
// (plain_log_subject log), the same with the log's undo off (log undo-off), the same lines
// gathered and appended once a pass of the event loop, with one appendPlainText of the pass's
// lines, as a careful Qt programmer writes it (plain_log_subject batched), or that logs nothing,
// the memo box and the button alone (plain_log_subject).

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>

#include <cstring>
#include <string>

#include "LogSubject.h"
#include "PlainWindows.h"

namespace {

// A key's text as the log shows it: a control character, such as Return's, as its picture.
std::string Shown(QString text)
{
    for (QChar& c : text)
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());
    return text.toStdString();
}

// How the lines reach the log.
enum class Logging { None, LineByLine, OncePerPass };

class PlainWindow : public LogSubject, public QObject {
public:
    PlainWindow(Logging logging, bool undo)
        : FWindow(BuildPlainEventsWindow(QIcon())),
          FLogs(logging != Logging::None),
          FBatched(logging == Logging::OncePerPass)
    {
        FButton = FWindow.Window->findChild<QPushButton*>();
        FWindow.Log->setUndoRedoEnabled(undo);
        if (!FLogs) return;
        FWindow.Memo->installEventFilter(this);
        FButton->installEventFilter(this);
        QObject::connect(FButton, &QPushButton::clicked, FButton, [this] { Add("CLICK on a TButton"); });
    }
    ~PlainWindow() override { delete FWindow.Window; }
    QWidget* Window() const override { return FWindow.Window; }
    QPlainTextEdit* Log() const override { return FLogs ? FWindow.Log : nullptr; }
    QPlainTextEdit* KeyTarget() const override { return FWindow.Memo; }
    QWidget* Button() const override { return FButton; }
    void Hold(int lines) override
    {
        QString text = FWindow.Log->toPlainText();
        for (const std::string& line : HeldLines(lines))
            text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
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
            Add("KEY PRESS [ " + Shown(static_cast<QKeyEvent*>(event)->text()) + " ] in a " + kind);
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
    void Add(const std::string& line)
    {
        if (!FBatched) {
            FWindow.Log->appendPlainText(QString::fromStdString(line));
            return;
        }
        // Queued behind the events already waiting, so that it comes once this pass has handled them.
        if (FPending.isEmpty())
            QMetaObject::invokeMethod(
                this, [this] { Flush(); }, Qt::QueuedConnection);
        FPending.append(QString::fromStdString(line));
    }
    void Flush()
    {
        FWindow.Log->appendPlainText(FPending.join(QChar('\n')));
        FPending.clear();
    }

    PlainEventsWindow FWindow;
    QPushButton* FButton = nullptr;
    bool FLogs;
    bool FBatched;
    QStringList FPending;  // the lines of this pass, not yet in the log
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const Logging logging = mode == "log"       ? Logging::LineByLine
                            : mode == "batched" ? Logging::OncePerPass
                                                : Logging::None;
    const bool undo = !(argc > 2 && std::strcmp(argv[2], "undo-off") == 0);
    QApplication qt(argc, argv);
    PlainWindow window(logging, undo);
    return RunLogSubject(window);
}
