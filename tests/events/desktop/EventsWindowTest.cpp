/*
 * Opens the events form in the test's own process and holds the test back until toolkit and X
 * server agree on the window. SetUp stores the session and window id that Ready polls through;
 * Readiness puts the same facts into words if the wait runs out. Log reads the form's memo afresh
 * on each call, so Form1 must exist by then.
 */
#include "events/desktop/EventsWindowTest.h"

#include <QApplication>
#include <QTest>

#include <sstream>

#include "platform/app/Application.h"

#include "events/Demo.h"
#include "shell/MainForm.h"

using namespace desktop;

namespace {

std::string Describe(const QRect& rect)
{
    // Size comes before position: QRect(0, 20, 800, 600) reads "800x600 at (0, 20)".
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at (" + std::to_string(rect.left()) +
           ", " + std::to_string(rect.top()) + ")";
}

}  // namespace

void EventsWindowTest::SetUp()
{
    FSession = SharedDesktop();
    if (!FSession) GTEST_SKIP() << "no desktop was started for the tests";
    Application = new TApplication(nullptr);
    Application->CreateForm(TForm1Class, &Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    FWindow = Form1->Widget()->winId();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Ready(); }, ReadyTimeoutMs))
        << "the events window did not open maximized and active where the X server has it: " << Readiness();
}

void EventsWindowTest::TearDown()
{
    delete Application;
    Application = nullptr;
    Form1 = nullptr;
    // Deferred deletions are sent explicitly because processEvents alone does not deliver them
    // outside a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool EventsWindowTest::Ready() const
{
    QWidget* window = Form1->Widget();
    if (!window->isVisible() || !(window->windowState() & Qt::WindowMaximized) || !window->isActiveWindow())
        return false;
    // A DesktopError here counts as not ready yet, so qWaitFor asks again until its time is up.
    try {
        const Rect client = FSession->ClientRect(FWindow);
        return FSession->State(FWindow).Maximized &&
               window->geometry() == QRect(client.Left, client.Top, client.Width, client.Height);
    } catch (const DesktopError&) {
        return false;  // not managed yet
    }
}

std::string EventsWindowTest::Readiness() const
{
    QWidget* window = Form1->Widget();
    std::string text = std::string(window->isVisible() ? "" : "not ") + "visible, " +
                       (window->windowState() & Qt::WindowMaximized ? "" : "not ") + "maximized, " +
                       (window->isActiveWindow() ? "" : "not ") + "active, placed at " + Describe(window->geometry());
    try {
        std::ostringstream desktop;
        desktop << "; the window manager has it " << FSession->State(FWindow) << ", the X server at "
                << FSession->ClientRect(FWindow);
        // Appended only once both queries have answered; if either throws, the error text stands
        // in for the whole desktop part.
        text += desktop.str();
    } catch (const DesktopError& error) {
        text += std::string("; ") + error.what();
    }
    return text;
}

Lines EventsWindowTest::Log()
{
    Lines lines;
    for (const AnsiString& line : Form1->Memo1->Lines()->ToVector()) lines.push_back(line.str());
    return lines;
}
