#include "platform/ui/DisplayScale.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace {

constexpr qreal BaseDotsPerInch = 96;

// Scales the spacing that the style gives menu bars and pop-up menus, and above and below their
// items, in fixed pixels; the items' text follows the font, and their sides the style scales.
class ScaledMenuStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
        case PM_MenuVMargin:
        case PM_MenuPanelWidth: return qRound(value * Factor(widget));
        default: return value;
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if ((type != CT_MenuBarItem && type != CT_MenuItem) || contents.isEmpty()) return size;
        const QSize spacing = size - contents;
        return contents + QSize(spacing.width(), qRound(spacing.height() * Factor(widget)));
    }

    // The menu bar's highlighted title shows while the bar holds the keyboard (after Alt alone,
    // or Escape from one of its menus) as it does while its menu is open: the application's
    // style draws it only then.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem item = *static_cast<const QStyleOptionMenuItem*>(option);
            item.state |= State_Sunken;
            return QProxyStyle::drawControl(element, &item, painter, widget);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    static qreal Factor(const QWidget* widget) { return widget ? widget->logicalDpiY() / BaseDotsPerInch : 1; }
};

}  // namespace

int DisplayPixelsPerInch()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : int(BaseDotsPerInch);
}

QStyle* MenuStyle()
{
    static QPointer<ScaledMenuStyle> style;
    if (!style) {
        style = new ScaledMenuStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}
