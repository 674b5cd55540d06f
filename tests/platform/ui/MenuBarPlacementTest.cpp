// A window's menu bar stands across its top at the height that its items take, and its client
// area fills the rest, once the window shows: whether the menu came while the window was hidden
// (as a layout gives it) or while it showed, and whatever size the hidden window took since.

#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Panel.h"

namespace {

class MenuBarPlacement : public testing::Test {
protected:
    void ShowWindow() const
    {
        Window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window->Widget()));
    }

    // A window with a menu of one item, and a panel that fills its client area.
    void Build()
    {
        Window = std::make_unique<TForm>(nullptr);
        Window->SetBounds(20, 20, 360, 240);
        Menu = new TMainMenu(Window.get());
        auto* item = new TMenuItem(Window.get());
        item->SetCaption("&File");
        item->SetParentComponent(Menu);
        Filling = new TPanel(Window.get());
        Filling->SetParent(Window.get());
        Filling->SetAlign(TAlign::alClient);
    }

    std::unique_ptr<TForm> Window;
    TMainMenu* Menu = nullptr;
    TPanel* Filling = nullptr;
};

TEST_F(MenuBarPlacement, TheBarTakesTheTopAtItsItemsHeightAndTheClientTheRestOnceTheWindowShows)
{
    struct Case {
        const char* How;
        std::function<void()> Steps;
    };
    const Case cases[] = {
        {"the menu given while hidden",
         [this] {
             Window->SetMenu(Menu);
             ShowWindow();
         }},
        {"the menu given while hidden, the window sized after",
         [this] {
             Window->SetMenu(Menu);
             Window->SetBounds(40, 40, 420, 260);
             ShowWindow();
         }},
        {"the menu given once the window shows",
         [this] {
             ShowWindow();
             Window->SetMenu(Menu);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.How);
        Build();
        c.Steps();

        const QWidget* window = Window->Widget();
        const QMenuBar* bar = Menu->MenuBar();
        const int height = bar->heightForWidth(window->width());
        ASSERT_GT(height, 0);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->geometry(), QRect(0, 0, window->width(), height));
        EXPECT_EQ(Window->ClientWidget()->geometry(), QRect(0, height, window->width(), window->height() - height));
        EXPECT_EQ(Filling->Widget()->geometry(), QRect(QPoint(0, 0), Window->ClientWidget()->size()));
    }
}

}  // namespace
