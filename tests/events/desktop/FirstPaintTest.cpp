// A window's first frame on the screen is its final one: the events window is maximized when it
// first paints, and a centred window stands centred at its size. Each window is built in this
// process, so that its first paint is seen as the toolkit makes it, before any later move or
// resize could change it.

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Component.h"

#include "platform/ui/Form.h"

#include "platform/app/Application.h"

#include "SharedDesktop.h"
#include "events/Demo.h"
#include "shell/MainForm.h"

using namespace desktop;

// For the messages of failed expectations: found where QRect is declared.
static std::ostream& operator<<(std::ostream& out, const QRect& rect)
{
    return out << rect.width() << "x" << rect.height() << " at (" << rect.left() << ", " << rect.top() << ")";
}

namespace {

constexpr int ShownTimeoutMs = 8000;
// How long the window must keep still, as the X server has it, to be taken as placed for good.
constexpr int SettleMs = 300;

class TCentredForm : public TForm {
    DECLARE_CLASS(TCentredForm, TForm)
public:
    using TForm::TForm;
};
DEFINE_CLASS(TCentredForm)

// Where the toolkit had a window, and in what state, when something first happened to it.
struct Sight {
    QRect Geometry;
    Qt::WindowStates State;
};

// The window's first exposure (the X server has mapped it and shows its background) and its
// first paint (its content drawn). It watches the whole application, so as not to create the
// window's native window before the form does.
class FirstSightRecorder : public QObject {
public:
    explicit FirstSightRecorder(QWidget* window) : FWindow(window) { qApp->installEventFilter(this); }

    const std::optional<Sight>& Exposed() const { return FExposed; }
    const std::optional<Sight>& Painted() const { return FPainted; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* handle = FWindow->windowHandle();
        if (handle && watched == handle && event->type() == QEvent::Expose && handle->isExposed()) Record(FExposed);
        if (watched == FWindow && event->type() == QEvent::Paint) Record(FPainted);
        return false;
    }

private:
    void Record(std::optional<Sight>& sight)
    {
        if (!sight) sight = Sight{FWindow->windowHandle()->geometry(), FWindow->windowHandle()->windowStates()};
    }

    QWidget* FWindow;
    std::optional<Sight> FExposed;
    std::optional<Sight> FPainted;
};

class FirstPaint : public testing::Test {
protected:
    void SetUp() override
    {
        FSession = SharedDesktop();
        if (!FSession) GTEST_SKIP() << "no desktop was started for the tests";
        Application = new TApplication(nullptr);
    }

    void TearDown() override
    {
        FRecorder.reset();  // before the window that it watches goes
        delete Application;
        Application = nullptr;
        Form1 = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Shows the form and gives its client rectangle as the X server has it once it has painted
    // and then kept still for a while, or once the bound has passed.
    QRect ShowAndSettle(TCustomForm* form)
    {
        QWidget* window = form->Widget();
        FRecorder = std::make_unique<FirstSightRecorder>(window);
        form->Show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return FRecorder->Painted().has_value(); }, ShownTimeoutMs))
            << "the window never painted";
        QRect last, now = ServerRect(window);
        for (int waited = 0; waited < ShownTimeoutMs; waited += SettleMs) {
            last = now;
            QTest::qWait(SettleMs);
            now = ServerRect(window);
            if (now == last) break;
        }
        return now;
    }

    QRect ServerRect(QWidget* window) const
    {
        try {
            const Rect client = FSession->ClientRect(window->winId());
            return {client.Left, client.Top, client.Width, client.Height};
        } catch (const DesktopError&) {
            return {};  // not managed yet
        }
    }

    DesktopSession* FSession = nullptr;
    std::unique_ptr<FirstSightRecorder> FRecorder;
};

TEST_F(FirstPaint, EventsWindowIsMaximizedAtItsFinalSizeWhenFirstExposedAndPainted)
{
    Application->CreateForm(TForm1Class, &Form1);
    ASSERT_NE(Form1, nullptr);
    const QRect final = ShowAndSettle(Form1);
    ASSERT_TRUE(FSession->State(Form1->Widget()->winId()).Maximized);
    for (const auto& [what, sight] : {std::pair{"exposed", FRecorder->Exposed()}, {"painted", FRecorder->Painted()}}) {
        SCOPED_TRACE(std::string("first ") + what);
        ASSERT_TRUE(sight);
        EXPECT_TRUE(sight->State & Qt::WindowMaximized) << "in its normal state, " << sight->Geometry;
        EXPECT_EQ(sight->Geometry, final);
    }
}

TEST_F(FirstPaint, CentredWindowIsCentredAtItsFinalFrameWhenFirstExposedAndPainted)
{
    auto* form = CreateComponent<TCentredForm>(Application);
    const QRect final = ShowAndSettle(form);
    for (const auto& [what, sight] : {std::pair{"exposed", FRecorder->Exposed()}, {"painted", FRecorder->Painted()}}) {
        SCOPED_TRACE(std::string("first ") + what);
        ASSERT_TRUE(sight);
        EXPECT_EQ(sight->Geometry, final);
    }

    const Rect frame = FSession->FrameRect(form->Widget()->winId());
    const Rect desktop = FSession->DesktopRect();
    EXPECT_EQ(frame.Width, 496);
    EXPECT_EQ(frame.Height, 335);
    EXPECT_LE(std::abs(frame.Left - (desktop.Width - 496) / 2), 1) << "frame: " << frame;
    EXPECT_LE(std::abs(frame.Top - (desktop.Height - 335) / 2), 1) << "frame: " << frame;
}

}  // namespace
