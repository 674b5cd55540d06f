// The session itself, run as root: its programs run as another user, who must be able to read
// what they read of the tests' tree also where that lies in a folder that only root can enter (a
// clone in root's home folder, or under mktemp -d): the program named by its path, and the
// suppressions file that the sanitizers' options name.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/wayland/SwaySession.h"

namespace {

// A variable of this process set for a scope, and put back as it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : FName(name)
    {
        if (const char* before = std::getenv(name)) FBefore = before;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (FBefore) setenv(FName, FBefore->c_str(), 1);
        else unsetenv(FName);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* FName;
    std::optional<std::string> FBefore;
};

TEST(SwaySessionAsRoot, HandsItsUserWhatItReadsOfAFolderThatOnlyRootCanEnter)
{
    if (geteuid() != 0) GTEST_SKIP() << "run as another user only when the tests run as root";
    if (const std::string missing = wayland::MissingSwayParts(); !missing.empty())
        FAIL() << "the Wayland tests need a headless sway and its tools, but these are not installed: " << missing;
    const desktop::SessionFolder hidden("quorvel-root-only");
    const std::filesystem::path suppressions = hidden.Path() / "leaks.supp";
    std::ofstream(suppressions) << "leak:nothing-of-ours\n";
    // The shell reads the script as the session's user, and the script the suppressions file.
    const std::filesystem::path program = hidden.Path() / "show-suppressions";
    std::ofstream(program) << "#!/bin/sh\nexec cat \"${LSAN_OPTIONS##*suppressions=}\"\n";
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    const ScopedVariable options("LSAN_OPTIONS", "print_suppressions=0:suppressions=" + suppressions.string());

    const wayland::SwaySession session;
    EXPECT_EQ(session.Run({program.string()}), "leak:nothing-of-ours\n");
}

}  // namespace
