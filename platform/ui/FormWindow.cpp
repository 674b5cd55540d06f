#include "platform/ui/FormWindow.h"

#include <QCloseEvent>

#include "platform/ui/Accessibility.h"
#include "platform/ui/DisplayScale.h"
#include "platform/ui/EventDelivery.h"
#include "platform/ui/Form.h"

FormWindow::FormWindow(TCustomForm* form) : FForm(form), FClient(new QWidget(this))
{
    setAttribute(Qt::WA_QuitOnClose, false);  // the application decides when the program ends
    Accessibility::SetRole(this, QAccessible::Window);
}

void FormWindow::SetMenuBar(QMenuBar* menuBar)
{
    if (FMenuBar && FMenuBar != menuBar) FMenuBar->setParent(nullptr);
    FMenuBar = menuBar;
    if (menuBar) {
        menuBar->setParent(this);
        menuBar->setNativeMenuBar(false);
        menuBar->setStyle(MenuStyle());
        menuBar->show();
    }
    LayOut();
}

int FormWindow::MenuBarHeight() const
{
    if (!FMenuBar) return 0;
    return FMenuBar->heightForWidth(width()) > 0 ? FMenuBar->heightForWidth(width()) : FMenuBar->sizeHint().height();
}

QMargins FormWindow::FrameMargins() const
{
    QRect frame = frameGeometry();
    QRect inner = geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

void FormWindow::LayOut()
{
    int menu = MenuBarHeight();
    if (FMenuBar) FMenuBar->setGeometry(0, 0, width(), menu);
    FClient->setGeometry(0, menu, width(), std::max(0, height() - menu));
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

bool FormWindow::event(QEvent* event)
{
    bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: EventDelivery::Guard([this] { FForm->WindowGeometryChanged(); }); break;
    case QEvent::WindowStateChange: EventDelivery::Guard([this] { FForm->WindowStateChanged(); }); break;
    default: break;
    }
    return handled;
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    bool close = true;
    EventDelivery::Guard([&] { close = FForm->CloseRequested(); });
    event->setAccepted(close);
}

bool FormWindow::focusNextPrevChild(bool next)
{
    // Tab order is the window's own, not the toolkit's chain of widgets.
    EventDelivery::Guard([&] { FForm->SelectNext(FForm->ActiveControl(), next); });
    return true;
}
