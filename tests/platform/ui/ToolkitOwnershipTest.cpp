// Who deletes a toolkit object: the component that made it, or the parent it left the object to.
// A parent that goes first lets go of what other components hold in it; a parent that goes after,
// in the same destruction, takes the widgets of the controls that went before it.
// The sanitizer build turns any double deletion here into a failure of its own.

#include <QAbstractButton>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"

#include "support/components/NotingComponents.h"

namespace {

// The radio button goes first and leaves its widget to the panel's; while the widget waits for
// the panel, toggling it reaches no control (the sanitizer build sees any that it did reach).
TEST(ToolkitOwnership, AControlThatGoesWithItsParentLeavesItsWidgetToTheParentsWhichHearsNoMore)
{
    auto window = std::make_unique<TForm>(nullptr);
    auto* panel = new TPanel(window.get());
    panel->SetParent(window.get());
    auto* wish = new TLastWish(window.get());
    auto* radio = new TRadioButton(window.get());
    radio->SetParent(panel);
    QPointer<QWidget> panelWidget = panel->Widget(), radioWidget = radio->Widget();
    bool leftToPanel = false;
    wish->Act = [&] {
        leftToPanel = radioWidget && radioWidget->parentWidget() == panelWidget;
        if (radioWidget) static_cast<QAbstractButton*>(radioWidget.data())->toggle();
    };

    window.reset();
    EXPECT_TRUE(leftToPanel) << "the radio button's widget went with its control, or left the panel";
    EXPECT_FALSE(radioWidget);
    EXPECT_FALSE(panelWidget);
}

TEST(ToolkitOwnership, AControlHeldByAParentThatGoesFirstKeepsItsWidgetUntilItGoesItself)
{
    auto panel = std::make_unique<TPanel>(nullptr);
    auto button = std::make_unique<TButton>(nullptr);
    button->SetParent(panel.get());
    QPointer<QWidget> widget = button->Widget();
    ASSERT_EQ(widget->parentWidget(), panel->Widget());

    panel.reset();
    ASSERT_TRUE(widget) << "the parent's widget took the button's along";
    EXPECT_EQ(widget->parentWidget(), nullptr);
    EXPECT_EQ(button->Parent(), nullptr);

    button.reset();
    EXPECT_FALSE(widget);
}

TEST(ToolkitOwnership, AMenuThatAWindowShowsOutlivesTheWindowWithItsBarAndItems)
{
    auto menu = std::make_unique<TMainMenu>(nullptr);
    auto item = std::make_unique<TMenuItem>(nullptr);
    item->SetParentComponent(menu.get());
    auto window = std::make_unique<TForm>(nullptr);
    window->SetMenu(menu.get());
    QPointer<QMenuBar> bar = menu->MenuBar();
    ASSERT_EQ(bar->parentWidget(), window->Widget());

    window.reset();
    ASSERT_TRUE(bar) << "the window took the menu bar along";
    EXPECT_EQ(bar->parentWidget(), nullptr);
    EXPECT_EQ(bar->actions().size(), 1);

    menu.reset();
    EXPECT_FALSE(bar);
    EXPECT_EQ(item->Parent(), nullptr);
}

TEST(ToolkitOwnership, AMenuItemLeavesTheListThatHoldsItAndLetsGoOfItsOwn)
{
    TComponent owner(nullptr);
    auto* file = new TMenuItem(&owner);
    auto* open = new TMenuItem(&owner);
    auto* recent = new TMenuItem(&owner);
    open->SetParentComponent(file);
    recent->SetParentComponent(file);
    ASSERT_EQ(file->Count(), 2);

    delete open;
    ASSERT_EQ(file->Count(), 1);
    EXPECT_EQ(file->Items(0), recent);
    EXPECT_EQ(file->Action()->menu()->actions(), QList<QAction*>{recent->Action()});

    delete file;
    EXPECT_EQ(recent->Parent(), nullptr);
}

// The window hears of its menu's end: it forgets the menu and shows no bar.
TEST(ToolkitOwnership, AWindowWhoseMenuGoesFirstForgetsItAndItsBar)
{
    auto window = std::make_unique<TForm>(nullptr);
    auto* menu = new TMainMenu(nullptr);
    window->SetMenu(menu);
    ASSERT_EQ(window->Widget()->findChildren<QMenuBar*>().size(), 1);

    delete menu;
    EXPECT_EQ(window->Menu(), nullptr);
    EXPECT_TRUE(window->Widget()->findChildren<QMenuBar*>().isEmpty());
    window->SetMenu(nullptr);  // nothing of the old menu is touched again
}

TEST(ToolkitOwnership, AMenuItemAddedToASecondHolderLeavesTheFirst)
{
    TComponent owner(nullptr);
    auto* bar = new TMainMenu(&owner);
    auto* file = new TMenuItem(&owner);
    auto* edit = new TMenuItem(&owner);
    auto* item = new TMenuItem(&owner);
    item->SetParentComponent(bar);
    item->SetParentComponent(file);
    ASSERT_EQ(bar->Count(), 0);
    EXPECT_TRUE(bar->MenuBar()->actions().isEmpty());
    item->SetParentComponent(edit);
    EXPECT_EQ(file->Count(), 0);
    EXPECT_TRUE(file->Action()->menu()->actions().isEmpty());
    ASSERT_EQ(edit->Count(), 1);
    EXPECT_EQ(item->Parent(), edit);
    EXPECT_EQ(edit->Action()->menu()->actions(), QList<QAction*>{item->Action()});

    delete item;  // only the holder that has it hears of it
    EXPECT_EQ(edit->Count(), 0);
    EXPECT_EQ(file->Count(), 0);
}

}  // namespace
