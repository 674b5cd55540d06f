#include "platform/ui/Menus.h"

#include <QApplication>

#include <algorithm>

#include "platform/core/Exceptions.h"

#include "platform/ui/ApplicationHost.h"
#include "platform/ui/Control.h"
#include "platform/ui/DisplayScale.h"
#include "platform/ui/delivery/EventFiring.h"

DEFINE_CLASS(TMenu)
DEFINE_CLASS(TMainMenu)
DEFINE_CLASS(TMenuItem)

TMenuItems::~TMenuItems()
{
    for (TMenuItem* item : FItems) item->FHolder = nullptr;
}

void TMenuItems::Add(TMenuItem* item)
{
    if (item->FHolder) item->FHolder->Remove(item);
    FItems.push_back(item);
    item->FHolder = this;
    FContainer->FreeNotification(item);
    if (FShownIn) FShownIn->addAction(item->Action());
}

void TMenuItems::Remove(TMenuItem* item)
{
    // Items mostly leave newest first: the search starts from the end.
    auto found = std::find(FItems.rbegin(), FItems.rend(), item);
    if (found == FItems.rend()) return;
    FItems.erase(std::next(found).base());
    item->FHolder = nullptr;
    FContainer->RemoveFreeNotification(item);
    if (!FShownIn) return;
    // A shown menu bar lays out all its items again for each one that leaves: a container that
    // goes hides it first, so that its items leave at the cost of their number, not its square.
    if (FContainer->Destroying() && FShownIn->isVisible()) FShownIn->hide();
    if (FContainer->Destroying() && item->Destroying()) return item->LeaveActionTo(FShownIn);
    FShownIn->removeAction(item->Action());
}

void TMenuItems::ItemDestroyed(TComponent* component)
{
    auto* item = ObjectAs<TMenuItem>(component);
    if (item && item->FHolder == this) Remove(item);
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

namespace {

// The bar is drawn in the font of the menus that drop from it, the desktop's menu font, rather
// than in the window's; set in full, so that nothing of the window's font shows through. It takes
// its font and style before its first item: each change later measures every item again.
QMenuBar* NewMenuBar()
{
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    QFont font = QApplication::font("QMenu");
    font.setResolveMask(QFont::AllPropertiesResolved);
    bar->setFont(font);
    bar->setStyle(MenuStyle());
    return bar;
}

}  // namespace

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner), FMenuBar(NewMenuBar()) { FItems.ShowIn(FMenuBar.get()); }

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
    // The action is the connections' context, so none outlives it.
    QObject::connect(FAction.get(), &QAction::triggered, FAction.get(), [this] { EventDelivery::Fire(this, OnClick); });
    QObject::connect(FAction.get(), &QAction::hovered, FAction.get(), [this] {
        if (TApplicationHost* host = TApplicationHost::Current(); host && EventDelivery::Deliverable(this))
            host->SetHint(Hint());
    });
}

void TMenuItem::SetParentComponent(TComponent* container)
{
    if (auto* menu = ObjectAs<TMenu>(container)) menu->Add(this);
    else if (auto* item = ObjectAs<TMenuItem>(container)) item->Add(this);
    else TComponent::SetParentComponent(container);
}

void TMenuItem::Add(TMenuItem* item)
{
    for (TMenuItem* p = this; p; p = ObjectAs<TMenuItem>(p->Parent()))
        if (p == item) throw EInvalidOperation("a menu item cannot hold itself");
    if (!FSubmenu) {
        FSubmenu = ToolkitPtr<QMenu>(new QMenu);
        FSubmenu->setStyle(MenuStyle());
        FAction->setMenu(FSubmenu.get());
        FItems.ShowIn(FSubmenu.get());
    }
    FItems.Add(item);
}

void TMenuItem::LeaveActionTo(QWidget* menu)
{
    // Blocked, its signals reach no one: their connections call into this item, which goes first.
    FAction->blockSignals(true);
    QAction* action = FAction.get();
    FAction.LeaveToParent();
    action->setParent(menu);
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
