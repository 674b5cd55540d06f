// test_launcher PROGRAM [ARGUMENT...]: runs one test program as CTest would, and fails it when it
// leaves a process behind. The program runs in a session of its own with a session bus address
// that leads nowhere, so that nothing it starts launches a D-Bus daemon of its own (a test that
// wants a bus starts a private one, as dbus-run-session does), and with a runtime directory of
// its own (XDG_RUNTIME_DIR), as a login session would give it, removed after it: without one,
// the toolkit makes one of its own in the temporary folder and leaves it there. This launcher
// adopts every orphan
// among the program's descendants, also those that left its session, as daemons do: whatever of
// them outlives the program past a short grace is named on standard error and killed, and the
// test fails. Otherwise it ends with the program's status (128 + the signal that killed it).

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int LeftoverStatus = 1;
constexpr int CannotRunStatus = 125;
// A process that was told to end just before the program ended may still be on its way.
constexpr std::chrono::milliseconds Grace{2000};
constexpr std::chrono::milliseconds PollInterval{20};
constexpr const char* NoSessionBus = "unix:path=/nonexistent/test-launcher/no-session-bus";

pid_t Program = -1;

// Passes on the signals that end a run (CTest's, a user's) to the program's session.
void PassOn(int ending)
{
    if (Program > 0) kill(-Program, ending);
}

struct Leftover {
    pid_t Pid;
    std::string Name;
};

// A process's file, or what could be read of it: the process may end while it is read.
std::string ReadProcessFile(const std::filesystem::path& path)
{
    std::string text;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return text;
    char buffer[1024];
    ssize_t count;
    while ((count = read(file, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(count));
    close(file);
    return text;
}

// This launcher's living children: the orphans it adopted (the program itself is reaped by then).
// Those that have ended are reaped here.
std::vector<Leftover> LivingChildren()
{
    while (waitpid(-1, nullptr, WNOHANG) > 0) {}
    std::vector<Leftover> children;
    const pid_t self = getpid();
    // Processes come and go while /proc is listed: a listing that fails is taken as it stands.
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;  // not a process
        const std::string stat = ReadProcessFile(entry->path() / "stat");
        // pid (name) state ppid ...: the name may hold spaces and parentheses, so it ends at the last ')'.
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size()) continue;
        const char state = stat[close + 2];
        if (std::atoi(stat.c_str() + close + 4) != self || state == 'Z') continue;
        children.push_back({std::atoi(stat.c_str()), stat.substr(open + 1, close - open - 1)});
    }
    return children;
}

std::vector<Leftover> LeftoversAfterGrace()
{
    const auto deadline = std::chrono::steady_clock::now() + Grace;
    std::vector<Leftover> left = LivingChildren();
    while (!left.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(PollInterval);
        left = LivingChildren();
    }
    return left;
}

// Kills what is left, and what it started, until nothing is.
void EndAll(std::vector<Leftover> left)
{
    while (!left.empty()) {
        for (const Leftover& process : left) kill(process.Pid, SIGKILL);
        std::this_thread::sleep_for(PollInterval);
        left = LivingChildren();
    }
}

int StatusOf(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

[[noreturn]] void RunProgram(char** argv, const std::string& runtimeDirectory)
{
    setsid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setenv("DBUS_SESSION_BUS_ADDRESS", NoSessionBus, 1);
    setenv("XDG_RUNTIME_DIR", runtimeDirectory.c_str(), 1);
    execvp(argv[0], argv);
    std::fprintf(stderr, "test_launcher: cannot run %s: %s\n", argv[0], std::strerror(errno));
    _exit(CannotRunStatus);
}

// Runs the program to its end and ends what it leaves; returns the launcher's status.
int Run(char** argv, const std::string& runtimeDirectory)
{
    Program = fork();
    if (Program < 0) {
        std::fprintf(stderr, "test_launcher: cannot start %s: %s\n", argv[1], std::strerror(errno));
        return CannotRunStatus;
    }
    if (Program == 0) RunProgram(argv + 1, runtimeDirectory);
    int status = 0;
    while (waitpid(Program, &status, 0) < 0 && errno == EINTR) {}
    const std::vector<Leftover> left = LeftoversAfterGrace();
    if (left.empty()) return StatusOf(status);
    std::string names;
    for (const Leftover& process : left)
        names += (names.empty() ? "" : ", ") + process.Name + " (pid " + std::to_string(process.Pid) + ")";
    std::fprintf(stderr, "test_launcher: %s left %zu process(es) running after it ended: %s; killed them\n", argv[1],
                 left.size(), names.c_str());
    EndAll(left);
    return StatusOf(status) != 0 ? StatusOf(status) : LeftoverStatus;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: test_launcher PROGRAM [ARGUMENT...]\n");
        return CannotRunStatus;
    }
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::fprintf(stderr, "test_launcher: cannot adopt the program's orphans: %s\n", std::strerror(errno));
        return CannotRunStatus;
    }
    for (const int ending : {SIGTERM, SIGINT, SIGHUP}) std::signal(ending, PassOn);
    // Only this user can enter it, as a runtime directory must be.
    std::string runtimeDirectory = (std::filesystem::temp_directory_path() / "test-runtime-XXXXXX").string();
    if (!mkdtemp(runtimeDirectory.data())) {
        std::fprintf(stderr, "test_launcher: cannot create %s: %s\n", runtimeDirectory.c_str(), std::strerror(errno));
        return CannotRunStatus;
    }
    const int status = Run(argv, runtimeDirectory);
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDirectory, ignored);
    return status;
}
