#include "platform/ui/window/FormWindow.h"

#include <QWindow>

#include <utility>

#include "platform/ui/DisplayScale.h"
#include "platform/ui/Form.h"
#include "platform/ui/ToolkitPtr.h"
#include "platform/ui/accessibility/Accessibility.h"
#include "platform/ui/delivery/EventFiring.h"

FormWindow::FormWindow(TCustomForm* form) : FForm(form), FClient(new QWidget(this))
{
    setAttribute(Qt::WA_QuitOnClose, false);  // the application decides when the program ends
    Accessibility::SetRole(this, QAccessible::Window);
}

void FormWindow::SetMenuBar(QMenuBar* menuBar)
{
    if (FMenuBar && FMenuBar != menuBar) TakeOutOfParent(FMenuBar);
    FMenuBar = menuBar;
    if (menuBar) menuBar->setParent(this);
    // Placed before it shows, the bar is measured once: shown unplaced, it would size itself first.
    // A hidden window places it as it shows, which spares one that is built and never shown the
    // measuring of every item; until then the bar stands at no height.
    if (isVisible()) {
        LayOut();
    } else {
        FLayOutOnShow = true;
        if (menuBar) menuBar->setGeometry(0, 0, width(), 0);
    }
    // A bar that was never hidden itself shows with the window; only one that would not is shown.
    if (menuBar && !menuBar->isVisibleTo(this)) menuBar->show();
}

void FormWindow::setVisible(bool visible)
{
    if (visible && std::exchange(FLayOutOnShow, false)) LayOut();
    QWidget::setVisible(visible);
}

int FormWindow::MenuBarHeight() const
{
    if (!FMenuBar) return 0;
    const int height = FMenuBar->heightForWidth(width());
    return height > 0 ? height : FMenuBar->sizeHint().height();
}

QMargins FormWindow::FrameMargins() const
{
    // The toolkit's window knows them as soon as the window manager tells, also before the
    // window is mapped; the widget learns them only once it is shown.
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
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

bool FormWindow::focusNextPrevChild(bool next)
{
    // Tab order is the window's own, not the toolkit's chain of widgets.
    EventDelivery::ForComponent(FForm, [this, next] { FForm->SelectNext(FForm->ActiveControl(), next); });
    return true;
}
