// The soak's subject: the events window, built from its layout, in the project's own application,
// shown maximized and left to its event loop for as long as the soak runs. The soak gives it real
// input through the X server and, on its standard input, one command a line, each answered with
// one line on its standard output:
//
//   where       "ready", the window's id, whether it is shown maximized and active, then each
//               sample control's centre on the screen (name=x,y), where the soak clicks
//   active      whether the window has the keyboard (active=1 or 0)
//   popup       whether a menu is open (popup=1 or 0), once the input that the X server had
//               when asked has been handled; once none is, the server has also taken the end of
//               its grab of the keyboard, so keys sent then reach the window
//   state       for a failure's report: the widget with the focus, the active window, any menu open
//   count       the lines that the log holds (lines=N)
//   dump PATH   writes the log's lines to the file, one a line (dumped=N)
//   heap        the heap in use and the resident memory, in bytes (heap=B rss=B text=B), text being
//               the bytes of the log's lines
//   clear       empties the log, then answers as heap does
//
// Commands are read by the event loop, between events, so that the window keeps taking input.

#include <QApplication>
#include <QSocketNotifier>
#include <QtGui/qguiapplication_platform.h>

#include <malloc.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/app/NativeApplication.h"

#include "events/Demo.h"

namespace {

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

// Until the X server has taken everything sent to it so far.
void SyncWithServer()
{
    xcb_connection_t* connection = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void HandleEverything()
{
    for (int i = 0; i < 100; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

class Subject {
public:
    Subject() : FForm(static_cast<TForm1*>(TForm1::classid()->Create(nullptr)))
    {
        FForm->Show();
        QObject::connect(&FCommands, &QSocketNotifier::activated, [this] { ReadCommands(); });
    }

private:
    void ReadCommands()
    {
        char buffer[4096];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            FCommands.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        FPending.append(buffer, std::size_t(read));
        for (std::size_t end; (end = FPending.find('\n')) != std::string::npos; FPending.erase(0, end + 1))
            std::cout << Answer(FPending.substr(0, end)) << std::endl;
    }

    std::string Answer(const std::string& line)
    {
        std::istringstream command(line);
        std::string verb, argument;
        command >> verb >> argument;
        std::ostringstream answer;
        TStrings& log = *FForm->Memo1->Lines();
        if (verb == "where") {
            QWidget* window = FForm->Widget();
            answer << "ready window=" << window->winId()
                   << " maximized=" << (window->isVisible() && window->isMaximized() && window->isActiveWindow());
            for (TControl* control :
                 {static_cast<TControl*>(FForm->txtMemo), static_cast<TControl*>(FForm->Button1),
                  static_cast<TControl*>(FForm->CheckBox1), static_cast<TControl*>(FForm->RadioButton1),
                  static_cast<TControl*>(FForm->RadioButton2), static_cast<TControl*>(FForm->RadioButton3),
                  static_cast<TControl*>(FForm->Memo1)}) {
                const QPoint centre = control->Widget()->mapToGlobal(control->Widget()->rect().center());
                answer << " " << control->Name().str() << "=" << centre.x() << "," << centre.y();
            }
        } else if (verb == "active") {
            answer << "active=" << FForm->Widget()->isActiveWindow();
        } else if (verb == "popup") {
            SyncWithServer();
            HandleEverything();
            const bool open = QApplication::activePopupWidget();
            SyncWithServer();
            answer << "popup=" << open;
        } else if (verb == "state") {
            const auto describe = [](const QObject* object) {
                return object
                           ? std::string(object->metaObject()->className()) + "/" + object->objectName().toStdString()
                           : std::string("none");
            };
            answer << "focus=" << describe(QApplication::focusWidget())
                   << " active=" << describe(QApplication::activeWindow())
                   << " popup=" << describe(QApplication::activePopupWidget());
        } else if (verb == "count") {
            answer << "lines=" << log.Count();
        } else if (verb == "dump") {
            std::ofstream out(argument, std::ios::binary);
            for (int i = 0; i < log.Count(); ++i) out << log[i].str() << "\n";
            answer << "dumped=" << log.Count();
        } else if (verb == "heap" || verb == "clear") {
            if (verb == "clear") log.Clear();
            HandleEverything();
            std::size_t text = 0;
            for (int i = 0; i < log.Count(); ++i) text += log[i].Length();
            answer << "heap=" << HeapInUse() << " rss=" << ResidentBytes() << " text=" << text;
        } else {
            answer << "error=unknown command " << verb;
        }
        return answer.str();
    }

    std::unique_ptr<TForm1> FForm;
    QSocketNotifier FCommands{STDIN_FILENO, QSocketNotifier::Read};
    std::string FPending;
};

}  // namespace

int main(int argc, char** argv)
{
    NativeApplication qt(argc, argv);
    Subject subject;
    return QApplication::exec();
}
