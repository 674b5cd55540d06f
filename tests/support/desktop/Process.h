#pragma once
// Process control for the desktop tests: programs started in process groups of their own, so that
// each stops with everything it started, and commands run to completion with what they print.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/desktop/DesktopError.h"

namespace desktop {

// How a process ended.
struct ExitStatus {
    bool Signalled = false;  // killed by a signal rather than exiting
    int Value = 0;           // the exit code, or the signal

    static ExitStatus Code(int code) { return {false, code}; }
    friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

struct CommandResult {
    ExitStatus Status;
    std::string Out;
    std::string Err;
};

// The full path of a program, looked up on the PATH as a shell would; empty when it is not there.
std::filesystem::path FindExecutable(const std::string& name);

// The environment of this process with the given variables replaced or added ("NAME=value").
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides);
// The same of another environment.
std::vector<std::string> EnvironmentWith(std::vector<std::string> environment,
                                         const std::vector<std::string>& overrides);

// Runs a command without a shell and collects what it prints; throws DesktopError when it cannot be
// started or has not finished within the timeout (it is killed then).
CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         Duration timeout = ActionTimeout);

// A process started in a process group of its own, with standard input from /dev/null and its
// output into a log file. Destroying it stops the whole group.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::filesystem::path& log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    const std::string& Name() const { return FName; }
    pid_t Pid() const { return FPid; }

    // How it ended, or nothing while it runs.
    std::optional<ExitStatus> Exit();
    bool Running() { return !Exit(); }

    // Waits for it to end; throws DesktopError, with what it wrote, if it has not ended in time.
    ExitStatus WaitForExit(Duration timeout = ProgramTimeout);

    // What it has written to its standard output and standard error so far.
    std::string Log() const;

    // Ends it and whatever it started: SIGTERM to its group, SIGKILL after a grace period.
    void Stop();

private:
    friend CommandResult RunCommand(const std::vector<std::string>&, const std::vector<std::string>&, Duration);
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int output,
                 int errors);
    void Reap();

    std::string FName;
    std::filesystem::path FLog;
    pid_t FPid = -1;
    std::optional<ExitStatus> FExit;
    bool FReaped = false;
};

}  // namespace desktop
