// The process entry: make the Qt application and the application object, call WinMain once,
// then free the application object and with it every window and component, and exit with
// WinMain's value.

#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/Exceptions.h"
#include "platform/app/NativeApplication.h"
#include "platform/app/TerminationSignal.h"
#include "platform/core/Resources.h"
#include "platform/app/WinMain.h"
#include "generated/ProgramVersion.h"

struct TInstance {
    std::string FileName;
};

namespace {

constexpr int NoDesktopStatus = 2;
constexpr int UncaughtStatus = 3;

std::string ProgramName;

// While Qt connects to the desktop, its messages are held back: when no desktop can be reached,
// one line of ours says so instead of the toolkit's abort.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg) return;
    QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr, "%s: no desktop to open windows on (%s); run it in a desktop session or under xvfb-run\n",
                 ProgramName.c_str(),
                 display.isEmpty() ? "DISPLAY is not set" : ("cannot reach display " + display.toStdString()).c_str());
    std::_Exit(NoDesktopStatus);
}

std::string CommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
    return line;
}

// The name under which the desktop knows the program, its desktop file's; the program's own name
// (what screen readers say) stays its file's.
void ReportApplicationId()
{
    if (!ResourceExists("APPID")) return;
    const std::vector<Byte> id = LoadResource("APPID");
    QGuiApplication::setDesktopFileName(QString::fromUtf8(reinterpret_cast<const char*>(id.data()), qsizetype(id.size())));
}

int Uncaught(const char* what)
{
    std::fprintf(stderr, "%s: stopped by an unhandled exception: %s\n", ProgramName.c_str(), what);
    return UncaughtStatus;
}

}  // namespace

int main(int argc, char** argv)
{
    ProgramName = QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName().toStdString();
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    NativeApplication qt(argc, argv);
    qInstallMessageHandler(previous);
    TerminationSignal termination;

    const TInstance instance{QCoreApplication::applicationFilePath().toStdString()};
    const std::string commandLine = CommandLine(argc, argv);
    int status = UncaughtStatus;
    try {
        ReportApplicationId();
        QCoreApplication::setApplicationVersion(ProgramVersion);
        Application = new TApplication(nullptr);
        status = WinMain(&instance, nullptr, commandLine.c_str(), SW_SHOWDEFAULT);
    } catch (const Exception& e) {
        status = Uncaught(e.Message().c_str());
    } catch (const std::exception& e) {
        status = Uncaught(e.what());
    } catch (...) {
        status = Uncaught("of an unknown kind");
    }
    delete Application;
    Application = nullptr;
    return status;
}
