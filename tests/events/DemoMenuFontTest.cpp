// The menu bar and the menus that drop from it are drawn in one font, the desktop's menu font,
// whatever font the window has.

#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>

#include "DemoFixture.h"

namespace {

std::string Describe(const QFont& font)
{
    const QFontInfo info(font);
    return info.family().toStdString() + " " + std::to_string(info.pixelSize()) + " px" + (info.bold() ? " bold" : "") +
           (info.italic() ? " italic" : "");
}

TEST_F(DemoWindow, TheMenuBarAndItsMenusUseTheDesktopsMenuFont)
{
    const std::string menuFont = Describe(QApplication::font("QMenu"));
    ASSERT_NE(Describe(Form1->Widget()->font()), menuFont) << "the window's own font shows nothing";
    EXPECT_EQ(Describe(Form1->MainMenu1->MenuBar()->font()), menuFont);
    for (TMenuItem* title : {Form1->File1, Form1->OtherMenu1}) {
        SCOPED_TRACE(NameOf(title));
        EXPECT_EQ(Describe(title->Action()->menu()->font()), menuFont);
    }
}

}  // namespace
