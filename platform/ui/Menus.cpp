#include "platform/ui/Menus.h"

#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "platform/ui/EventDelivery.h"
#include "platform/core/Exceptions.h"

DEFINE_CLASS(TMenu)
DEFINE_CLASS(TMainMenu)
DEFINE_CLASS(TMenuItem)

namespace {

// The application's style, except that the menu bar's highlighted title shows while the bar
// holds the keyboard (after Alt alone, or Escape from one of its menus), as it does while its
// menu is open; the toolkit's own style draws it only then.
class MenuBarStyle : public QProxyStyle {
public:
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
};

}  // namespace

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
    TProperties<TMenu>(table).Integer("Left", &TMenu::SetLeft).Integer("Top", &TMenu::SetTop);
}

void TMenu::SetParentComponent(TComponent* container)
{
    if (container != Owner()) TComponent::SetParentComponent(container);
}

TMainMenu::TMainMenu(TComponent* AOwner)
    : TMenu(AOwner), FBarStyle(std::make_unique<MenuBarStyle>()), FMenuBar(new QMenuBar)
{
    FMenuBar->setStyle(FBarStyle.get());
}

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
