#pragma once
// Menus: a window's menu bar (TMainMenu) and its items (TMenuItem), which nest as the layout
// gives them. A caption's '&' marks the letter after it as the item's access key.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Properties.h"

#include "platform/ui/ToolkitPtr.h"

class TMenuItem;

// The items that a menu or a menu item holds, in order: the one list of both. Each item's command
// shows in its container's toolkit widget. An item is in one list at most: added to another, it
// leaves the first. The container hears of each item's end and the item leaves; items that the
// list still holds when it goes, owned by others, are let go.
class TMenuItems {
public:
    explicit TMenuItems(TComponent* container) : FContainer(container) {}
    ~TMenuItems();
    TMenuItems(const TMenuItems&) = delete;
    TMenuItems& operator=(const TMenuItems&) = delete;

    TComponent* Container() const { return FContainer; }
    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(std::size_t(index)); }
    // The widget that shows the items' commands, given before the first item goes in.
    void ShowIn(QWidget* widget) { FShownIn = widget; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    // For the container's Notification: the item leaves if it is here.
    void ItemDestroyed(TComponent* component);

private:
    TComponent* FContainer;
    QWidget* FShownIn = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent {
    DECLARE_CLASS(TMenu, TComponent)
public:
    using TComponent::TComponent;
    static void RegisterProperties(TPropertyTable& table);
    // A menu has no visible body of its own: it stands directly in its owner's layout.
    void SetParentComponent(TComponent* container) override;

    int Count() const { return FItems.Count(); }
    TMenuItem* Items(int index) const { return FItems.Items(index); }
    void Add(TMenuItem* item) { FItems.Add(item); }

    // Where a component with no visible body was placed when the layout was made; no effect.
    Integer Left() const { return FLeft; }
    Integer Top() const { return FTop; }
    void SetLeft(Integer value) { FLeft = value; }
    void SetTop(Integer value) { FTop = value; }

protected:
    void Notification(TComponent* component) override { FItems.ItemDestroyed(component); }

    TMenuItems FItems{this};

private:
    Integer FLeft = 0, FTop = 0;
};

class TMainMenu : public TMenu {
    DECLARE_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* AOwner);

    QMenuBar* MenuBar() const { return FMenuBar.get(); }

private:
    ToolkitPtr<QMenuBar> FMenuBar;
};

class TMenuItem : public TComponent {
    DECLARE_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    void SetParentComponent(TComponent* container) override;

    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& value);
    // Kept, never shown: highlighting the item makes it the application's current hint.
    const AnsiString& Hint() const { return FHint; }
    void SetHint(const AnsiString& value) { FHint = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

    int Count() const { return FItems.Count(); }
    TMenuItem* Items(int index) const { return FItems.Items(index); }
    TComponent* Parent() const { return FHolder ? FHolder->Container() : nullptr; }
    void Add(TMenuItem* item);

    QAction* Action() const { return FAction.get(); }
    // Chooses the command, as the user does.
    void Click();

    TNotifyEvent OnClick;

protected:
    void Notification(TComponent* component) override { FItems.ItemDestroyed(component); }

private:
    // The item goes with the menu that shows it: its command goes with that menu, as the toolkit's
    // own menus' commands do, where taking it out first would tell the menu of each one that leaves.
    void LeaveActionTo(QWidget* menu);

    // Members go in reverse: the submenu before the command that opens it.
    ToolkitPtr<QAction> FAction;
    ToolkitPtr<QMenu> FSubmenu;  // made when the first item goes in
    TMenuItems FItems{this};
    TMenuItems* FHolder = nullptr;  // the list that holds this item
    AnsiString FCaption;
    AnsiString FHint;
    bool FEnabled = true, FVisible = true, FChecked = false;

    friend class TMenuItems;
};
