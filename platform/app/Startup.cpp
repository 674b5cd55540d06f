// The process entry: make the Qt application and the application object, call WinMain once,
// then free the application object and with it every window and component, and exit with
// WinMain's value.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Resources.h"

#include "platform/app/Application.h"
#include "platform/app/NativeApplication.h"
#include "platform/app/TerminationSignal.h"
#include "platform/app/ToolkitTranslation.h"
#include "platform/app/WinMain.h"

#include "generated/ProgramVersion.h"

struct TInstance {
    std::string FileName;
};

namespace {

constexpr int NoDesktopStatus = 2;
constexpr int NoResourcesStatus = 2;
constexpr int UncaughtStatus = 3;

std::string ProgramName;

// The platforms that the toolkit can start on: the keys of the platform plugins where it looks
// for them, to name in the start-up line when the one asked for is not among them.
QStringList InstalledPlatforms()
{
    QStringList directories;
    for (const QString& path : QCoreApplication::libraryPaths()) directories << path + "/platforms";
    if (QByteArray extra = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"); !extra.isEmpty())
        directories << QString::fromLocal8Bit(extra);
    QStringList keys;
    for (const QString& directory : directories)
        for (const QFileInfo& file : QDir(directory).entryInfoList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue key : metaData.value("MetaData").toObject().value("Keys").toArray())
                keys << key.toString();
        }
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

// What keeps a desktop platform from its display; empty for a platform that needs none.
std::string DisplayProblem(const QString& platform)
{
    const char* variable = platform == "xcb" ? "DISPLAY" : platform.startsWith("wayland") ? "WAYLAND_DISPLAY" : nullptr;
    if (!variable) return {};
    const QByteArray display = qgetenv(variable);
    if (display.isEmpty()) return std::string(variable) + " is not set";
    return (platform == "xcb" ? "cannot reach display " : "cannot reach Wayland display ") + display.toStdString();
}

std::string NoDesktopLine(const std::string& causes)
{
    return ProgramName + ": no desktop to open windows on (" + causes +
           "); run it in a desktop session or under xvfb-run";
}

// The one line that says why the toolkit did not start. Without QT_QPA_PLATFORM it tried the
// desktop that DISPLAY names; with it, each platform that it lists (separated by ';', each
// possibly followed by ':' and its options), which may be missing, or no desktop, or neither.
std::string StartupFailureLine()
{
    const QString requested = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    if (requested.isEmpty()) return NoDesktopLine(DisplayProblem("xcb"));
    const QStringList installed = InstalledPlatforms();
    const QStringList entries = requested.split(';', Qt::SkipEmptyParts);
    std::string displayCauses, otherCauses;
    for (const QString& entry : entries) {
        const QString platform = entry.section(':', 0, 0);
        const std::string name = '"' + platform.toStdString() + '"';
        const std::string display = DisplayProblem(platform);
        if (!installed.contains(platform)) otherCauses += "; " + name + " is not installed";
        else if (!display.empty()) displayCauses += "; " + (entries.size() > 1 ? name + ": " : "") + display;
        else otherCauses += "; " + name + " could not be initialised";
    }
    if (otherCauses.empty() && !displayCauses.empty()) return NoDesktopLine(displayCauses.substr(2));
    return ProgramName + ": cannot start on the platform that QT_QPA_PLATFORM names (" +
           (displayCauses + otherCauses).substr(2) +
           "); installed platform plugins: " + installed.join(", ").toStdString();
}

// Under a limit on memory, threads or descriptors the toolkit cannot start a thread that it needs
// (the X event reader, the D-Bus connection's, its painting pool's) or make a pipe, and would then
// wait for ever or abort; an allocation can fail anywhere. Each ends the program at once with one
// line of ours: the toolkit's word where it said why.
std::string OutOfMemoryLine;

void OutOfMemory()
{
    // Written as prepared: there may be no memory left to compose it.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, OutOfMemoryLine.data(), OutOfMemoryLine.size());
    std::_Exit(NoResourcesStatus);
}

void WatchMemory()
{
    OutOfMemoryLine = ProgramName + ": not enough memory to run (an allocation failed); stopping\n";
    std::set_new_handler(OutOfMemory);
}

void StopWhereResourcesRanOut(const QString& message)
{
    for (const int error : {EAGAIN, ENOMEM, EMFILE, ENFILE}) {
        if (!message.contains(QString::fromLocal8Bit(std::strerror(error)))) continue;
        std::fprintf(stderr, "%s: not enough resources to run (the toolkit says: %s); stopping\n", ProgramName.c_str(),
                     qPrintable(message));
        std::_Exit(NoResourcesStatus);
    }
}

// Each thread of the toolkit holds a descriptor for its loop, and its painting pool grows to a
// thread per processor; below this, it fails at a moment of its choosing (a thread's loop
// aborts, the X connection or a paint waits for ever). The rest: the standard streams, the
// display's connection, the signal's pipe, the D-Bus connection, and the files it opens briefly.
int DescriptorsNeeded() { return 32 + QThread::idealThreadCount(); }

void CheckDescriptorLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    if (limit.rlim_cur >= rlim_t(DescriptorsNeeded())) return;
    std::fprintf(stderr, "%s: the limit on open files (ulimit -n) is %llu, and it needs %d; stopping\n",
                 ProgramName.c_str(), static_cast<unsigned long long>(limit.rlim_cur), DescriptorsNeeded());
    std::_Exit(NoResourcesStatus);
}

// The toolkit's own event loop, not GLib's, which it would otherwise build on: GLib aborts the
// program where a descriptor or memory runs out, and nothing here needs it. The toolkit reads the
// variable as it makes the application and each thread's loop, so it stays set.
void UseTheToolkitsEventLoop()
{
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
}

// While Qt connects to the desktop, its messages are held back: when it cannot start, one line
// of ours says why instead of the toolkit's abort.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    StopWhereResourcesRanOut(message);
    if (type != QtFatalMsg) return;
    std::fprintf(stderr, "%s\n", StartupFailureLine().c_str());
    std::_Exit(NoDesktopStatus);
}

// Once the program runs, the toolkit's messages go where they always go, but for its word that
// the connection to the X server broke: it would then exit() under the open windows, running
// static destructors and a leak check over all that they still hold. One line of ours says what
// happened instead, and the process ends at once; so for its fatal word, where it would abort.
QtMessageHandler ToolkitMessages = nullptr;

void RunningMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    StopWhereResourcesRanOut(message);
    if (type == QtWarningMsg && message.startsWith("The X11 connection broke")) {
        std::fprintf(stderr, "%s: the desktop went away (the connection to display %s broke); stopping\n",
                     ProgramName.c_str(), qgetenv("DISPLAY").constData());
        std::_Exit(NoDesktopStatus);
    }
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: the toolkit cannot go on (it says: %s); stopping\n", ProgramName.c_str(),
                     qPrintable(message));
        std::_Exit(NoResourcesStatus);
    }
    ToolkitMessages(type, context, message);
}

void HandleRunningMessages(QtMessageHandler toolkit)
{
    ToolkitMessages = toolkit;
    qInstallMessageHandler(RunningMessages);
}

// The toolkit hears the program's name alone: the options that it would take from the command
// line (-reverse, -qwindowtitle, -qwindowgeometry, -platform, -display, -style and others) would
// retitle, move, mirror or restyle the windows. The command line is WinMain's.
struct ToolkitArguments {
    explicit ToolkitArguments(char* program) : Values{program, nullptr} {}
    int Count = 1;
    char* Values[2];
};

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
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(reinterpret_cast<const char*>(id.data()), qsizetype(id.size())));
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
    WatchMemory();
    CheckDescriptorLimit();
    UseTheToolkitsEventLoop();
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    ToolkitArguments toolkit(argv[0]);  // the toolkit keeps them for as long as it runs
    NativeApplication qt(toolkit.Count, toolkit.Values);
    HandleRunningMessages(previous);
    TerminationSignal termination;
    const ToolkitTranslation translation;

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
    } catch (const std::bad_alloc&) {
        OutOfMemory();  // the toolkit's failed allocations throw without the handler
    } catch (const std::exception& e) {
        status = Uncaught(e.what());
    } catch (...) {
        status = Uncaught("of an unknown kind");
    }
    delete Application;
    Application = nullptr;
    return termination.Status(status);
}
