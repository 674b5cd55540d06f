#include "platform/ui/Panel.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/ui/accessibility/Accessibility.h"

DEFINE_CLASS(TPanel)

// Paints the panel's bevels and caption; everything else is the panel's children.
class PanelWidget : public QWidget {
public:
    PanelWidget(TPanel* panel, QWidget* parent) : QWidget(parent), FPanel(panel)
    {
        Accessibility::SetRole(this, QAccessible::Grouping);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QRect rect = this->rect();
        Bevel(painter, rect, FPanel->FBevelOuter);
        rect.adjust(FPanel->FBorderWidth, FPanel->FBorderWidth, -FPanel->FBorderWidth, -FPanel->FBorderWidth);
        Bevel(painter, rect, FPanel->FBevelInner);
        if (!FPanel->Caption().IsEmpty()) {
            QString text = ToQString(FPanel->Caption());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect, Qt::AlignCenter, text.remove('&'));
        }
    }

private:
    // A bevel of BevelWidth lines: lowered is dark along the top and left and light along the
    // bottom and right, raised the other way round. It takes its width off the rectangle.
    void Bevel(QPainter& painter, QRect& rect, TPanelBevel bevel) const
    {
        if (bevel == TPanelBevel::bvNone) return;
        QColor shadow = ToQColor(clBtnShadow), light = ToQColor(clBtnHighlight);
        QColor topLeft = bevel == TPanelBevel::bvLowered ? shadow : light;
        QColor bottomRight = bevel == TPanelBevel::bvLowered ? light : shadow;
        // A bevel wider than the panel stops where the rectangle is used up.
        for (int i = 0; i < FPanel->FBevelWidth && !rect.isEmpty(); ++i) {
            if (bevel != TPanelBevel::bvSpace) {
                painter.setPen(topLeft);
                painter.drawLine(rect.topLeft(), rect.topRight());
                painter.drawLine(rect.topLeft(), rect.bottomLeft());
                painter.setPen(bottomRight);
                painter.drawLine(rect.bottomLeft(), rect.bottomRight());
                painter.drawLine(rect.topRight(), rect.bottomRight());
            }
            rect.adjust(1, 1, -1, -1);
        }
    }

    TPanel* FPanel;
};

void TPanel::RegisterProperties(TPropertyTable& table)
{
    TProperties<TPanel>(table)
        .String("Caption", &TPanel::SetCaption)
        .Enum("BevelOuter", &TPanel::SetBevelOuter)
        .Enum("BevelInner", &TPanel::SetBevelInner)
        .Integer("BevelWidth", &TPanel::SetBevelWidth, {1, SizeRange.Max})
        .Integer("BorderWidth", &TPanel::SetBorderWidth, SizeRange);
}

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner)
{
    SetWidth(185);
    SetHeight(41);
    AttachWidget(new PanelWidget(this, NewWidgetParent()));
    ApplyFocusPolicy();
}

PanelWidget* TPanel::Surface() const { return WidgetAs<PanelWidget>(); }

void TPanel::SetBevelOuter(TPanelBevel value)
{
    FBevelOuter = value;
    Surface()->update();
}
void TPanel::SetBevelInner(TPanelBevel value)
{
    FBevelInner = value;
    Surface()->update();
}
void TPanel::SetBevelWidth(Integer value)
{
    FBevelWidth = std::max<Integer>(1, value);
    Surface()->update();
}
void TPanel::SetBorderWidth(Integer value)
{
    FBorderWidth = std::max<Integer>(0, value);
    Surface()->update();
}
void TPanel::ApplyCaption()
{
    Surface()->update();
    Accessibility::Describe(this);  // its caption names it
}
