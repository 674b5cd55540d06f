// Quorvel when its Wayland desktop fails it, as when its X desktop does: whatever the fault (no
// runtime directory to find the compositor in, a socket that is no compositor, one that never
// answers, the compositor going away under the window), it ends with status 2 and one line of its
// own on standard error, beside the protocol log (WAYLAND_DEBUG=1), and nothing of the toolkit's
// or the display library's.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "wayland/ProtocolLog.h"
#include "wayland/WaylandSession.h"

using namespace wayland;
using desktop::ExitStatus;

namespace {

const std::filesystem::path QuorvelProgram = QUORVEL_BIN_DIR "/Quorvel";
constexpr int NoDesktopStatus = 2;
// The program's limit on the wait for a display at start, and a margin for the end.
constexpr desktop::Duration StartupAnswerLimit{10000};
constexpr desktop::Duration EndMargin{5000};

enum class Fault {
    NoRuntimeDirectory,  // XDG_RUNTIME_DIR unset, the display named by its socket's name
    NotACompositor,      // a socket that takes the connection and closes it
    SilentSocket,        // a socket that takes the connection and never answers
    CompositorGone,      // the compositor ends under the open window
};

struct WaylandFault {
    const char* Name;
    Fault What;
    std::vector<std::string> Says;  // what the line holds, in order

    friend void PrintTo(const WaylandFault& fault, std::ostream* out) { *out << fault.Name; }
};

// A socket in the runtime directory where a compositor's would be, which takes connections (the
// system completes them for a socket that listens) and answers none.
class FakeCompositor {
public:
    explicit FakeCompositor(const std::filesystem::path& path) : FSocket(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        EXPECT_EQ(listen(FSocket, 4), 0) << std::strerror(errno);
    }
    ~FakeCompositor() { close(FSocket); }
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    // Takes the program's connection and closes it at once.
    void Hangs()
    {
        pollfd waiting{FSocket, POLLIN, 0};
        ASSERT_EQ(poll(&waiting, 1, int(desktop::ProgramTimeout.count())), 1) << "the program did not connect";
        close(accept(FSocket, nullptr, nullptr));
    }

private:
    int FSocket;
};

class WaylandFaults : public testing::TestWithParam<WaylandFault> {
protected:
    void SetUp() override
    {
        if (const std::string missing = MissingParts(); !missing.empty())
            GTEST_SKIP() << "needs a Wayland compositor, but these are not installed: " << missing;
        FSession = std::make_unique<WaylandSession>();
    }

    void TearDown() override
    {
        if (HasFailure() && FProgram) std::cerr << "Quorvel wrote:\n" << FProgram->Log() << "\n";
    }

    // The program once its window's first frame is set up.
    void AwaitFirstFrame() const
    {
        desktop::Await([&] { return ReadProtocolLog(FProgram->Log()); },
                       [&](const ProtocolLog& log) {
                           return !FProgram->Running() ||
                                  FirstIndex(log, "xdg_surface", "set_window_geometry") < log.Messages.size();
                       },
                       "the program sets the geometry of its first frame", desktop::ProgramTimeout);
        ASSERT_TRUE(FProgram->Running()) << "it ended before its window was up";
    }

    std::unique_ptr<WaylandSession> FSession;
    desktop::ChildProcess* FProgram = nullptr;
};

TEST_P(WaylandFaults, EndItWithStatusTwoAndOneLineOfItsOwn)
{
    const std::string socket = "quorvel-fake-compositor";
    FakeCompositor fake(FSession->RuntimeDirectory() / socket);
    switch (GetParam().What) {
    case Fault::NoRuntimeDirectory: FProgram = &FSession->Start(QuorvelProgram, {"XDG_RUNTIME_DIR"}); break;
    case Fault::NotACompositor:
        FProgram = &FSession->Start(QuorvelProgram, {"WAYLAND_DISPLAY=" + socket});
        fake.Hangs();
        break;
    case Fault::SilentSocket: FProgram = &FSession->Start(QuorvelProgram, {"WAYLAND_DISPLAY=" + socket}); break;
    case Fault::CompositorGone:
        FProgram = &FSession->Start(QuorvelProgram);
        ASSERT_NO_FATAL_FAILURE(AwaitFirstFrame());
        FSession->EndCompositor();
        break;
    }
    EXPECT_EQ(FProgram->WaitForExit(StartupAnswerLimit + EndMargin), ExitStatus::Code(NoDesktopStatus));
    const std::vector<std::string> lines = ReadProtocolLog(FProgram->Log()).OtherLines;
    ASSERT_EQ(lines.size(), 1u) << "one line, beside the protocol log";
    EXPECT_EQ(lines[0].rfind("Quorvel: ", 0), 0u) << lines[0];
    std::size_t at = 0;
    for (const std::string& said : GetParam().Says) {
        at = lines[0].find(said, at);
        EXPECT_NE(at, std::string::npos) << "it does not say \"" << said << "\": " << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wayland, WaylandFaults,
    testing::Values(
        WaylandFault{"NoRuntimeDirectory", Fault::NoRuntimeDirectory, {"no desktop", "XDG_RUNTIME_DIR", "is not set"}},
        WaylandFault{"NotACompositor", Fault::NotACompositor, {"Wayland display quorvel-fake-compositor", "broke"}},
        WaylandFault{"SilentSocket",
                     Fault::SilentSocket,
                     {"no desktop", "Wayland display quorvel-fake-compositor did not answer within 10 seconds"}},
        WaylandFault{"CompositorGone", Fault::CompositorGone, {"the desktop went away", "Wayland display", "broke"}}),
    [](const testing::TestParamInfo<WaylandFault>& info) { return std::string(info.param.Name); });

}  // namespace
