#include "platform/ui/RadioButton.h"

#include <QRadioButton>

DEFINE_CLASS(TRadioButton)

void TRadioButton::RegisterProperties(TPropertyTable& table)
{
    TProperties<TRadioButton>(table)
        .Boolean("Checked", &TRadioButton::SetChecked)
        .Enum<TLeftRight>("Alignment", &TRadioButton::SetAlignment);
}

TRadioButton::TRadioButton(TComponent* AOwner)
    : TButtonControl(AOwner, new QRadioButton(NewWidgetParent()), TClickSource::Checked)
{
    SetBounds(0, 0, 113, 17);
    // The face around the box and behind the caption is the control's Color, not a button face.
    Button()->setBackgroundRole(QPalette::Window);
    SetParentColor(true);
    // The group's checked button is its one tab stop; the others follow it in and out.
    QObject::connect(Button(), &QAbstractButton::toggled, Button(), [this](bool checked) { SetTabStop(checked); });
    SetTabStop(false);
}
