// A window's first frame on the screen is its final one: the events window is maximized when it
// first paints, and a centred window stands centred at its size. Each window is built in this
// process, so that its first paint is seen as the toolkit makes it, before any later move or
// resize could change it.

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <optional>

#include "platform/app/Application.h"
#include "platform/core/Component.h"
#include "platform/ui/Form.h"
#include "events/Demo.h"
#include "shell/MainForm.h"
#include "SharedDesktop.h"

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

// What a window looked like when it first painted: where the toolkit had it, and in what state.
struct Paint {
    QRect Geometry;
    Qt::WindowStates State;
};

class FirstPaintRecorder : public QObject {
public:
    explicit FirstPaintRecorder(QWidget* window) : FWindow(window) { window->installEventFilter(this); }

    const std::optional<Paint>& First() const { return FFirst; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FWindow && event->type() == QEvent::Paint && !FFirst)
            FFirst = Paint{FWindow->geometry(), FWindow->windowState()};
        return false;
    }

private:
    QWidget* FWindow;
    std::optional<Paint> FFirst;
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
        delete Application;
        Application = nullptr;
        Form1 = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Shows the form and gives its client rectangle as the X server has it once it has painted
    // and then kept still.
    QRect ShowAndSettle(TCustomForm* form)
    {
        QWidget* window = form->Widget();
        FRecorder = std::make_unique<FirstPaintRecorder>(window);
        form->Show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return FRecorder->First().has_value(); }, ShownTimeoutMs))
            << "the window never painted";
        QRect last, now = ServerRect(window);
        do {
            last = now;
            QTest::qWait(SettleMs);
            now = ServerRect(window);
        } while (now != last);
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
    std::unique_ptr<FirstPaintRecorder> FRecorder;
};

TEST_F(FirstPaint, EventsWindowFirstPaintsMaximizedAtItsFinalSize)
{
    Application->CreateForm(TForm1Class, &Form1);
    ASSERT_NE(Form1, nullptr);
    const QRect final = ShowAndSettle(Form1);
    ASSERT_TRUE(FRecorder->First());
    const Paint first = *FRecorder->First();
    EXPECT_TRUE(first.State & Qt::WindowMaximized) << "first painted in its normal state, " << first.Geometry;
    EXPECT_EQ(first.Geometry, final);
    EXPECT_TRUE(FSession->State(Form1->Widget()->winId()).Maximized);
}

TEST_F(FirstPaint, CentredWindowFirstPaintsCentredAtItsFinalFrame)
{
    auto* form = CreateComponent<TCentredForm>(Application);
    const QRect final = ShowAndSettle(form);
    ASSERT_TRUE(FRecorder->First());
    EXPECT_EQ(FRecorder->First()->Geometry, final);

    const Rect frame = FSession->FrameRect(form->Widget()->winId());
    const Rect desktop = FSession->DesktopRect();
    EXPECT_EQ(frame.Width, 496);
    EXPECT_EQ(frame.Height, 335);
    EXPECT_LE(std::abs(frame.Left - (desktop.Width - 496) / 2), 1) << "frame: " << frame;
    EXPECT_LE(std::abs(frame.Top - (desktop.Height - 335) / 2), 1) << "frame: " << frame;
}

}  // namespace
