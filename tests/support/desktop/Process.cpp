#include "support/desktop/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "support/desktop/MessageText.h"

extern char** environ;

namespace desktop {

namespace {

// A process asked to stop gets this long to clean up (the X server removes its lock file) before
// it is killed.
constexpr Duration StopGrace{2000};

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
[[noreturn]] void ExecChild(const char* path, char* const* argv, char* const* envp, pid_t parent, int input, int output,
                            int errors, int report)
{
    setpgid(0, 0);
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(127);
    execve(path, argv, envp);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
    _exit(127);
}

// Starts the program and returns its pid once exec has succeeded; throws DesktopError otherwise.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int output, int errors)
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
        ExecChild(path.c_str(), args.data(), envp.data(), parent, input.Get(), output, errors, report.Write.Get());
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

}  // namespace

std::ostream& operator<<(std::ostream& out, const ExitStatus& status)
{
    if (!status.Signalled) return out << "exit status " << status.Value;
    return out << "killed by signal " << status.Value << " (" << strsignal(status.Value) << ")";
}

std::filesystem::path FindExecutable(const std::string& name)
{
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string_view directories = path ? path : "/usr/bin:/bin";
    while (!directories.empty()) {
        const std::size_t colon = std::min(directories.find(':'), directories.size());
        const std::filesystem::path candidate = std::filesystem::path(directories.substr(0, colon)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        directories.remove_prefix(std::min(colon + 1, directories.size()));
    }
    return {};
}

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

std::vector<std::string> EnvironmentWith(std::vector<std::string> environment,
                                         const std::vector<std::string>& overrides)
{
    for (const std::string& replacement : overrides) {
        const std::string name = replacement.substr(0, replacement.find('=') + 1);
        std::erase_if(environment, [&](const std::string& variable) { return variable.starts_with(name); });
    }
    environment.insert(environment.end(), overrides.begin(), overrides.end());
    return environment;
}

// ---- ChildProcess ----

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           int output, int errors)
    : FName(argv.at(0)), FPid(Spawn(argv, environment, output, errors))
{
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const std::filesystem::path& log)
    : FName(argv.at(0)), FLog(log)
{
    const Descriptor file(open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) throw DesktopError(ErrnoText("cannot create " + log.string()));
    FPid = Spawn(argv, environment, file.Get(), file.Get());
}

ChildProcess::~ChildProcess() { Stop(); }

// Looks without reaping: while it is not reaped its pid, and so its group id, cannot be reused, so
// signalling the group can reach nothing but what it started.
std::optional<ExitStatus> ChildProcess::Exit()
{
    if (FExit) return FExit;
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(FPid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == FPid)
        FExit = StatusOf(info);
    return FExit;
}

ExitStatus ChildProcess::WaitForExit(Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!Exit()) {
        if (Clock::now() >= deadline)
            throw DesktopError(FName + " (pid " + std::to_string(FPid) + ") was still running " +
                               Milliseconds(timeout) + " after it was expected to end; it wrote:\n" + Log());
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
    while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {}
    if (!FExit) FExit = WIFEXITED(status) ? ExitStatus::Code(WEXITSTATUS(status)) : ExitStatus{true, WTERMSIG(status)};
    FReaped = true;
}

CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         Duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    Pipe out = MakePipe();
    Pipe err = MakePipe();
    ChildProcess child(argv, environment, out.Write.Get(), err.Write.Get());
    out.Write.Close();
    err.Write.Close();
    CommandResult result;
    if (!Collect(out.Read.Get(), err.Read.Get(), deadline, result))
        throw DesktopError("`" + Joined(argv) + "` did not finish within " + Milliseconds(timeout) +
                           "; it wrote: " + result.Out + result.Err);
    const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now());
    result.Status = child.WaitForExit(std::max(left, Duration{0}));
    return result;
}

}  // namespace desktop
