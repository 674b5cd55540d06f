#include "platform/ui/Control.h"

#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/LayoutReader.h"

#include "platform/ui/Form.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/accessibility/Accessibility.h"
#include "platform/ui/delivery/Registration.h"

DEFINE_CLASS(TControl)

namespace {

Qt::CursorShape CursorShape(TCursor cursor, Qt::CursorShape usual)
{
    switch (cursor) {
    case crArrow: return Qt::ArrowCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    default: return usual;
    }
}

}  // namespace

void TControl::RegisterProperties(TPropertyTable& table)
{
    TProperties<TControl>(table)
        .Integer("Left", &TControl::SetLeft, PositionRange)
        .Integer("Top", &TControl::SetTop, PositionRange)
        .Integer("Width", &TControl::SetWidth, SizeRange)
        .Integer("Height", &TControl::SetHeight, SizeRange)
        .Enum("Align", &TControl::SetAlign)
        .Boolean("Visible", &TControl::SetVisible)
        .Boolean("Enabled", &TControl::SetEnabled)
        .Enum("Cursor", &TControl::SetCursor, CursorIdents, CursorRange)
        .String("Hint", &TControl::SetHint)
        .Boolean("ShowHint", &TControl::SetShowHint)
        .Boolean("ParentShowHint", &TControl::SetParentShowHint)
        .Enum("Color", &TControl::SetColor, ColorIdents, ColorRange)
        .Boolean("ParentColor", &TControl::SetParentColor)
        .Object("Font", &TControl::Font)
        .Boolean("ParentFont", &TControl::SetParentFont)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseUp", &TControl::OnMouseUp);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
    FFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl()
{
    EventDelivery::Detach(this);
    FSystemColors.Stop();
    if (TCustomForm* form = GetParentForm(this)) form->ControlGoing(this);
    if (!FParent) return;
    if (GoesWithParent()) LeaveWidgetToParent();
    FParent->RemoveControl(this);
}

void TControl::LeaveWidgetToParent()
{
    // Nothing that the widget does until it goes reaches this control: its signals' connections to
    // itself call into the control. Blocked, they reach no one, which costs a flag where cutting
    // each connection costs a search of its signal's name; the parent's deletion comes soon.
    FWidget->blockSignals(true);
    FWidget.LeaveToParent();
}

bool TControl::GoesWithParent() const
{
    // A parent being destroyed still holds its widget, which it deletes when it goes itself.
    QWidget* parent = FParent->Destroying() ? FParent->Widget() : nullptr;
    return parent && FWidget && parent->isAncestorOf(FWidget.get());
}

void TControl::AttachWidget(QWidget* widget)
{
    FWidget = ToolkitPtr<QWidget>(widget);
    EventDelivery::Attach(this, widget);
    ApplyBounds();
    // A control that a loading owner creates is loaded with it: it shows its font and colour
    // once, when loading ends.
    if (Owner() && Owner()->Loading()) {
        FFontToShow = FColorToShow = true;
    } else {
        ApplyFont();
        ShowColor();
    }
    ShowCursor();
    FSystemColors.Start();
}

QWidget* TControl::NewWidgetParent()
{
    auto* parent = ObjectAs<TWinControl>(TakeContainerOfNewComponent());
    if (!parent) return nullptr;
    parent->ShowLoadedLook();
    return parent->ClientWidget();
}

void TControl::SetParentComponent(TComponent* container)
{
    auto* parent = ObjectAs<TWinControl>(container);
    if (!parent) TComponent::SetParentComponent(container);
    SetParent(parent);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == FParent) return;
    for (TWinControl* p = parent; p; p = p->Parent())
        if (p == this) throw EInvalidOperation("a control cannot be its own parent");
    if (FParent) FParent->RemoveControl(this);
    FParent = parent;
    if (FParent) FParent->ShowLoadedLook();
    if (FWidget && FParent) {
        if (FWidget->parentWidget() != FParent->ClientWidget()) FWidget->setParent(FParent->ClientWidget());
    } else if (FWidget) {
        TakeOutOfParent(FWidget.get());
    }
    if (FParent) {
        FParent->InsertControl(this);
        ParentFontChanged();
        ParentColorChanged();
        Accessibility::DescribeHints(this);  // it may take its ShowHint from the new parent
    }
    KeepShownColor();
    ShowCursor();  // the pointer that it showed may have been the old parent's
    ApplyBounds();
    if (FWidget && FParent) ShowVisibility();
}

// A widget that joins a parent shows with it unless it is hidden itself: it is told only where
// it would show otherwise than the control says. (Telling a child of a hidden window that it is
// visible costs as much as the rest of its placing.)
void TControl::ShowVisibility()
{
    QWidget* widget = FWidget.get();
    // A hidden widget that was never hidden itself shows once its parent does, if it has yet to.
    const QWidget* parent = widget->parentWidget();
    const bool showsWithParent =
        parent && !parent->isVisible() && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    const bool shows = !widget->isHidden() || showsWithParent;
    if (shows != FVisible) widget->setVisible(FVisible);
}

void TControl::SetBounds(Integer left, Integer top, Integer width, Integer height)
{
    FLeft = left;
    FTop = top;
    FWidth = std::max<Integer>(0, width);
    FHeight = std::max<Integer>(0, height);
    ApplyBounds();
    if (FParent && FAlign != TAlign::alNone && !Loading()) FParent->AlignControls();
}

void TControl::ApplyBounds()
{
    if (FWidget && FParent) FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
}

void TControl::SetAlign(TAlign value)
{
    FAlign = value;
    if (FParent && !Loading()) FParent->AlignControls();
}

void TControl::SetVisible(bool value)
{
    FVisible = value;
    if (FWidget && FParent) FWidget->setVisible(value);
}

void TControl::SetEnabled(bool value)
{
    FEnabled = value;
    if (FWidget) FWidget->setEnabled(value);
}

void TControl::SetCaption(const AnsiString& value)
{
    FCaption = value;
    ApplyCaption();
}

void TControl::SetAccessibleName(const AnsiString& value)
{
    FAccessibleName = value;
    if (!Loading()) Accessibility::Describe(this);  // one being loaded is described once, when loaded
}

void TControl::SetCursor(TCursor value)
{
    FCursor = value;
    // Every control shows its own pointer, never its parent's: those inside that show this one's
    // as their own are given theirs before it changes.
    if (auto* container = ObjectAs<TWinControl>(this))
        for (TControl* control : container->FControls) control->KeepOwnCursor();
    ShowCursor();
}

void TControl::ShowCursor() { ApplyCursor(CursorShape(FCursor, DefaultCursor())); }

// A widget given no pointer of its own shows its parent's: where that is the control's own, the
// widget is left to show it, which spares it a change, until the parent's changes or it moves.
void TControl::ApplyCursor(Qt::CursorShape shape)
{
    if (!FWidget) return;
    if (!FWidget->testAttribute(Qt::WA_SetCursor) && FWidget->cursor().shape() == shape) return;
    FWidget->setCursor(shape);
}

void TControl::KeepOwnCursor()
{
    if (FWidget && !FWidget->isWindow() && !FWidget->testAttribute(Qt::WA_SetCursor))
        FWidget->setCursor(CursorShape(FCursor, DefaultCursor()));
}

bool TControl::ShowHint() const { return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint; }

void TControl::SetHint(const AnsiString& value)
{
    FHint = value;
    Accessibility::DescribeHints(this);
}

void TControl::SetShowHint(bool value)
{
    FShowHint = value;
    FParentShowHint = false;
    Accessibility::DescribeHints(this);
}

void TControl::SetParentShowHint(bool value)
{
    FParentShowHint = value;
    Accessibility::DescribeHints(this);
}

void TControl::SetColor(TColor value)
{
    FColor = value;
    FParentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool value)
{
    FParentColor = value;
    if (value) ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    // The widget shows the control's colour already (or will once loaded): the same one again
    // changes nothing.
    if (!FParentColor || !FParent) return KeepShownColor();
    if (FColor == FParent->Color()) return;
    FColor = FParent->Color();
    ColorChanged();
}

void TControl::ColorChanged()
{
    if (Loading() || FColorToShow) FColorToShow = true;
    else ShowColor();
}

void TControl::ShowColor()
{
    FColorShown = true;
    ApplyColor();
}

// A widget that shows its parent's colour for the control's own keeps showing the control's, once
// the parent shows another or the widget moves to another parent.
void TControl::KeepShownColor()
{
    if (FWidget && !FColorShown && !FColorToShow && !ShowsParentColor()) ShowColor();
}

bool TControl::ShowsParentColor() const
{
    // A widget given no colour of its own shows its parent's: the toolkit passes it down. The
    // parent's widget shows the parent's colour on its face, its own or passed down in turn.
    if (!FParent || FParent->FColorToShow || FColor != FParent->FColor) return false;
    const QWidget* face = FParent->ClientWidget();
    return face && face->palette().color(QPalette::Window) == ToQColor(FColor);
}

void TControl::ApplyColor()
{
    if (!FWidget) return;
    QPalette palette = WidgetPalette();
    palette.setColor(QPalette::Window, ToQColor(FColor));
    ShowPalette(palette);
    FWidget->setAutoFillBackground(true);
}

void TControl::SetParentFont(bool value)
{
    FParentFont = value;
    if (value) ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent || FFont.SameAs(*FParent->Font())) return;
    FFont.Assign(*FParent->Font());  // through FontChanged, which keeps ParentFont on
}

void TControl::FontChanged()
{
    // A font set on the control itself stops it following its parent's.
    if (FParent && FParentFont && !FFont.SameAs(*FParent->Font())) FParentFont = false;
    if (Loading() || FFontToShow) FFontToShow = true;
    else ApplyFont();
}

void TControl::Loaded()
{
    TComponent::Loaded();
    ShowLoadedLook();
    Accessibility::Describe(this);
}

void TControl::ShowLoadedLook()
{
    if (!FWidget || (!FFontToShow && !FColorToShow)) return;
    const bool font = std::exchange(FFontToShow, false) && !ShowsParentFont();
    const bool color = std::exchange(FColorToShow, false) && !ShowsParentColor();
    if (!font && !color) return;
    // The font's text colours and the colour go into the widget's palette together.
    FHeldPalette = FWidget->palette();
    if (font) ApplyFont();
    if (color) ShowColor();
    ShowPalette(*std::exchange(FHeldPalette, std::nullopt));
}

bool TControl::ShowsParentFont() const
{
    // A widget that was never given a font of its own takes its parent's, and the colour of its
    // text with it: the toolkit passes them down.
    return FParentFont && FParent && FWidget && !FWidget->testAttribute(Qt::WA_SetFont);
}

void TControl::ApplyFont()
{
    if (!FWidget) return;
    FWidget->setFont(FFont.ToQFont());
    QPalette palette = WidgetPalette();
    // The font's colour is the text's while the control is enabled; disabled, its text shows as
    // the desktop shows disabled text (and a window in the desktop's colours needs no palette).
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, ToQColor(FFont.Color()));
    ShowPalette(palette);
}

QPalette TControl::WidgetPalette() const { return FHeldPalette ? *FHeldPalette : FWidget->palette(); }

void TControl::ShowPalette(const QPalette& palette)
{
    // A window that shows these colours already, its own or the desktop's, keeps them: one that
    // is given them only tells every widget in it of a change. (A widget inside follows its
    // parent's palette in the roles that it is not given, so it is always given its own.)
    if (FHeldPalette) FHeldPalette = palette;
    else if (!FWidget->isWindow() || palette != FWidget->palette()) FWidget->setPalette(CompletedPalette(palette));
}

void TControl::ChangeScale(int numerator, int denominator)
{
    // Scaled values stay within the ranges that a layout may set, whatever the factor.
    auto scale = [&](Integer value, TRange range) {
        return Integer(std::clamp<std::int64_t>(std::int64_t(value) * numerator / denominator, range.Min, range.Max));
    };
    if (!FParentFont || !FParent)  // the others follow their parent
        FFont.SetHeight(scale(FFont.Height(), FontHeightRange));
    SetBounds(scale(FLeft, PositionRange), scale(FTop, PositionRange), scale(FWidth, SizeRange),
              scale(FHeight, SizeRange));
}
