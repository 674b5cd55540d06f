// What the window shows of its icon, and of a logged line that holds a control character.

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Resources.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSizes.h"

#include "DemoFixture.h"
#include "support/IconImageBytes.h"

TEST_F(DemoWindow, TheWindowIconAndTheProgramIconAreOneImage)
{
    ASSERT_FALSE(Form1->Icon().empty());
    EXPECT_EQ(Form1->Icon().size(), IconFileSize);
    EXPECT_EQ(IconImageBytes(Form1->Icon(), "window icon"), IconImageBytes(LoadResource("MAINICON"), "MAINICON"));
    EXPECT_FALSE(Form1->Widget()->windowIcon().isNull());
}

std::vector<int> IconSidesOf(const QWidget* window)
{
    std::vector<int> sides;
    for (const QSize& size : window->windowIcon().availableSizes()) sides.push_back(size.width());
    return sides;
}

// The window starts with the sizes that a frame shows and takes the others once it has painted;
// an icon given later comes in every size at once.
TEST_F(DemoWindow, TheShownWindowCarriesItsIconInEverySize)
{
    const std::vector<int> every(IconSides.begin(), IconSides.end());
    QWidget* window = Form1->Widget();
    window->repaint();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(IconSidesOf(window), every);
    Form1->SetIcon(Form1->Icon());
    EXPECT_EQ(IconSidesOf(window), every);
}

TEST_F(DemoWindow, AControlCharacterStaysInTheLinesAndShowsAsItsPicture)
{
    FocusByClick(Form1->txtMemo);
    PressKey(Qt::Key_Return);
    const std::string pressLine = "KEY PRESS [ \r ] in a TMemo";
    ASSERT_EQ(Log().at(1), pressLine);
    QCoreApplication::sendPostedEvents();  // the logged lines reach the editor
    const QString shown = Form1->Memo1->Editor()->document()->findBlockByNumber(1).text();
    EXPECT_EQ(shown, QString::fromUtf8("KEY PRESS [ \u240D ] in a TMemo"));
}
