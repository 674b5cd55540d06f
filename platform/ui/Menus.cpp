#include "platform/ui/Menus.h"

#include <algorithm>

#include "platform/core/Exceptions.h"

#include "platform/ui/Control.h"
#include "platform/ui/DisplayScale.h"
#include "platform/ui/EventDelivery.h"

DEFINE_CLASS(TMenu)
DEFINE_CLASS(TMainMenu)
DEFINE_CLASS(TMenuItem)

TMenuItems::~TMenuItems()
{
    for (TMenuItem* item : FItems) item->FHolder = nullptr;
}

void TMenuItems::Add(TMenuItem* item, QWidget* shownIn)
{
    FItems.push_back(item);
    item->FHolder = this;
    if (shownIn) shownIn->addAction(item->Action());
}

void TMenuItems::Remove(TMenuItem* item)
{
    std::erase(FItems, item);
    item->FHolder = nullptr;
}

void TMenu::RegisterProperties(TPropertyTable& table)
{
    TProperties<TMenu>(table)
        .Integer("Left", &TMenu::SetLeft, PositionRange)
        .Integer("Top", &TMenu::SetTop, PositionRange);
}

void TMenu::SetParentComponent(TComponent* container)
{
    if (container != Owner()) TComponent::SetParentComponent(container);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner), FMenuBar(new QMenuBar) {}

TMainMenu::~TMainMenu() { delete FMenuBar; }

void TMainMenu::Add(TMenuItem* item) { FItems.Add(item, FMenuBar); }

void TMenuItem::RegisterProperties(TPropertyTable& table)
{
    TProperties<TMenuItem>(table)
        .String("Caption", &TMenuItem::SetCaption)
        .String("Hint", &TMenuItem::SetHint)
        .Boolean("Enabled", &TMenuItem::SetEnabled)
        .Boolean("Visible", &TMenuItem::SetVisible)
        .Boolean("Checked", &TMenuItem::SetChecked)
        .Event("OnClick", &TMenuItem::OnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FAction(new QAction)
{
    EventDelivery::AttachMenuItem(this, FAction);
}

TMenuItem::~TMenuItem()
{
    if (FHolder) FHolder->Remove(this);
    delete FSubmenu;
    delete FAction;
}

void TMenuItem::SetParentComponent(TComponent* container)
{
    if (auto* menu = dynamic_cast<TMenu*>(container)) menu->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(container)) item->Add(this);
    else TComponent::SetParentComponent(container);
}

void TMenuItem::Add(TMenuItem* item)
{
    for (TMenuItem* p = this; p; p = dynamic_cast<TMenuItem*>(p->Parent()))
        if (p == item) throw EInvalidOperation("a menu item cannot hold itself");
    if (!FSubmenu) {
        FSubmenu = new QMenu;
        FSubmenu->setStyle(MenuStyle());
        FAction->setMenu(FSubmenu);
    }
    FItems.Add(item, FSubmenu);
}

void TMenuItem::SetCaption(const AnsiString& value)
{
    FCaption = value;
    FAction->setText(ToQString(value));
}

void TMenuItem::SetEnabled(bool value)
{
    FEnabled = value;
    FAction->setEnabled(value);
}

void TMenuItem::SetVisible(bool value)
{
    FVisible = value;
    FAction->setVisible(value);
}

void TMenuItem::SetChecked(bool value)
{
    FChecked = value;
    FAction->setCheckable(value);
    FAction->setChecked(value);
}

void TMenuItem::Click() { FAction->trigger(); }
