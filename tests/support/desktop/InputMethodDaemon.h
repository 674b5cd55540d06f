#pragma once
// An input method for a desktop session: its daemon on a private session bus, with a home of its
// own, so that nothing of the user's configuration (or another test's daemon) takes part. Both
// stop, with whatever they started, when this object goes.

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/desktop/Process.h"

namespace desktop {

enum class InputMethod {
    None,
    IBus,    // ibus-daemon, through the toolkit's "ibus" module
    Fcitx5,  // fcitx5 with the keyboard and pinyin, through the toolkit's "fcitx" module
};
std::ostream& operator<<(std::ostream& out, InputMethod method);

// The tools that the input method needs and this machine lacks, separated by spaces.
std::string MissingInputMethodTools(InputMethod method);

// Where the daemon runs: the environment of the session's programs, a folder for its logs, and
// how a command runs as the session's user. An X session has neither a bus nor a home of its own,
// and the daemon brings its own (in the folder); a compositor's session has both, private already,
// and the daemon uses those, as the session's user, who may not be the one running the tests.
struct InputMethodHost {
    std::filesystem::path Directory;
    std::vector<std::string> Environment;
    bool SessionBusAndHome = false;
    std::function<std::vector<std::string>(const std::vector<std::string>&)> AsUser =
        [](const std::vector<std::string>& argv) { return argv; };
};

class InputMethodDaemon {
public:
    // Starts the daemon (and the bus it needs) for the host's programs; throws DesktopError when
    // either does not come up in time.
    InputMethodDaemon(InputMethod method, const InputMethodHost& host);
    ~InputMethodDaemon();
    InputMethodDaemon(const InputMethodDaemon&) = delete;
    InputMethodDaemon& operator=(const InputMethodDaemon&) = delete;

    // What a program needs to type through the input method ("NAME=value"): the toolkit's module,
    // the bus that the daemon is on, and the home where the daemon brought its own.
    const std::vector<std::string>& ProgramEnvironment() const { return FProgramVariables; }

    // What the daemon wrote, for the message of a failed test.
    std::string Log() const { return FDaemon->Log(); }

    // Makes the named engine (ibus: "m17n:t:latn-post", "libpinyin"; fcitx5: "pinyin",
    // "keyboard-us") the one that takes the keys, and waits until it is.
    void SelectEngine(std::string_view name) const;

    // Stops the daemon where it is, and lets it go on: while it is stopped, the program's keys wait
    // for its answers as they would for a slow input method. The daemon goes on when it is ended.
    void Pause();
    void Resume();

private:
    void StartBus(const std::filesystem::path& directory);
    void StartDaemon(const std::filesystem::path& directory);
    void AwaitDaemon() const;
    // A command of the daemon's run to its end, as the session's user.
    CommandResult Run(const std::vector<std::string>& argv) const;

    InputMethod FMethod;
    InputMethodHost FHost;
    std::vector<std::string> FEnvironment;  // the daemon's and its tools'
    std::vector<std::string> FProgramVariables;
    std::unique_ptr<ChildProcess> FBus;
    std::unique_ptr<ChildProcess> FDaemon;
    bool FPaused = false;
};

}  // namespace desktop
