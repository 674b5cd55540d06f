// A control's widget shows exactly when the control and all its parents are visible, however the
// control comes into its parent: made in a window not yet shown, made in a shown one, or moved
// between parents; and hidden while Visible is False.

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

namespace {

class ControlVisibility : public testing::Test {
protected:
    // Visible is set before the parent, so the button enters its parent already shown or hidden.
    // The window is the owner in every case, whichever control is the parent.
    TButton* ButtonIn(TWinControl* parent, bool visible) const
    {
        auto* button = new TButton(Window.get());
        button->SetVisible(visible);
        button->SetParent(parent);
        return button;
    }
    void ShowWindow() const
    {
        Window->Show();
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window->Widget()));
    }

    // Must stay declared before Panel, whose initialiser uses it: members are initialised in the
    // order of declaration.
    std::unique_ptr<TForm> Window{new TForm(nullptr)};
    TPanel* Panel = [this] {
        auto* panel = new TPanel(Window.get());
        panel->SetParent(Window.get());
        return panel;
    }();
};

TEST_F(ControlVisibility, AWidgetShowsAsItsControlSaysHoweverItCameIntoItsParent)
{
    struct Case {
        const char* How;
        bool Visible;
        std::function<TButton*()> Place;  // run once the window shows
    };
    // These two have to be made before ShowWindow(), or they would only repeat the cases made in
    // the shown window.
    TButton* beforeShown = ButtonIn(Panel, true);
    TButton* hiddenBeforeShown = ButtonIn(Panel, false);
    ShowWindow();
    // Makes a new panel at each call, so the two moved buttons do not share a parent.
    auto other = [this] {
        auto* panel = new TPanel(Window.get());
        panel->SetParent(Window.get());
        return panel;
    };
    const Case cases[] = {
        {"made before the window showed", true, [&] { return beforeShown; }},
        {"hidden before the window showed", false, [&] { return hiddenBeforeShown; }},
        {"made in the shown window", true, [&] { return ButtonIn(Panel, true); }},
        {"hidden, made in the shown window", false, [&] { return ButtonIn(Panel, false); }},
        {"moved to another shown parent", true,
         [&] {
             TButton* button = ButtonIn(Panel, true);
             // The button has already been shown in Panel, so this covers a change of parent and
             // not a first placing.
             button->SetParent(other());
             return button;
         }},
        {"hidden, moved to another shown parent", false,
         [&] {
             TButton* button = ButtonIn(Panel, false);
             button->SetParent(other());
             return button;
         }},
        {"hidden, then shown", true,
         [&] {
             TButton* button = ButtonIn(Panel, false);
             button->SetVisible(true);
             return button;
         }},
        {"shown, then hidden", false,
         [&] {
             TButton* button = ButtonIn(Panel, true);
             button->SetVisible(false);
             return button;
         }},
    };
    for (const Case& c : cases) {
        const TButton* button = c.Place();
        // Qt's isVisible() also depends on the widget's ancestors, so it tells what really shows;
        // the control's own property is compared separately below.
        EXPECT_EQ(button->Widget()->isVisible(), c.Visible) << c.How;
        EXPECT_EQ(button->Visible(), c.Visible) << c.How;
    }
}

TEST_F(ControlVisibility, AHiddenParentHidesWhatItHoldsUntilItShows)
{
    // Hidden before the button is made and the window shown, so neither step may bring the button
    // up.
    Panel->SetVisible(false);
    TButton* button = ButtonIn(Panel, true);
    ShowWindow();
    EXPECT_FALSE(button->Widget()->isVisible());
    // Only the panel changes here. The button was visible in its own right all along and must
    // appear with it.
    Panel->SetVisible(true);
    EXPECT_TRUE(button->Widget()->isVisible());
}

}  // namespace
