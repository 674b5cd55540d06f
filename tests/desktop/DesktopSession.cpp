#include "DesktopSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/core/Exceptions.h"

extern char** environ;

namespace desktop {

namespace {

// A process asked to stop gets this long to clean up (the X server removes its lock file) before
// it is killed.
constexpr Duration StopGrace{2000};
// Display numbers tried past the first free one, for when another test takes it first.
constexpr int DisplayAttempts = 8;
// How far a drag goes, a pixel at a time, for the window manager to take it over.
constexpr int MaxNudges = 20;
constexpr std::string_view WindowManagerName = "openbox";
constexpr std::array RequiredTools{"Xvfb", "openbox", "xdpyinfo", "xprop", "xwininfo",
                                   "xdotool", "wmctrl", "import"};

std::string Milliseconds(Duration duration)
{
    return std::to_string(duration.count()) + " ms";
}

std::string Joined(const std::vector<std::string>& words, std::string_view separator = " ")
{
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += separator;
        text += word;
    }
    return text;
}

template <class T>
std::string Text(const T& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string ErrnoText(std::string_view what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// The full path of a program, looked up on the PATH as a shell would; empty when it is not there.
std::filesystem::path FindExecutable(const std::string& name)
{
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string_view directories = path ? path : "/usr/bin:/bin";
    while (!directories.empty()) {
        const std::size_t colon = std::min(directories.find(':'), directories.size());
        const std::filesystem::path candidate =
            std::filesystem::path(directories.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        directories.remove_prefix(std::min(colon + 1, directories.size()));
    }
    return {};
}

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : FFd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;

    int Get() const { return FFd; }
    void Close()
    {
        if (FFd >= 0) close(FFd);
        FFd = -1;
    }

private:
    int FFd;
};

struct Pipe {
    Descriptor Read;
    Descriptor Write;
};

Pipe MakePipe()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw DesktopError(ErrnoText("cannot create a pipe"));
    return {Descriptor(ends[0]), Descriptor(ends[1])};
}

std::vector<char*> Pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// In the child between fork and exec: only async-signal-safe calls. The child gets a process group
// of its own, so that it can be stopped with everything it starts, and is sent SIGTERM when the
// test process dies, so that nothing outlives a test run that was killed.
[[noreturn]] void ExecChild(const char* path, char* const* argv, char* const* envp, pid_t parent,
                            int input, int output, int errors, int report)
{
    setpgid(0, 0);
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        dup2(errors, STDERR_FILENO) < 0)
        _exit(127);
    execve(path, argv, envp);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
    _exit(127);
}

// Starts the program and returns its pid once exec has succeeded; throws DesktopError otherwise.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            int output, int errors)
{
    const std::filesystem::path path = FindExecutable(argv.at(0));
    if (path.empty()) throw DesktopError("cannot run " + argv[0] + ": it is not on the PATH");
    const Descriptor input(open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (input.Get() < 0) throw DesktopError(ErrnoText("cannot open /dev/null"));
    const std::vector<char*> args = Pointers(argv);
    const std::vector<char*> envp = Pointers(environment);
    // The child writes errno here if exec fails; a successful exec closes it with nothing written.
    Pipe report = MakePipe();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw DesktopError(ErrnoText("cannot start " + argv[0]));
    if (pid == 0)
        ExecChild(path.c_str(), args.data(), envp.data(), parent, input.Get(), output, errors,
                  report.Write.Get());
    // Also set here, so that the group exists before this process signals it.
    setpgid(pid, pid);
    report.Write.Close();
    int error = 0;
    if (read(report.Read.Get(), &error, sizeof error) == sizeof error) {
        waitpid(pid, nullptr, 0);
        errno = error;
        throw DesktopError(ErrnoText("cannot run " + path.string()));
    }
    return pid;
}

ExitStatus StatusOf(const siginfo_t& info)
{
    if (info.si_code == CLD_EXITED) return ExitStatus::Code(info.si_status);
    return {true, info.si_status};
}

// The environment of this process with the given variables replaced or added ("NAME=value").
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable = *entry;
        const std::string_view name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const std::string& replacement : overrides)
            replaced = replaced || replacement.starts_with(std::string(name) + "=");
        if (!replaced) environment.emplace_back(variable);
    }
    environment.insert(environment.end(), overrides.begin(), overrides.end());
    return environment;
}

// The pid that the X server of a display wrote into its lock file, or -1 while there is none.
pid_t LockOwner(int display)
{
    std::ifstream lock("/tmp/.X" + std::to_string(display) + "-lock");
    long pid = -1;
    lock >> pid;
    return lock ? static_cast<pid_t>(pid) : -1;
}

bool DisplayInUse(int display)
{
    const std::string number = std::to_string(display);
    return std::filesystem::exists("/tmp/.X11-unix/X" + number) ||
           std::filesystem::exists("/tmp/.X" + number + "-lock");
}

int FirstFreeDisplay(int from)
{
    int display = from;
    while (DisplayInUse(display)) ++display;
    return display;
}

// Drains both pipes of a command until it closes them or the deadline passes.
bool Collect(int out, int err, Clock::time_point deadline, CommandResult& result)
{
    std::array<pollfd, 2> fds{pollfd{out, POLLIN, 0}, pollfd{err, POLLIN, 0}};
    std::array<std::string*, 2> sinks{&result.Out, &result.Err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR)
            throw DesktopError(ErrnoText("cannot read a command's output"));
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

// Turns a reader's complaint about a tool's output into the failure a test shows.
template <class Read>
auto Reading(Read read)
{
    try {
        return read();
    } catch (const EReadError& error) {
        throw DesktopError(error.Message().str());
    }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rect& rect)
{
    return out << rect.Width << "x" << rect.Height << " at (" << rect.Left << ", " << rect.Top
               << ")";
}

std::ostream& operator<<(std::ostream& out, const WindowState& state)
{
    return out << (state.Maximized ? "maximized" : "not maximized") << ", "
               << (state.Hidden ? "hidden" : "not hidden");
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status)
{
    if (!status.Signalled) return out << "exit status " << status.Value;
    return out << "killed by signal " << status.Value << " (" << strsignal(status.Value) << ")";
}

std::string HexId(WindowId window)
{
    std::ostringstream text;
    text << "0x" << std::hex << window;
    return text.str();
}

std::string MissingTools()
{
    std::vector<std::string> missing;
    for (const char* tool : RequiredTools)
        if (FindExecutable(tool).empty()) missing.emplace_back(tool);
    return Joined(missing);
}

// ---- ChildProcess ----

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, int output, int errors)
    : FName(argv.at(0)), FPid(Spawn(argv, environment, output, errors))
{
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& log)
    : FName(argv.at(0)), FLog(log)
{
    const Descriptor file(open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) throw DesktopError(ErrnoText("cannot create " + log.string()));
    FPid = Spawn(argv, environment, file.Get(), file.Get());
}

ChildProcess::~ChildProcess()
{
    Stop();
}

// Looks without reaping: while it is not reaped its pid, and so its group id, cannot be reused, so
// signalling the group can reach nothing but what it started.
std::optional<ExitStatus> ChildProcess::Exit()
{
    if (FExit) return FExit;
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(FPid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == FPid)
        FExit = StatusOf(info);
    return FExit;
}

ExitStatus ChildProcess::WaitForExit(Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!Exit()) {
        if (Clock::now() >= deadline)
            throw DesktopError(FName + " (pid " + std::to_string(FPid) + ") was still running " +
                               Milliseconds(timeout) + " after it was expected to end; it wrote:\n" +
                               Log());
        std::this_thread::sleep_for(PollInterval);
    }
    return *FExit;
}

std::string ChildProcess::Log() const
{
    if (FLog.empty()) return {};
    std::ifstream file(FLog, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ChildProcess::Stop()
{
    if (FReaped) return;
    if (!Exit()) {
        kill(-FPid, SIGTERM);
        const auto deadline = Clock::now() + StopGrace;
        while (!Exit() && Clock::now() < deadline) std::this_thread::sleep_for(PollInterval);
    }
    // Whatever it started and left behind goes with it; SIGKILL cannot be ignored, so the wait for
    // it is short.
    kill(-FPid, SIGKILL);
    Reap();
}

void ChildProcess::Reap()
{
    int status = 0;
    while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!FExit) FExit = WIFEXITED(status) ? ExitStatus::Code(WEXITSTATUS(status))
                                          : ExitStatus{true, WTERMSIG(status)};
    FReaped = true;
}

CommandResult RunCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    Pipe out = MakePipe();
    Pipe err = MakePipe();
    ChildProcess child(argv, environment, out.Write.Get(), err.Write.Get());
    out.Write.Close();
    err.Write.Close();
    CommandResult result;
    if (!Collect(out.Read.Get(), err.Read.Get(), deadline, result))
        throw DesktopError("`" + Joined(argv) + "` did not finish within " +
                           Milliseconds(timeout) + "; it wrote: " + result.Out + result.Err);
    const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now());
    result.Status = child.WaitForExit(std::max(left, Duration{0}));
    return result;
}

// ---- DesktopSession ----

DesktopSession::DesktopSession(int screenWidth, int screenHeight)
    : FScreenWidth(screenWidth), FScreenHeight(screenHeight)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "desktop-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw DesktopError(ErrnoText("cannot create " + pattern));
    FDirectory = pattern;
    try {
        int display = FirstFreeDisplay(0);
        for (int attempt = 1; !StartServer(display); ++attempt) {
            if (attempt == DisplayAttempts)
                throw DesktopError("no X server could be started on displays up to :" +
                                   std::to_string(display) + "; the last one wrote:\n" +
                                   FServer->Log());
            display = FirstFreeDisplay(display + 1);
        }
        StartWindowManager();
    } catch (...) {
        FWindowManager.reset();
        FServer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(FDirectory, ignored);
        throw;
    }
}

DesktopSession::~DesktopSession()
{
    FPrograms.clear();
    FWindowManager.reset();
    FServer.reset();
    std::error_code ignored;
    std::filesystem::remove_all(FDirectory, ignored);
}

std::filesystem::path DesktopSession::LogPath(std::string_view name) const
{
    return FDirectory / (std::string(name) + "-" + std::to_string(FPrograms.size()) + ".log");
}

// False when another server took the display first: ours then gives up at once, and a connection
// that succeeds may be to the other one, so the lock file has to name ours.
bool DesktopSession::StartServer(int display)
{
    FDisplayName = ":" + std::to_string(display);
    FEnvironment = EnvironmentWith({"DISPLAY=" + FDisplayName, "QT_QPA_PLATFORM=xcb"});
    const std::string screen =
        std::to_string(FScreenWidth) + "x" + std::to_string(FScreenHeight) + "x24";
    FServer = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", FDisplayName, "-screen", "0", screen, "-nolisten", "tcp",
                                 "-noreset"},
        FEnvironment, LogPath("Xvfb"));
    const auto deadline = Clock::now() + ProgramTimeout;
    while (Clock::now() < deadline) {
        if (!FServer->Running()) return false;
        if (RunCommand({"xdpyinfo"}, FEnvironment).Status == ExitStatus::Code(0))
            return LockOwner(display) == FServer->Pid();
        std::this_thread::sleep_for(PollInterval);
    }
    throw DesktopError("the X server on " + FDisplayName + " did not accept connections within " +
                       Milliseconds(ProgramTimeout) + "; it wrote:\n" + FServer->Log());
}

// The window manager reads no configuration of the user's: its own defaults make every run alike.
void DesktopSession::StartWindowManager()
{
    std::vector<std::string> environment = FEnvironment;
    environment.push_back("XDG_CONFIG_HOME=" + FDirectory.string());
    FWindowManager = std::make_unique<ChildProcess>(
        std::vector<std::string>{std::string(WindowManagerName), "--sm-disable"}, environment,
        LogPath(WindowManagerName));
    const auto deadline = Clock::now() + ProgramTimeout;
    for (;;) {
        if (!FWindowManager->Running())
            throw DesktopError("the window manager ended at once with " +
                               Text(*FWindowManager->Exit()) +
                               "; it wrote:\n" + FWindowManager->Log());
        if (RunCommand({"wmctrl", "-m"}, FEnvironment).Status == ExitStatus::Code(0)) return;
        if (Clock::now() >= deadline)
            throw DesktopError("the window manager on " + FDisplayName +
                               " did not start managing windows within " +
                               Milliseconds(ProgramTimeout) + "; it wrote:\n" +
                               FWindowManager->Log());
        std::this_thread::sleep_for(PollInterval);
    }
}

ChildProcess& DesktopSession::Start(const std::filesystem::path& program,
                                    const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    FPrograms.push_back(
        std::make_unique<ChildProcess>(argv, FEnvironment, LogPath(program.filename().string())));
    return *FPrograms.back();
}

std::string DesktopSession::Query(const std::vector<std::string>& argv) const
{
    const CommandResult result = RunCommand(argv, FEnvironment);
    if (result.Status != ExitStatus::Code(0))
        throw DesktopError("`" + Joined(argv) + "` on " + FDisplayName + " failed with " +
                           Text(result.Status) + ": " + result.Err);
    return result.Out;
}

Rect DesktopSession::DesktopRect() const
{
    const std::vector<std::string> command{"xwininfo", "-root"};
    return Reading([&] { return xoutput::Geometry(Query(command), Joined(command)); });
}

std::vector<WindowId> DesktopSession::Windows() const
{
    const std::string source = "xprop -root _NET_CLIENT_LIST";
    return Reading([&] {
        const std::optional<std::string> value = xoutput::PropertyValue(
            Query({"xprop", "-root", "_NET_CLIENT_LIST"}), "_NET_CLIENT_LIST", source);
        return value ? xoutput::WindowIds(*value, source) : std::vector<WindowId>{};
    });
}

std::vector<std::string> DesktopSession::WindowNames() const
{
    std::vector<std::string> names;
    for (const WindowId window : Windows()) names.push_back(WindowName(window));
    return names;
}

std::string DesktopSession::Property(WindowId window, std::string_view name) const
{
    const std::vector<std::string> command{"xprop", "-id", HexId(window), std::string(name)};
    const std::optional<std::string> value = Reading(
        [&] { return xoutput::PropertyValue(Query(command), name, Joined(command)); });
    if (!value)
        throw DesktopError("window " + HexId(window) + " has no " + std::string(name) +
                           " property");
    return *value;
}

std::string DesktopSession::WindowName(WindowId window) const
{
    const std::string value = Property(window, "_NET_WM_NAME");
    return Reading([&] { return xoutput::QuotedText(value, "_NET_WM_NAME of " + HexId(window)); });
}

WindowId DesktopSession::FindWindow(std::string_view name, Duration timeout) const
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // A window can vanish between listing it and asking its name; it is simply not the one.
        std::vector<std::string> seen;
        for (const WindowId window : Windows()) {
            std::string found;
            try {
                found = WindowName(window);
            } catch (const DesktopError&) {
                continue;
            }
            if (found == name) return window;
            seen.push_back("\"" + found + "\"");
        }
        if (Clock::now() >= deadline)
            throw DesktopError("no window named \"" + std::string(name) + "\" appeared on " +
                               FDisplayName + " within " + Milliseconds(timeout) +
                               "; windows there: [" + Joined(seen, ", ") + "]");
        std::this_thread::sleep_for(PollInterval);
    }
}

Rect DesktopSession::ClientRect(WindowId window) const
{
    const std::vector<std::string> command{"xwininfo", "-id", HexId(window)};
    return Reading([&] { return xoutput::Geometry(Query(command), Joined(command)); });
}

FrameExtents DesktopSession::Extents(WindowId window) const
{
    const std::string source = "_NET_FRAME_EXTENTS of " + HexId(window);
    const std::vector<long> sides =
        Reading([&] { return xoutput::Numbers(Property(window, "_NET_FRAME_EXTENTS"), source); });
    if (sides.size() != 4)
        throw DesktopError(source + " has " + std::to_string(sides.size()) +
                           " values instead of 4 (left, right, top, bottom)");
    return {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
            static_cast<int>(sides[3])};
}

Rect DesktopSession::FrameRect(WindowId window) const
{
    const Rect client = ClientRect(window);
    const FrameExtents frame = Extents(window);
    return {client.Left - frame.Left, client.Top - frame.Top,
            client.Width + frame.Left + frame.Right, client.Height + frame.Top + frame.Bottom};
}

WindowState DesktopSession::State(WindowId window) const
{
    const std::string source = "_NET_WM_STATE of " + HexId(window);
    const std::vector<std::string> atoms =
        Reading([&] { return xoutput::Atoms(Property(window, "_NET_WM_STATE"), source); });
    const auto has = [&](std::string_view atom) {
        return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
    };
    return {has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ"),
            has("_NET_WM_STATE_HIDDEN")};
}

std::vector<std::string> DesktopSession::AllowedActions(WindowId window) const
{
    const std::string source = "_NET_WM_ALLOWED_ACTIONS of " + HexId(window);
    return Reading(
        [&] { return xoutput::Atoms(Property(window, "_NET_WM_ALLOWED_ACTIONS"), source); });
}

std::string DesktopSession::Capture(WindowId window) const
{
    return Query({"import", "-window", HexId(window), "-depth", "8", "rgb:-"});
}

// Gravity 1 (north-west) makes the window manager take the position as that of the frame.
void DesktopSession::MoveFrame(WindowId window, int left, int top) const
{
    Query({"wmctrl", "-i", "-r", HexId(window), "-e",
           "1," + std::to_string(left) + "," + std::to_string(top) + ",-1,-1"});
}

// The window manager sizes the client; the frame keeps its extents around it. The position is
// given too: left out, the window manager would take the client's corner for the frame's.
void DesktopSession::ResizeFrame(WindowId window, int width, int height) const
{
    const Rect frame = FrameRect(window);
    const FrameExtents extents = Extents(window);
    Query({"wmctrl", "-i", "-r", HexId(window), "-e",
           "1," + std::to_string(frame.Left) + "," + std::to_string(frame.Top) + "," +
               std::to_string(width - extents.Left - extents.Right) + "," +
               std::to_string(height - extents.Top - extents.Bottom)});
}

void DesktopSession::Minimize(WindowId window) const
{
    Query({"xdotool", "windowminimize", HexId(window)});
}

void DesktopSession::Maximize(WindowId window) const
{
    Query({"wmctrl", "-i", "-r", HexId(window), "-b", "add,maximized_vert,maximized_horz"});
}

// Activating a minimized window is what brings it back; a maximized one needs the state removed.
void DesktopSession::Restore(WindowId window) const
{
    Query({"wmctrl", "-i", "-r", HexId(window), "-b", "remove,maximized_vert,maximized_horz"});
    Query({"wmctrl", "-i", "-a", HexId(window)});
}

void DesktopSession::Close(WindowId window) const
{
    Query({"wmctrl", "-i", "-c", HexId(window)});
}

void DesktopSession::Activate(WindowId window) const
{
    Query({"xdotool", "windowactivate", "--sync", HexId(window)});
}

void DesktopSession::Click(WindowId window, Point at, int button, int count) const
{
    Query({"xdotool", "mousemove", "--window", HexId(window), std::to_string(at.X),
           std::to_string(at.Y), "click", "--repeat", std::to_string(count),
           std::to_string(button)});
}

// The window manager takes the drag over only once it has seen the pointer move with the button
// down; should the pointer already be at the end by then, the frame would not move at all. So the
// pointer is nudged along, a pixel further each time, until the frame follows, and only then taken
// the rest of the way.
void DesktopSession::DragFrame(WindowId window, Point from, Point to) const
{
    const Rect before = FrameRect(window);
    const auto pointerAt = [&](Point at) {
        return std::vector<std::string>{std::to_string(before.Left + at.X),
                                        std::to_string(before.Top + at.Y)};
    };
    const auto command = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Point step{(to.X > from.X) - (to.X < from.X), (to.Y > from.Y) - (to.Y < from.Y)};
    Query(command(command({"xdotool", "mousemove"}, pointerAt(from)), {"mousedown", "1"}));
    try {
        int nudge = 0;
        const auto nudged = [&] {
            if (nudge < MaxNudges) {
                ++nudge;
                Query(command({"xdotool", "mousemove"},
                              pointerAt({from.X + nudge * step.X, from.Y + nudge * step.Y})));
            }
            return FrameRect(window);
        };
        Await(nudged, [&](const Rect& frame) { return !(frame == before); },
              "the frame of " + HexId(window) + " follows a drag from its point (" +
                  std::to_string(from.X) + ", " + std::to_string(from.Y) + ")");
    } catch (...) {
        Query({"xdotool", "mouseup", "1"});
        throw;
    }
    Query(command(command({"xdotool", "mousemove"}, pointerAt(to)), {"mouseup", "1"}));
}

// Keys go to the focused window, so the window is made active first; sending them to the window
// directly would make them synthetic events, which programs may ignore.
void DesktopSession::Type(WindowId window, std::string_view text) const
{
    Activate(window);
    Query({"xdotool", "type", "--delay", "5", "--", std::string(text)});
}

void DesktopSession::Key(WindowId window, const std::vector<std::string>& keys) const
{
    Activate(window);
    std::vector<std::string> command{"xdotool", "key", "--delay", "5", "--"};
    command.insert(command.end(), keys.begin(), keys.end());
    Query(command);
}

// ---- Readers of the tools' output ----

namespace xoutput {

namespace {

struct Line {
    int Number = 0;
    std::string_view Text;
};

[[noreturn]] void Fault(std::string_view source, int line, std::size_t column,
                        const std::string& what)
{
    throw EReadError(AnsiString(std::string(source) + ", line " + std::to_string(line) +
                                ", column " + std::to_string(column + 1) + ": " + what));
}

std::vector<Line> Lines(std::string_view text)
{
    std::vector<Line> lines;
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back({number, text.substr(0, end)});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits "a, b, c" and hands each item, trimmed, to take with its column; an empty value has no
// items, but an empty item between commas is handed on for take to reject.
template <class Take>
void Items(std::string_view value, Take take)
{
    if (Trimmed(value).empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string_view item = value.substr(start, comma - start);
        const std::size_t lead = std::min(item.find_first_not_of(" \t"), item.size());
        take(Trimmed(item), start + lead);
        if (comma == value.size()) return;
        start = comma + 1;
    }
}

// A fault about something missing, reported at the end of the output.
[[noreturn]] void Missing(std::string_view output, std::string_view source,
                          const std::string& what)
{
    Fault(source, static_cast<int>(Lines(output).size()) + 1, 0, "the output ends without " + what);
}

long Number(std::string_view text, int base, std::string_view source, int line,
            std::size_t column)
{
    long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        Fault(source, line, column, "\"" + std::string(text) + "\" is not a number");
    return number;
}

}  // namespace

Rect Geometry(std::string_view output, std::string_view source)
{
    constexpr std::array<std::string_view, 4> keys{"Absolute upper-left X:",
                                                   "Absolute upper-left Y:", "Width:", "Height:"};
    std::array<std::optional<long>, 4> values;
    for (const Line& line : Lines(output)) {
        const std::string_view text = Trimmed(line.Text);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!text.starts_with(keys[i])) continue;
            const std::string_view number = Trimmed(text.substr(keys[i].size()));
            values[i] = Number(number, 10, source, line.Number, line.Text.find(number));
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!values[i]) Missing(output, source, "a \"" + std::string(keys[i]) + "\" line");
    return {static_cast<int>(*values[0]), static_cast<int>(*values[1]),
            static_cast<int>(*values[2]), static_cast<int>(*values[3])};
}

// xprop writes "NAME(TYPE) = value", "NAME(WINDOW): window id # value" for windows, and
// "NAME:  not found." for a property the window does not have.
std::optional<std::string> PropertyValue(std::string_view output, std::string_view property,
                                         std::string_view source)
{
    for (const Line& line : Lines(output)) {
        if (!line.Text.starts_with(property)) continue;
        const std::string_view rest = line.Text.substr(property.size());
        if (rest == ":  not found." || rest == ":  no such atom on any window.") return std::nullopt;
        const std::size_t typeEnd = rest.starts_with("(") ? rest.find(')') : std::string_view::npos;
        if (typeEnd == std::string_view::npos) continue;  // another property with a longer name
        const std::string_view after = rest.substr(typeEnd + 1);
        for (const std::string_view separator : {" = ", ": window id # "})
            if (after.starts_with(separator)) return std::string(after.substr(separator.size()));
        if (after == " =" || after == ": window id #") return std::string();
        Fault(source, line.Number, property.size() + typeEnd + 1,
              "expected \" = \" after the type of " + std::string(property));
    }
    Missing(output, source, "a line for " + std::string(property));
}

std::vector<long> Numbers(std::string_view value, std::string_view source)
{
    std::vector<long> numbers;
    Items(value, [&](std::string_view item, std::size_t column) {
        numbers.push_back(Number(item, 10, source, 1, column));
    });
    return numbers;
}

std::vector<std::string> Atoms(std::string_view value, std::string_view source)
{
    std::vector<std::string> atoms;
    Items(value, [&](std::string_view item, std::size_t column) {
        if (item.empty() || item.find_first_of(" \t\"") != std::string_view::npos)
            Fault(source, 1, column, "\"" + std::string(item) + "\" is not an atom name");
        atoms.emplace_back(item);
    });
    return atoms;
}

std::vector<WindowId> WindowIds(std::string_view value, std::string_view source)
{
    std::vector<WindowId> windows;
    Items(value, [&](std::string_view item, std::size_t column) {
        if (!item.starts_with("0x"))
            Fault(source, 1, column, "\"" + std::string(item) + "\" is not a window id");
        windows.push_back(
            static_cast<WindowId>(Number(item.substr(2), 16, source, 1, column + 2)));
    });
    return windows;
}

// xprop quotes the text and escapes quotes, backslashes and control characters with a backslash
// (octal for the latter).
std::string QuotedText(std::string_view value, std::string_view source)
{
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        Fault(source, 1, 0, "expected text in double quotes, found " + std::string(value));
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] != '\\') {
            text += value[i];
            continue;
        }
        if (i + 2 >= value.size()) Fault(source, 1, i, "the text ends in a lone backslash");
        const std::size_t digits = std::min(value.find_first_not_of("01234567", i + 1), i + 4);
        if (digits == i + 1) {
            text += value[++i];
            continue;
        }
        text += static_cast<char>(Number(value.substr(i + 1, digits - i - 1), 8, source, 1, i));
        i = digits - 1;
    }
    return text;
}

}  // namespace xoutput

}  // namespace desktop
