#include "platform/ui/ButtonControl.h"

#include "platform/ui/delivery/EventFiring.h"

DEFINE_CLASS(TButtonControl)

void TButtonControl::RegisterProperties(TPropertyTable& table)
{
    TProperties<TButtonControl>(table).String("Caption", &TButtonControl::SetCaption);
}

TButtonControl::TButtonControl(TComponent* AOwner, QAbstractButton* button, TClickSource source)
    : TWinControl(AOwner), FClickSource(source)
{
    // The desktop composes characters for whatever control has the focus: a button hears them
    // as key presses, although it puts them nowhere.
    button->setAttribute(Qt::WA_InputMethodEnabled);
    AttachWidget(button);
    ConnectClicks(button);
}

// The button's signal that the control's kind names fires OnClick; the others are not listened
// to. The button is the connection's context, so it does not outlive it, and a signal that comes
// while the control loads or goes fires nothing.
void TButtonControl::ConnectClicks(QAbstractButton* button)
{
    if (FClickSource == TClickSource::Activated)
        QObject::connect(button, &QAbstractButton::clicked, button, [this] {
            if (EventDelivery::Deliverable(this)) EventDelivery::Fire(this, OnClick);
        });
    if (FClickSource == TClickSource::Toggled || FClickSource == TClickSource::Checked)
        QObject::connect(button, &QAbstractButton::toggled, button, [this](bool checked) {
            if (EventDelivery::Deliverable(this) && (checked || FClickSource == TClickSource::Toggled))
                EventDelivery::Fire(this, OnClick);
        });
}

void TButtonControl::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    Button()->setLayoutDirection(value == TLeftRight::taRightJustify ? Qt::LeftToRight : Qt::RightToLeft);
}

void TButtonControl::ApplyCaption() { Button()->setText(ToQString(Caption())); }
