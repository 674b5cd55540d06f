#include "platform/ui/window/WindowIconSides.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/formats/IconSizes.h"

#include "platform/ui/window/XServer.h"

namespace {

// A connection to the X server that has broken takes no more requests: the program is about to
// say that its desktop went away, and the icon would only add the toolkit's complaint to that.
bool DesktopGone()
{
    xcb_connection_t* connection = x11::Connection();
    return connection && xcb_connection_has_error(connection);
}

// Waits for the window's first paint, then gives it its icon at every side, once.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window) : QObject(&window), FWindow(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != FWindow || event->type() != QEvent::Paint) return false;
        FWindow->removeEventFilter(this);
        // After the paint: the window's first picture goes out before the icons do.
        QTimer::singleShot(0, FWindow, [window = FWindow] {
            if (!DesktopGone()) window->setWindowIcon(InEverySide(window->windowIcon()));
        });
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> FWindow;
};

}  // namespace

void CompleteIconOnceShown(QWidget& window)
{
    if (!window.windowIcon().isNull()) new FirstPaintWatch(window);  // the window owns it
}
