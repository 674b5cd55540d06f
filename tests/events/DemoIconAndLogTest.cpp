// What the window shows of its icon, and of a logged line that holds a control character.

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <gtest/gtest.h>

#include "platform/core/Resources.h"

#include "platform/formats/IconFile.h"

#include "DemoFixture.h"
#include "support/IconImageBytes.h"

TEST_F(DemoWindow, TheWindowIconAndTheProgramIconAreOneImage)
{
    ASSERT_FALSE(Form1->Icon().empty());
    EXPECT_EQ(Form1->Icon().size(), IconFileSize);
    EXPECT_EQ(IconImageBytes(Form1->Icon(), "window icon"), IconImageBytes(LoadResource("MAINICON"), "MAINICON"));
    EXPECT_FALSE(Form1->Widget()->windowIcon().isNull());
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
