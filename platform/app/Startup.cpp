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

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

bool IsWayland(const QString& platform) { return platform.startsWith("wayland"); }

// The Wayland display that the toolkit connects to: the compositor's socket, by its name in the
// runtime directory or by its path.
std::string WaylandDisplay()
{
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    return display.isEmpty() ? "wayland-0" : display.toStdString();
}

// A Wayland display named by its socket's name is found in the runtime directory; without one the
// display library would say so in a line of its own before the toolkit gives up.
bool WaylandNeedsRuntimeDirectory()
{
    return !WaylandDisplay().starts_with('/') && !qgetenv("XDG_RUNTIME_DIR").startsWith('/');
}

// What keeps a desktop platform from its display; empty for a platform that needs none.
std::string DisplayProblem(const QString& platform)
{
    if (IsWayland(platform) && WaylandNeedsRuntimeDirectory())
        return "XDG_RUNTIME_DIR, where Wayland display " + WaylandDisplay() + " is found, is not set";
    const char* variable = platform == "xcb" ? "DISPLAY" : IsWayland(platform) ? "WAYLAND_DISPLAY" : nullptr;
    if (!variable) return {};
    const QByteArray display = qgetenv(variable);
    if (display.isEmpty()) return std::string(variable) + " is not set";
    return (platform == "xcb" ? "cannot reach display " : "cannot reach Wayland display ") + display.toStdString();
}

// The display that a platform connects to, as the lines name it.
std::string DisplayName(const QString& platform)
{
    if (IsWayland(platform)) return "Wayland display " + WaylandDisplay();
    return "display " + qgetenv("DISPLAY").toStdString();
}

// The platform that the toolkit tries first: the first that QT_QPA_PLATFORM lists, else X11.
QString FirstPlatform()
{
    const QString requested = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")).section(';', 0, 0).section(':', 0, 0);
    return requested.isEmpty() ? QString("xcb") : requested;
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

// Ends the process at once with one line of ours. Where two threads stop together (the toolkit's
// reader of the display and the event loop both find the connection broken), the first says why
// and the other waits for the end.
[[noreturn]] void Stop(const std::string& line, int status)
{
    static std::atomic_flag stopping;
    if (stopping.test_and_set())
        for (;;) pause();
    std::fprintf(stderr, "%s\n", line.c_str());
    std::_Exit(status);
}

// The toolkit's word that its Wayland connection broke or failed, after which it would exit(1).
bool WaylandConnectionLost(const QString& message) { return message.startsWith("The Wayland connection "); }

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

// The toolkit's word that memory ran out comes before it gives up on what it was making (an image
// is then null, and nothing is drawn): the program stops there, as where an allocation fails.
void StopWhereResourcesRanOut(const QString& message)
{
    if (message.contains("out of memory", Qt::CaseInsensitive)) OutOfMemory();
    for (const int error : {EAGAIN, ENOMEM, EMFILE, ENFILE}) {
        if (!message.contains(QString::fromLocal8Bit(std::strerror(error)))) continue;
        Stop(ProgramName + ": not enough resources to run (the toolkit says: " + message.toStdString() + "); stopping",
             NoResourcesStatus);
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

// Without a session bus, the D-Bus library that the toolkit talks through (for accessibility, its
// theme and input methods, all of which go without) would start one of its own for the display
// (autolaunch): seconds before the window appears, and a bus left behind. Where no address is set
// and no bus is where the library looks first (the runtime directory's "bus", a socket of this
// user's), the address set leads nowhere.
void NoSessionBusOfItsOwn()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus {};
    if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
        bus.st_uid == getuid())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
}

// While Qt connects to the desktop, its messages are held back: when it cannot start, one line
// of ours says why instead of the toolkit's abort.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    StopWhereResourcesRanOut(message);
    if (WaylandConnectionLost(message))
        Stop(
            NoDesktopLine(DisplayName(FirstPlatform()) + " broke the connection: it is no compositor, or it went away"),
            NoDesktopStatus);
    if (type != QtFatalMsg) return;
    Stop(StartupFailureLine(), NoDesktopStatus);
}

// A display that takes the connection but never answers (a compositor or an X server that hangs,
// a socket that is something else) would keep the toolkit waiting at start for ever: past this,
// one line says so. The line is made beforehand; the alarm's handler only writes it.
constexpr unsigned StartupAnswerSeconds = 10;
std::string UnansweredLine;

void Unanswered(int)
{
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, UnansweredLine.data(), UnansweredLine.size());
    std::_Exit(NoDesktopStatus);
}

void LimitTheWaitForTheDisplay()
{
    UnansweredLine = NoDesktopLine(DisplayName(FirstPlatform()) + " did not answer within " +
                                   std::to_string(StartupAnswerSeconds) + " seconds") +
                     "\n";
    signal(SIGALRM, Unanswered);
    alarm(StartupAnswerSeconds);
}

void DisplayAnswered()
{
    alarm(0);
    signal(SIGALRM, SIG_DFL);
}

// Wayland without the runtime directory that its display is found in is refused before the
// toolkit tries it, so that the display library prints no line of its own: alone it ends the
// program with ours, in a list (QT_QPA_PLATFORM="wayland;xcb") the toolkit tries the others.
void LeaveOutWaylandWithoutRuntimeDirectory()
{
    const QStringList entries = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")).split(';', Qt::SkipEmptyParts);
    if (!WaylandNeedsRuntimeDirectory()) return;
    QStringList usable;
    for (const QString& entry : entries)
        if (!IsWayland(entry.section(':', 0, 0))) usable << entry;
    if (usable.size() == entries.size()) return;
    if (usable.isEmpty()) Stop(StartupFailureLine(), NoDesktopStatus);
    qputenv("QT_QPA_PLATFORM", usable.join(';').toLocal8Bit());
}

// Once the program runs, the toolkit's messages go where they always go, but for its word that
// the connection to the X server or the Wayland compositor broke: it would then exit() under the
// open windows, running static destructors and a leak check over all that they still hold. One
// line of ours says what happened instead, and the process ends at once, once, whichever of the
// toolkit's threads finds it first; so for its fatal word, where it would abort.
QtMessageHandler ToolkitMessages = nullptr;

void RunningMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    StopWhereResourcesRanOut(message);
    if (message.startsWith("The X11 connection broke") || WaylandConnectionLost(message))
        Stop(ProgramName + ": the desktop went away (the connection to " +
                 DisplayName(QGuiApplication::platformName()) + " broke); stopping",
             NoDesktopStatus);
    if (type == QtFatalMsg)
        Stop(ProgramName + ": the toolkit cannot go on (it says: " + message.toStdString() + "); stopping",
             NoResourcesStatus);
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
    NoSessionBusOfItsOwn();
    LeaveOutWaylandWithoutRuntimeDirectory();
    QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    ToolkitArguments toolkit(argv[0]);  // the toolkit keeps them for as long as it runs
    LimitTheWaitForTheDisplay();
    NativeApplication qt(toolkit.Count, toolkit.Values);
    DisplayAnswered();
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
