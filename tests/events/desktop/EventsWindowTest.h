#pragma once
// The events window built in this process and shown on the shared desktop, for the tests that
// give it real input: before each test it opens maximized and active where the X server has it,
// and after the test it is destroyed with the application object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/desktop/SharedDesktop.h"

using Lines = std::vector<std::string>;

// How long the window may take to open maximized and active.
inline constexpr int ReadyTimeoutMs = 8000;
// How long the toolkit may take to take in input.
inline constexpr int InputTimeoutMs = 5000;
// How long the log is watched for further lines once the expected number has arrived.
inline constexpr int SettleMs = 150;

// The lines of the first, then those of the second.
inline Lines operator+(Lines first, const Lines& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class EventsWindowTest : public testing::Test {
protected:
    // Skips the test where no desktop was started. A fixture that derives from this one returns
    // from its own SetUp where this one skipped or failed.
    void SetUp() override;
    void TearDown() override;

    // Mapped, maximized and active in the toolkit's view and the window manager's, and placed
    // where the X server has it, so that points mapped to the screen are where the pointer goes.
    bool Ready() const;
    // What of that holds, for a message.
    std::string Readiness() const;
    // The log's lines.
    static Lines Log();

    desktop::DesktopSession* FSession = nullptr;
    desktop::WindowId FWindow = 0;
};
