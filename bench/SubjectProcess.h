#pragma once
// A program that the benchmark talks to: started in a process group of its own on the
// benchmark's desktop, given commands on its standard input and read an answer line by line
// from its standard output. Destroying it ends it.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class SubjectProcess {
public:
    // Starts the program with the given variables added to this process's environment; throws
    // std::runtime_error when it cannot be started.
    SubjectProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    ~SubjectProcess();
    SubjectProcess(const SubjectProcess&) = delete;
    SubjectProcess& operator=(const SubjectProcess&) = delete;

    pid_t Pid() const { return FPid; }
    void Send(const std::string& line);
    // The next line that it writes; throws std::runtime_error when none comes within the timeout,
    // or it ends first.
    std::string Receive(std::chrono::seconds timeout = std::chrono::seconds(300));

private:
    std::string FName;
    pid_t FPid = -1;
    int FInput = -1;   // its standard input
    int FOutput = -1;  // its standard output
    std::string FPending;
};
