// The process entry, run as a real program: what reaches the exit status and standard error.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct Outcome {
    int Status;
    std::string Errors;
};

Outcome RunProbe(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QUORVEL_BIN_DIR "/startup_probe", arguments);
    EXPECT_TRUE(probe.waitForFinished(20000)) << "the probe did not end";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << "the probe crashed or dumped core";
    return {probe.exitCode(), probe.readAllStandardError().toStdString()};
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
    EXPECT_EQ(RunProbe({"version"}, Offscreen()).Status, 0) << "the toolkit is told the version that the build gives, 1.0.0.0";
    EXPECT_EQ(RunProbe({"icon"}, Offscreen()).Status, 0) << "the application icon comes from MAINICON";
}

TEST(Startup, AnExceptionOutsideTheFamilyIsReportedOnStandardErrorWithAFailureStatus)
{
    Outcome outcome = RunProbe({"throw-outside-family"}, Offscreen());
    EXPECT_NE(outcome.Status, 0);
    EXPECT_NE(outcome.Errors.find("the probe failed on purpose"), std::string::npos) << outcome.Errors;
}

TEST(Startup, WithoutADesktopItSaysSoInOneLineInsteadOfAborting)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    Outcome outcome = RunProbe({}, environment);
    EXPECT_NE(outcome.Status, 0);
    EXPECT_EQ(outcome.Errors, "startup_probe: no desktop to open windows on (DISPLAY is not set); run it in a desktop "
                              "session or under xvfb-run\n");
}

}  // namespace
