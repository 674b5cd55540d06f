// Quorvel under limits on its address space and its open files, on a desktop of its own: it either
// runs (a click and a key reach the log, SIGTERM ends it with its status) or ends at once with one
// line and status 2. It never hangs and never aborts, whatever the limit and whenever it bites.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "faults/QuietSanitizers.h"
#include "support/desktop/DesktopSession.h"

using namespace desktop;

namespace {

constexpr std::string_view Caption = "Events Demo";
const std::filesystem::path QuorvelProgram = QUORVEL_BIN_DIR "/Quorvel";
constexpr int OutOfResourcesStatus = 2;
// How long an ended program may take to go, once it is told.
constexpr Duration EndTimeout{3000};
// Bytes of the window's picture that the log's new lines change at the least, and a caret never.
constexpr std::size_t ChangedByInput = 600;

struct Limit {
    const char* Name;
    const char* Option;  // of the shell's ulimit
    const char* Value;
    bool OnAddressSpace;

    friend void PrintTo(const Limit& limit, std::ostream* out) { *out << limit.Name; }
};

class QuorvelUnderLimits : public testing::TestWithParam<Limit> {
protected:
    void SetUp() override
    {
        if (const std::string missing = MissingTools(); !missing.empty())
            GTEST_SKIP() << "needs a real desktop, but these are not installed: " << missing;
        if (QUORVEL_SANITIZED && GetParam().OnAddressSpace)
            GTEST_SKIP() << "the sanitizers' shadow memory needs far more address space than these limits allow";
        QuietSuppressedLeaks();
        FSession = std::make_unique<DesktopSession>();
    }

    void TearDown() override
    {
        if (HasFailure() && FProgram) std::cerr << "Quorvel wrote:\n" << FProgram->Log() << "\n";
    }

    // Starts Quorvel under the limit, which the shell sets for it alone, and returns its window, or
    // nothing once it has ended without one.
    std::optional<WindowId> LaunchUnderTheLimit()
    {
        const std::string script =
            std::string("ulimit ") + GetParam().Option + " " + GetParam().Value + " && exec \"$0\"";
        FProgram = &FSession->Start("/bin/sh", {"-c", script, QuorvelProgram.string()});
        const auto deadline = Clock::now() + ProgramTimeout;
        while (FProgram->Running()) {
            try {
                return FSession->FindWindow(Caption, Duration{250});
            } catch (const DesktopError&) {
                if (Clock::now() >= deadline) throw;
            }
        }
        return std::nullopt;
    }

    // A click on the text box and a key in it; true when the log showed them, false when the
    // program ended meanwhile.
    bool AnswersInput(WindowId window)
    {
        try {
            const std::string before = FSession->Capture(window);
            FSession->Click(window, {300, 100});
            FSession->Key(window, {"a"});
            Await(
                [&] {
                    if (!FProgram->Running()) return ChangedByInput + 1;
                    const std::string now = FSession->Capture(window);
                    std::size_t changed = 0;
                    for (std::size_t i = 0; i < std::min(now.size(), before.size()); ++i)
                        changed += now[i] != before[i];
                    return changed;
                },
                [](std::size_t changed) { return changed > ChangedByInput; },
                "the log shows the input (bytes changed)");
        } catch (const DesktopError&) {
            if (FProgram->Running()) throw;
        }
        return FProgram->Running();
    }

    void ExpectOneLineAndStatusTwo()
    {
        const ExitStatus status = FProgram->WaitForExit(EndTimeout);
        EXPECT_EQ(status, ExitStatus::Code(OutOfResourcesStatus));
        const std::string log = FProgram->Log();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(log.rfind("Quorvel: ", 0), 0u) << log;
    }

    std::unique_ptr<DesktopSession> FSession;
    ChildProcess* FProgram = nullptr;
};

TEST_P(QuorvelUnderLimits, RunsOrEndsWithOneLineAndStatusTwo)
{
    const std::optional<WindowId> window = LaunchUnderTheLimit();
    if (!window || !AnswersInput(*window)) return ExpectOneLineAndStatusTwo();
    ASSERT_EQ(kill(FProgram->Pid(), SIGTERM), 0);
    const ExitStatus status = FProgram->WaitForExit(EndTimeout);
    EXPECT_TRUE(status == ExitStatus::Code(128 + SIGTERM) || status == ExitStatus::Code(OutOfResourcesStatus))
        << status;
}

// Address space in kB: where the toolkit's threads could not be made and it waited for them (in
// painting, or before any window in the icon's scaling), and one where it runs. Open files: where
// GLib's loop aborted on the first input, and one where it runs.
INSTANTIATE_TEST_SUITE_P(
    Limit, QuorvelUnderLimits,
    testing::Values(Limit{"AddressSpace120MB", "-v", "120000", true}, Limit{"AddressSpace150MB", "-v", "150000", true},
                    Limit{"AddressSpace170MB", "-v", "170000", true}, Limit{"AddressSpace190MB", "-v", "190000", true},
                    Limit{"AddressSpace2GB", "-v", "2000000", true}, Limit{"OpenFiles20", "-n", "20", false},
                    Limit{"OpenFiles100", "-n", "100", false}),
    [](const testing::TestParamInfo<Limit>& info) { return std::string(info.param.Name); });

}  // namespace
