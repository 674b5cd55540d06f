// The log itself: the user may type in it, and logged lines go after whatever it then holds.

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "DemoFixture.h"

TEST_F(DemoWindow, TypingInTheLogChangesItsTextAndLogsNothing)
{
    ASSERT_EQ(FocusedControl(), Form1->Memo1);
    QTest::keyClicks(Form1->Memo1->Editor(), "my note");
    EXPECT_EQ(Log(), (Lines{"my note"}));
}

TEST_F(DemoWindow, LinesLoggedAfterTypingGoAfterWhatTheLogHolds)
{
    struct Case {
        const char* Typed;
        Lines Before;  // the log's lines once typed
    };
    for (const Case& typed : {Case{"note", {"note"}}, Case{"note\n", {"note"}}, Case{"one\ntwo", {"one", "two"}}}) {
        SCOPED_TRACE(typed.Typed);
        ClearLog();
        FocusFromProgram(Form1->Memo1);
        for (const char* c = typed.Typed; *c; ++c) {
            if (*c == '\n') PressKey(Qt::Key_Return);
            else QTest::keyClicks(Form1->Memo1->Editor(), QString(QChar(*c)));
        }
        EXPECT_EQ(Log(), typed.Before);
        Form1->Menuchoice11->Click();
        EXPECT_EQ(Log(), typed.Before + Lines{"CLICK on a TMenuItem"});
    }
}
