#include "platform/ui/ButtonControl.h"

#include "platform/ui/delivery/EventFiring.h"

DEFINE_CLASS(TButtonControl)

void TButtonControl::RegisterProperties(TPropertyTable& table)
{
    TProperties<TButtonControl>(table).String("Caption", &TButtonControl::SetCaption);
}

TButtonControl::TButtonControl(TComponent* AOwner, QAbstractButton* button) : TWinControl(AOwner)
{
    // The desktop composes characters for whatever control has the focus: a button hears them
    // as key presses, although it puts them nowhere.
    button->setAttribute(Qt::WA_InputMethodEnabled);
    AttachWidget(button);
    ConnectClicks(button);
}

// The button's signals fire OnClick as the control's kind says. The button is the connections'
// context, so none outlives it, and one that comes while the control loads or goes fires nothing.
void TButtonControl::ConnectClicks(QAbstractButton* button)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        if (EventDelivery::Deliverable(this) && ClickSource() == TClickSource::Activated)
            EventDelivery::Fire(this, OnClick);
    });
    QObject::connect(button, &QAbstractButton::toggled, button, [this](bool checked) {
        if (!EventDelivery::Deliverable(this)) return;
        const TClickSource source = ClickSource();
        if (source == TClickSource::Toggled || (source == TClickSource::Checked && checked))
            EventDelivery::Fire(this, OnClick);
    });
}

void TButtonControl::SetAlignment(TLeftRight value)
{
    FAlignment = value;
    Button()->setLayoutDirection(value == TLeftRight::taRightJustify ? Qt::LeftToRight : Qt::RightToLeft);
}

void TButtonControl::ApplyCaption() { Button()->setText(ToQString(Caption())); }
