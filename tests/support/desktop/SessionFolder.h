#pragma once
// The private folder of a desktop session, in the temporary folder: its configuration, runtime
// files and the logs of what it starts. It goes, with all in it, when the session ends.
//
// A session holds it as its first member and the processes it starts after it: members are
// destroyed in the reverse order of their declaration, so that every process has stopped (each
// with its process group) before the folder goes, also when the session's constructor throws.
// That order is the whole of a session's clean-up.

#include <filesystem>
#include <string_view>

namespace desktop {

class SessionFolder {
public:
    // A new folder whose name starts with the prefix, that only this user can enter; throws
    // DesktopError when it cannot be made.
    explicit SessionFolder(std::string_view prefix);
    ~SessionFolder();
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

}  // namespace desktop
