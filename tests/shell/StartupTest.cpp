// The process entry, run as a real program: what reaches the exit status and standard error.

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int Status;
    std::string Errors;
    std::string Output;
};

Outcome RunProbe(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QUORVEL_BIN_DIR "/startup_probe", arguments);
    EXPECT_TRUE(probe.waitForFinished(20000)) << "the probe did not end";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << "the probe crashed or dumped core";
    return {probe.exitCode(), probe.readAllStandardError().toStdString(), probe.readAllStandardOutput().toStdString()};
}

QProcessEnvironment Offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

TEST(Startup, ExitsWithWhatWinMainReturns)
{
    EXPECT_EQ(RunProbe({}, Offscreen()).Status, 0);
    EXPECT_EQ(RunProbe({"return-7"}, Offscreen()).Status, 7);
    EXPECT_EQ(RunProbe({"title"}, Offscreen()).Status, 0) << "the title is the program file's name";
    EXPECT_EQ(RunProbe({"version"}, Offscreen()).Status, 0)
        << "the toolkit is told the version that the build gives, 1.0.0.0";
    EXPECT_EQ(RunProbe({"icon"}, Offscreen()).Status, 0) << "the application icon comes from MAINICON";
}

TEST(Startup, AnExceptionOutsideTheFamilyIsReportedOnStandardErrorWithAFailureStatus)
{
    Outcome outcome = RunProbe({"throw-outside-family"}, Offscreen());
    EXPECT_NE(outcome.Status, 0);
    EXPECT_NE(outcome.Errors.find("the probe failed on purpose"), std::string::npos) << outcome.Errors;
}

// GLib's loop, which the toolkit would build on, aborts the program where a descriptor runs out;
// the toolkit's own serves the program as well, whatever the environment asked.
TEST(Startup, TheProgramRunsOnTheToolkitsOwnEventLoop)
{
    QProcessEnvironment environment = Offscreen();
    environment.remove("QT_NO_GLIB");
    const Outcome outcome = RunProbe({"event-loop"}, environment);
    ASSERT_EQ(outcome.Status, 0) << outcome.Errors;
    EXPECT_EQ(outcome.Output.find("Glib"), std::string::npos) << outcome.Output;
}

// Options that the toolkit would take from the command line change nothing: it hears only the
// program's name, and the command line goes to WinMain whole.
TEST(Startup, TheToolkitIgnoresTheOptionsOnTheCommandLine)
{
    const Outcome plain = RunProbe({"toolkit"}, Offscreen());
    ASSERT_EQ(plain.Status, 0) << plain.Errors;
    ASSERT_EQ(plain.Output, "platform offscreen, left to right, style fusion, 1 argument(s)\n");
    const QStringList optionLists[] = {
        {"-reverse"},
        {"-platform", "minimal"},
        {"-style", "windows"},
        {"-qwindowtitle", "Hacked", "-qwindowgeometry", "200x100+10+10"},
        {"-display", ":99", "-geometry", "200x100+10+10"},
    };
    for (const QStringList& options : optionLists) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const Outcome outcome = RunProbe(QStringList{"toolkit"} + options, Offscreen());
        EXPECT_EQ(outcome.Status, 0) << outcome.Errors;
        EXPECT_EQ(outcome.Output, plain.Output);
    }
}

QProcessEnvironment Platform(const char* platform, const char* display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", platform);
    if (display) environment.insert("DISPLAY", display);
    else environment.remove("DISPLAY");
    return environment;
}

// Where the toolkit runs out of memory it says so and goes on without what it was making; the
// program stops there instead, with its own line alone, as where an allocation of its own fails.
TEST(Startup, TheToolkitsWordThatMemoryRanOutEndsItWithItsOwnLineAlone)
{
    if (QUORVEL_SANITIZED) GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than the limit";
    QProcess probe;
    probe.setProcessEnvironment(Offscreen());
    probe.start("/bin/sh", {"-c", "ulimit -v 1000000 && exec \"$0\" huge-image", QUORVEL_BIN_DIR "/startup_probe"});
    ASSERT_TRUE(probe.waitForFinished(20000)) << "the probe did not end";
    EXPECT_EQ(probe.exitCode(), 2);
    EXPECT_EQ(probe.readAllStandardError().toStdString(),
              "startup_probe: not enough memory to run (an allocation failed); stopping\n");
}

TEST(Startup, WithoutADesktopItSaysSoInOneLineInsteadOfAborting)
{
    struct Case {
        const char* Display;
        const char* Cause;
    };
    for (const Case& c : {Case{nullptr, "DISPLAY is not set"}, Case{":987", "cannot reach display :987"}}) {
        SCOPED_TRACE(c.Cause);
        Outcome outcome = RunProbe({}, Platform("xcb", c.Display));
        EXPECT_NE(outcome.Status, 0);
        EXPECT_EQ(outcome.Errors, "startup_probe: no desktop to open windows on (" + std::string(c.Cause) +
                                      "); run it in a desktop session or under xvfb-run\n");
    }
}

// A platform that cannot start for a reason other than the display is named, with those that
// are installed, whatever DISPLAY holds.
TEST(Startup, APlatformPluginThatIsMissingIsNamedWithThoseInstalled)
{
    Outcome outcome = RunProbe({}, Platform("bogus", ":987"));
    EXPECT_NE(outcome.Status, 0);
    const std::string expected =
        "startup_probe: cannot start on the platform that QT_QPA_PLATFORM names (\"bogus\" "
        "is not installed); installed platform plugins: ";
    EXPECT_EQ(outcome.Errors.substr(0, expected.size()), expected);
    EXPECT_NE(outcome.Errors.find("offscreen"), std::string::npos) << outcome.Errors;
    EXPECT_NE(outcome.Errors.find("xcb"), std::string::npos) << outcome.Errors;
    EXPECT_EQ(outcome.Errors.find("reach display"), std::string::npos) << outcome.Errors;
    EXPECT_EQ(outcome.Errors.find('\n'), outcome.Errors.size() - 1) << "one line: " << outcome.Errors;
}

}  // namespace
