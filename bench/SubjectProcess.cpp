/*
 * Runs a child program over two pipes and exchanges lines of text with it. The constructor forks
 * and connects the pipes, Send writes one command, and Receive collects output in FPending until a
 * full line is there. Closing the input pipe is the signal to quit, which the destructor relies on
 * before it resorts to killing.
 */
#include "SubjectProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

void Pipe(int ends[2])
{
    // Close-on-exec keeps the pipe ends out of the started program; only the dup2 copies survive
    // there. If it inherited the write end of its own input, it would never see that input end.
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
}

}  // namespace

SubjectProcess::SubjectProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
    : FName(argv.at(0))
{
    int input[2], output[2];
    Pipe(input);
    Pipe(output);
    std::vector<std::string> variables = environment;
    for (char** v = environ; *v; ++v) variables.emplace_back(*v);  // the first of a name counts
    // The pointers are taken only once both string vectors are complete, since growing a vector
    // moves its strings and would leave them dangling.
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& v : variables) env.push_back(const_cast<char*>(v.c_str()));
    args.push_back(nullptr);
    env.push_back(nullptr);
    FPid = fork();
    if (FPid == 0) {
        // The child leads its own group, so the destructor's kill with a negative id also reaches
        // processes it has started in that group.
        setpgid(0, 0);
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        execvpe(args[0], args.data(), env.data());
        // Reached only when exec fails. _exit skips the exit handlers and the buffered output
        // copied from the parent; the caller learns of the failure when Receive meets the end of
        // the output.
        _exit(127);
    }
    close(input[0]);
    // While the parent held this write end open, reading would never report that the program had
    // ended.
    close(output[1]);
    FInput = input[1];
    FOutput = output[0];
    if (FPid < 0) throw std::runtime_error("cannot start " + FName + ": " + std::strerror(errno));
}

SubjectProcess::~SubjectProcess()
{
    close(FInput);  // its input ends: it quits
    close(FOutput);
    // Up to 100 waits of 20 ms give it about two seconds. Once it has been reaped here, the next
    // waitpid returns -1 rather than 0, so nothing is killed.
    for (int i = 0; i < 100 && waitpid(FPid, nullptr, WNOHANG) == 0; ++i) usleep(20000);
    if (waitpid(FPid, nullptr, WNOHANG) == 0) {
        kill(-FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }
}

void SubjectProcess::Send(const std::string& line)
{
    const std::string text = line + "\n";
    if (write(FInput, text.data(), text.size()) != ssize_t(text.size()))
        throw std::runtime_error("cannot write to " + FName + ": " + std::strerror(errno));
}

std::string SubjectProcess::Receive(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // One read may bring several lines or part of one: from "a\nb\nc" two calls return a and
        // b, and c stays until its newline arrives.
        if (const std::size_t end = FPending.find('\n'); end != std::string::npos) {
            std::string line = FPending.substr(0, end);
            FPending.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error(FName + " did not answer in time");
        pollfd descriptor{FOutput, POLLIN, 0};
        // A timeout and an interrupting signal both go back to the top, where the deadline
        // decides.
        if (poll(&descriptor, 1, int(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t read = ::read(FOutput, buffer, sizeof buffer);
        if (read <= 0) throw std::runtime_error(FName + " ended without answering");
        FPending.append(buffer, std::size_t(read));
    }
}
