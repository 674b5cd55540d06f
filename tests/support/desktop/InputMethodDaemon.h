#pragma once
// An input method for a desktop session: its daemon on a private session bus, with a home of its
// own, so that nothing of the user's configuration (or another test's daemon) takes part. Both
// stop, with whatever they started, when this object goes.

#include <filesystem>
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

class InputMethodDaemon {
public:
    // Starts the bus and the daemon for the programs of `environment` (the X session's), keeping
    // its files under `directory`; throws DesktopError when either does not come up in time.
    InputMethodDaemon(InputMethod method, const std::filesystem::path& directory,
                      const std::vector<std::string>& environment);
    ~InputMethodDaemon();
    InputMethodDaemon(const InputMethodDaemon&) = delete;
    InputMethodDaemon& operator=(const InputMethodDaemon&) = delete;

    // What a program needs to type through the input method ("NAME=value"): the bus, the home
    // and the toolkit's module.
    const std::vector<std::string>& ProgramEnvironment() const { return FProgramVariables; }

    // Makes the named engine (ibus: "m17n:t:latn-post", "libpinyin"; fcitx5: "pinyin",
    // "keyboard-us") the one that takes the keys, and waits until it is.
    void SelectEngine(std::string_view name) const;

private:
    void StartBus(const std::filesystem::path& directory);
    void StartDaemon(const std::filesystem::path& directory);
    void AwaitDaemon() const;

    InputMethod FMethod;
    std::vector<std::string> FEnvironment;  // the daemon's and its tools'
    std::vector<std::string> FProgramVariables;
    std::unique_ptr<ChildProcess> FBus;
    std::unique_ptr<ChildProcess> FDaemon;
};

}  // namespace desktop
