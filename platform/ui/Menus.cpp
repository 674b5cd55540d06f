#include "platform/ui/Menus.h"

#include <algorithm>

#include "platform/ui/DisplayScale.h"
#include "platform/ui/EventDelivery.h"
#include "platform/core/Exceptions.h"

DEFINE_CLASS(TMenu)
DEFINE_CLASS(TMainMenu)
DEFINE_CLASS(TMenuItem)

void TMenu::RegisterProperties(TPropertyTable& table)
{
    TProperties<TMenu>(table).Integer("Left", &TMenu::SetLeft).Integer("Top", &TMenu::SetTop);
}

void TMenu::SetParentComponent(TComponent* container)
{
    if (container != Owner()) TComponent::SetParentComponent(container);
}

void TMenu::Add(TMenuItem* item)
{
    FItems.push_back(item);
    item->FParent = this;
}

void TMenu::Remove(TMenuItem* item) { std::erase(FItems, item); }

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner), FMenuBar(new QMenuBar) {}

TMainMenu::~TMainMenu()
{
    DestroyComponents();
    for (TMenuItem* item : FItems) item->FParent = nullptr;
    delete FMenuBar.data();
}

void TMainMenu::Add(TMenuItem* item)
{
    TMenu::Add(item);
    FMenuBar->addAction(item->Action());
}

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
    DestroyComponents();
    for (TMenuItem* item : FItems) item->FParent = nullptr;
    if (auto* menu = dynamic_cast<TMenu*>(FParent)) menu->Remove(this);
    if (auto* item = dynamic_cast<TMenuItem*>(FParent)) item->Remove(this);
    delete FAction.data();
    delete FSubmenu.data();
}

void TMenuItem::SetParentComponent(TComponent* container)
{
    if (auto* menu = dynamic_cast<TMenu*>(container)) menu->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(container)) item->Add(this);
    else TComponent::SetParentComponent(container);
}

void TMenuItem::Add(TMenuItem* item)
{
    for (TMenuItem* p = this; p; p = dynamic_cast<TMenuItem*>(p->FParent))
        if (p == item) throw EInvalidOperation("a menu item cannot hold itself");
    if (!FSubmenu) {
        FSubmenu = new QMenu;
        FSubmenu->setStyle(MenuStyle());
        FAction->setMenu(FSubmenu.data());
    }
    FItems.push_back(item);
    item->FParent = this;
    FSubmenu->addAction(item->Action());
}

void TMenuItem::Remove(TMenuItem* item) { std::erase(FItems, item); }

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
