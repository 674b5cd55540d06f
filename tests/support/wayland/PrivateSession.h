#pragma once
// The private parts of a compositor's session that run as the user running the tests: a directory
// of its own with the runtime directory, a home and its configuration, the environment that
// points there and at nothing of the desktop the tests were started from, and a session bus.
// Destroying it stops what it started and removes the directory (desktop::SessionFolder); a
// compositor's session declares its compositor after it, so that the compositor stops first.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/desktop/DesktopSession.h"

namespace wayland {

class PrivateSession {
public:
    // A directory named after the compositor, and the environment with these variables added.
    PrivateSession(const std::string& compositor, const std::vector<std::string>& variables);
    PrivateSession(const PrivateSession&) = delete;
    PrivateSession& operator=(const PrivateSession&) = delete;

    const std::filesystem::path& Directory() const { return FFolder.Path(); }
    const std::filesystem::path& Runtime() const { return FRuntime; }
    std::filesystem::path ConfigHome() const { return Directory() / "home" / ".config"; }
    const std::vector<std::string>& Environment() const { return FEnvironment; }
    void AddVariable(const std::string& variable) { FEnvironment.push_back(variable); }

    // Starts the session bus; throws desktop::DesktopError when it does not listen in time.
    void StartBus();
    // Waits for the compositor to listen on its Wayland socket and sets WAYLAND_DISPLAY.
    void AwaitWaylandSocket(desktop::ChildProcess& compositor, const std::string& log);
    // A program started in the session, the variables given in place of the session's of their
    // names, with its log in the directory; stopped by the session at the latest when it ends.
    desktop::ChildProcess& Start(const std::vector<std::string>& argv, const std::vector<std::string>& variables);
    // Stops what Start started, before the compositor goes.
    void StopPrograms() { FPrograms.clear(); }

private:
    desktop::SessionFolder FFolder;
    std::filesystem::path FRuntime;
    std::vector<std::string> FEnvironment;
    std::unique_ptr<desktop::ChildProcess> FBus;
    std::vector<std::unique_ptr<desktop::ChildProcess>> FPrograms;
};

// The environment with the variables ("NAME=value") in place of any of the same names: a program
// reads the first of two.
std::vector<std::string> WithVariables(std::vector<std::string> environment, const std::vector<std::string>& variables);

// Those of the programs that are not on the command path, separated by spaces; empty when all are.
std::string MissingPrograms(const std::vector<std::string>& programs);

void WriteTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace wayland
