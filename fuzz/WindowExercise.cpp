#include "WindowExercise.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdlib>
#include <vector>

#include "platform/app/NativeApplication.h"

namespace {

// Paints the window into a small picture: enough to run every control's painting without
// allocating a picture as large as a window may be.
void Paint(TForm& window)
{
    QImage picture(64, 64, QImage::Format_ARGB32);
    window.Widget()->render(&picture, QPoint(), QRegion(0, 0, 64, 64));
}

// The offscreen platform gives a shown window a picture of its whole size, 4 GB for the largest
// that a layout can make: a window larger than the largest screens is read, painted in part and
// used, but not shown.
bool ShowsWithinReason(const TForm& window)
{
    constexpr long long largestScreen = 8192LL * 8192;
    return (long long)window.Width() * window.Height() <= largestScreen;
}

void Send(QWidget* widget, QEvent&& event) { QCoreApplication::sendEvent(widget, &event); }

// A click in the middle of the control, and keys that move the focus, press, type and end a line.
// No right button: a memo's context menu would wait for a choice.
void Interact(TControl& control)
{
    QWidget* widget = control.Widget();
    if (!widget) return;
    const QPointF middle(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(middle);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        Send(widget, QMouseEvent(type, middle, global, Qt::LeftButton,
                                 type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    const struct {
        int Key;
        const char* Text;
    } keys[] = {{Qt::Key_A, "a"},    {Qt::Key_Space, " "}, {Qt::Key_Return, "\r"},
                {Qt::Key_Tab, "\t"}, {Qt::Key_Right, ""},  {Qt::Key_Escape, "\x1B"}};
    for (const auto& key : keys)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            Send(widget, QKeyEvent(type, key.Key, Qt::NoModifier, QString::fromLatin1(key.Text)));
}

void InteractWithEveryControl(TForm& window)
{
    std::vector<TControl*> controls;
    for (int i = 0; i < window.ComponentCount(); ++i)
        if (window.Components(i)->InheritsFrom(TControl::classid()))
            controls.push_back(static_cast<TControl*>(window.Components(i)));
    for (TControl* control : controls) Interact(*control);
    QCoreApplication::processEvents();
}

}  // namespace

void StartFuzzToolkit()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    [[maybe_unused]] static NativeApplication* qt = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new NativeApplication(argc, argv);
    }();
}

void ExerciseWindow(TForm& window)
{
    if (ShowsWithinReason(window)) window.Show();
    Paint(window);
    InteractWithEveryControl(window);
    Paint(window);
}
