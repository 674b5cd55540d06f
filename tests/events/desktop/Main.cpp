// The main of the desktop tests of the events window: one virtual X server with a window manager
// for the whole run, and the platform's Qt application on it, so that the tests can give the
// window real input and read its log. Listing the tests starts neither.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/app/NativeApplication.h"

#include "SharedDesktop.h"

namespace {
desktop::DesktopSession* Shared = nullptr;
}  // namespace

desktop::DesktopSession* SharedDesktop() { return Shared; }

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The build lists the tests to register them with ctest, possibly where no X server can run.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (const std::string missing = desktop::MissingTools(); !missing.empty()) {
        std::cerr << "The desktop tests need a virtual X server and a window manager, but these are "
                     "not installed: "
                  << missing << "; every test is skipped.\n";
        return RUN_ALL_TESTS();
    }
    if (const std::string missing = desktop::MissingInputMethodTools(SharedDesktopInputMethod);
        SharedDesktopInputMethod != desktop::InputMethod::None && !missing.empty()) {
        std::cerr << "These tests type through " << SharedDesktopInputMethod
                  << ", but these are not installed: " << missing << "; every test is skipped.\n";
        return RUN_ALL_TESTS();
    }
    std::unique_ptr<desktop::DesktopSession> session;
    try {
        session = std::make_unique<desktop::DesktopSession>(desktop::DesktopSession::ScreenWidth,
                                                            desktop::DesktopSession::ScreenHeight, SharedDesktopClicks,
                                                            SharedDesktopInputMethod);
    } catch (const desktop::DesktopError& error) {
        std::cerr << "The desktop for the tests did not start: " << error.what() << "\n";
        return 1;
    }
    setenv("DISPLAY", session->DisplayName().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The toolkit picks its input method module, and that module its daemon, as it starts.
    if (const desktop::InputMethodDaemon* inputMethod = session->InputMethodRunning())
        for (const std::string& variable : inputMethod->ProgramEnvironment()) {
            const std::size_t equals = variable.find('=');
            setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
        }
    NativeApplication qt(argc, argv);
    Shared = session.get();
    const int result = RUN_ALL_TESTS();
    Shared = nullptr;
    return result;
}
