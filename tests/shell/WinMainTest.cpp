// The entry point's lifecycle: the order of its calls, the one top-level catch and the exit
// status, with the real application object and the real error box.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/delivery/EventFiring.h"

#include "platform/app/Application.h"
#include "platform/app/WinMain.h"

#include "TestWindow.h"
#include "shell/MainForm.h"

namespace {

struct ErrorBox {
    std::string Title;
    std::string Text;
};

// A fresh application object for each test, as the start-up code makes it, and a watcher that
// answers every error box that opens, noting what it said.
class WinMainTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Application, Form1 and the form's static switches are shared by the tests of this
        // process, so they are set afresh here, before a test changes them or calls WinMain.
        Application = new TApplication(nullptr);
        Form1 = nullptr;
        TForm1::FailConstruction = false;
        TForm1::Constructed = 0;
        FWatcher.setInterval(10);
        QObject::connect(&FWatcher, &QTimer::timeout, [this] { AnswerErrorBoxes(); });
        // The timer runs before WinMain is called, so it also answers a box that opens before the
        // main message loop, as when the window cannot be built. Without it such a box would wait
        // for a user.
        FWatcher.start();
    }

    void TearDown() override
    {
        // The watcher reads Form1, so it stops first. The application object owns the form, which
        // is why Form1 is only cleared and not deleted.
        FWatcher.stop();
        delete Application;
        Application = nullptr;
        Form1 = nullptr;
    }

    // Runs `step` once the message loop is going, on the program's one thread.
    static void During(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    void AnswerErrorBoxes()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            // A dismissed box can stay among the top-level widgets while hidden; passing over
            // hidden ones keeps it from being noted twice.
            if (!box || !box->isVisible()) continue;
            Boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
            // Taken before accept, while the box is still open.
            FormVisibleDuringBox = Form1 && Form1->Widget()->isVisible();
            box->accept();
            // Queued instead of called, so that this callback returns before the next step runs.
            if (AfterBox) During(AfterBox);
        }
    }

    std::vector<ErrorBox> Boxes;
    std::function<void()> AfterBox;  // what the program does next, once the box is dismissed
    bool FormVisibleDuringBox = false;

private:
    QTimer FWatcher;
};

TEST_F(WinMainTest, InitializesCreatesTheMainWindowRunsAndReturnsZeroWhenTerminated)
{
    // Static, so that the lambdas reach it without a capture; cleared because it keeps its
    // contents when the test is repeated in one process.
    static std::vector<std::string> calls;
    calls.clear();
    Application->InitProc = [] { calls.push_back("Initialize (Form1 " + std::string(Form1 ? "set" : "null") + ")"); };
    During([] {
        calls.push_back(std::string("Run: window ") + (Form1->Widget()->isVisible() ? "shown" : "hidden"));
        Application->Terminate();
    });
    EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
    // The order shows that InitProc runs before the form exists and that the window is already
    // visible when the loop delivers its first queued step.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize (Form1 null)", "Run: window shown"}));
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_EQ(Form1->Owner(), Application);
    EXPECT_EQ(TForm1::Constructed, 1);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(WinMainTest, AWindowThatCannotBeBuiltGivesOneErrorBoxNoWindowAndStatusOne)
{
    // The constructor counts itself and then raises EReadError, which WinMain turns into a box and
    // status 1 instead of letting it out.
    TForm1::FailConstruction = true;
    EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 1);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "the test window cannot be built");
    EXPECT_EQ(Boxes[0].Title, Application->Title().str());
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0) << "the half-built window is freed";
}

TEST_F(WinMainTest, TheTitleIsTheProgramFileName) { EXPECT_EQ(Application->Title().str(), "shell_tests"); }

TEST_F(WinMainTest, TerminateReturnsToTheHandlerWhichFinishesBeforeTheLoopEnds)
{
    static std::vector<std::string> steps;
    steps.clear();
    During([] {
        Application->Terminate();
        steps.push_back(std::string("handler goes on; terminated ") + (Application->Terminated() ? "yes" : "no"));
    });
    // Whether this step still runs after Terminate is left open, so only steps[0] is checked
    // below.
    During([] { steps.push_back("a later message still dispatched"); });
    EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0], "handler goes on; terminated yes");
}

TEST_F(WinMainTest, AnExceptionInAnEventHandlerIsShownAndTheProgramRunsOn)
{
    static bool ranOn = false;
    // The initializer of a static runs once, so a repeated test needs this reset.
    ranOn = false;
    During([] { Form1->Item1->Click(); });  // the command's handler raises
    // The handler's error box is answered by the watcher, which then queues this step. It is also
    // what ends the loop: without it WinMain would not return.
    AfterBox = [] {
        ranOn = Form1->Widget()->isVisible();
        Application->Terminate();
    };
    // A failure that was shown in a box leaves the exit status at 0, unlike one while the window
    // is being built.
    EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(ranOn);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "the handler failed");
    EXPECT_TRUE(FormVisibleDuringBox);
}

TEST_F(WinMainTest, ClosingTheMainWindowEndsTheProgramWithStatusZero)
{
    // Nothing here calls Terminate, so closing the main form has to end the loop by itself.
    During([] { Form1->Close(); });
    EXPECT_EQ(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(WinMainTest, ItsArgumentsMakeNoDifference)
{
    // A non-null address with no object behind it: it can be passed on and compared, but not read
    // through.
    struct TInstance* const someInstance = reinterpret_cast<struct TInstance*>(0x1000);
    struct Call {
        HInstance Instance;
        const char* CmdLine;
        int CmdShow;
    };
    for (const Call& call : {Call{nullptr, "", SW_SHOWDEFAULT}, Call{someInstance, "--help -x 'quoted'", 0},
                             Call{someInstance, "Nothing at all", 3}}) {
        SCOPED_TRACE(call.CmdLine);
        // The object from SetUp, or from the call before, is replaced, as the earlier call left it
        // terminated. Clearing Form1 makes the check below prove that this call created a form.
        delete Application;
        Application = new TApplication(nullptr);
        Form1 = nullptr;
        During([] { Application->Terminate(); });
        EXPECT_EQ(WinMain(call.Instance, someInstance, call.CmdLine, call.CmdShow), 0);
        ASSERT_NE(Form1, nullptr);
        EXPECT_EQ(Form1->Caption().str(), "Shell test window");
        // The state stays normal for the show commands 0 and 3 as well as for SW_SHOWDEFAULT.
        EXPECT_EQ(Form1->WindowState(), TWindowState::wsNormal);
    }
}

}  // namespace

namespace {

TEST_F(WinMainTest, AnExceptionOutsideTheFamilyInAHandlerEndsTheLoopAndLeavesWinMain)
{
    // Delivered as every handler is: it cannot unwind through the toolkit, so Run raises it again.
    During([] { EventDelivery::Guard([] { throw std::runtime_error("outside the family"); }); });
    // A runtime_error is no Exception, so WinMain neither shows it nor turns it into a status: the
    // caller gets the exception itself, after the loop has been terminated.
    EXPECT_THROW(WinMain(nullptr, nullptr, "", SW_SHOWDEFAULT), std::runtime_error);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Boxes.empty()) << "only the Exception family is shown in a box";
}

}  // namespace
