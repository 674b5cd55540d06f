// A memo's lines are its text: what Add appends and what the user typed are one list.

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

#include "platform/ui/Memo.h"

namespace {

std::vector<std::string> Lines(TStrings* lines)
{
    std::vector<std::string> result;
    for (const AnsiString& line : lines->ToVector()) result.push_back(line.str());
    return result;
}

TEST(MemoLines, AddAppendsALineAfterTheTextAndAFinalLineBreakMakesNoEmptyLine)
{
    struct Case {
        const char* Text;
        std::vector<std::string> AfterAdd;
    };
    const Case cases[] = {
        {"", {"new"}},
        {"typed", {"typed", "new"}},
        {"typed\n", {"typed", "new"}},
        {"one\n\nthree", {"one", "", "three", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TMemo memo(nullptr);
        memo.Editor()->setPlainText(c.Text);
        EXPECT_EQ(memo.Lines()->Add("new"), int(c.AfterAdd.size()) - 1);
        EXPECT_EQ(Lines(memo.Lines()), c.AfterAdd);
    }
}

TEST(MemoLines, EveryStringGivenIsALineEmptyOnesIncluded)
{
    using Lines_ = std::vector<std::string>;
    struct Case {
        const char* What;
        Lines_ Given;
    };
    const Case cases[] = {
        {"an empty line between", {"one", "", "three"}},
        {"an empty last line", {"one", ""}},
        {"an empty first line", {"", "two"}},
        {"only an empty line", {""}},
        {"empty lines only", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TMemo memo(nullptr);
        memo.SetLines(std::vector<AnsiString>(c.Given.begin(), c.Given.end()));  // as a layout sets them
        EXPECT_EQ(Lines(memo.Lines()), c.Given);
        TMemo added(nullptr);
        for (std::size_t i = 0; i < c.Given.size(); ++i) EXPECT_EQ(added.Lines()->Add(c.Given[i]), int(i));
        EXPECT_EQ(Lines(added.Lines()), c.Given);
    }
}

TEST(MemoLines, AnEmptyLastLineAddedStaysALineUntilTheUserEditsTheText)
{
    TMemo memo(nullptr);
    memo.Editor()->setPlainText("typed");
    EXPECT_EQ(memo.Lines()->Add(""), 1);
    EXPECT_EQ(memo.Lines()->Count(), 2);
    QCoreApplication::sendPostedEvents();  // the line reaches the editor
    EXPECT_EQ(memo.Editor()->toPlainText().toStdString(), "typed\n");
    memo.Lines()->Insert(0, "first");
    EXPECT_EQ(Lines(memo.Lines()), (std::vector<std::string>{"first", "typed", ""}));
    // The user's text replaces the list's: its final line break ends a line, as always.
    memo.Editor()->setPlainText("mine\n");
    EXPECT_EQ(Lines(memo.Lines()), (std::vector<std::string>{"mine"}));
    memo.Lines()->Add("");
    memo.Lines()->Clear();
    EXPECT_EQ(memo.Lines()->Count(), 0);
}

TEST(MemoLines, InsertGoesBeforeTheLineAndBadIndexesRaise)
{
    TMemo memo(nullptr);
    memo.Lines()->Assign({"a", "c"});
    memo.Lines()->Insert(1, "b");
    memo.Lines()->Insert(0, "start");
    EXPECT_EQ(Lines(memo.Lines()), (std::vector<std::string>{"start", "a", "b", "c"}));
    EXPECT_THROW(memo.Lines()->Get(4), EInvalidOperation);
    EXPECT_THROW(memo.Lines()->Insert(5, "x"), EInvalidOperation);
    EXPECT_THROW(memo.Lines()->Get(-1), EInvalidOperation);
    memo.Lines()->Clear();
    EXPECT_EQ(memo.Lines()->Count(), 0);
}

TEST(MemoLines, EveryByteComesBackAsItWentInAndControlBytesShowAsPictures)
{
    TMemo memo(nullptr);
    std::string all;
    for (int code = 1; code < 256; ++code)
        if (code != '\n' && code != '\r') all += char(code);
    memo.Lines()->Add(all);
    memo.Lines()->Add(std::string("\r"));
    EXPECT_EQ(memo.Lines()->Get(0).str(), all);
    EXPECT_EQ(memo.Lines()->Get(1).str(), "\r");
    EXPECT_EQ(memo.Lines()->Count(), 2) << "a carriage return in a line breaks no line";
    QCoreApplication::sendPostedEvents();  // the appended lines reach the editor
    EXPECT_EQ(memo.Editor()->toPlainText().split('\n').at(1), QString(QChar(0x240D)));
}

// The user's caret or selection, from the anchor to the caret.
void Select(TMemo& memo, int anchor, int caret)
{
    QTextCursor cursor = memo.Editor()->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    memo.Editor()->setTextCursor(cursor);
}

// Added lines never join what the user selected, also where the selection or the caret touches
// the end of the text; a line inserted before it moves it along with the text it holds.
TEST(MemoLines, AddingOrInsertingLeavesTheUsersSelectionOnTheTextItHeld)
{
    struct Case {
        const char* Text;
        int Anchor;
        int Caret;
    };
    const Case cases[] = {
        {"one\ntwo", 7, 7},  // the caret at the end
        {"one\ntwo", 4, 7},  // the last line selected
        {"one\ntwo", 7, 4},  // the same, selected backwards
        {"one\ntwo", 0, 7},  // everything
        {"one\ntwo", 0, 0},  // the caret at the start
        {"one\n", 4, 4},     // the caret on the empty line after a final line break
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.Text << "\" from " << c.Anchor << " to " << c.Caret);
        TMemo memo(nullptr);
        memo.Editor()->setPlainText(c.Text);
        Select(memo, c.Anchor, c.Caret);
        const QString selected = memo.Editor()->textCursor().selectedText();

        memo.Lines()->Add("added");
        EXPECT_EQ(memo.Editor()->textCursor().anchor(), c.Anchor);
        EXPECT_EQ(memo.Editor()->textCursor().position(), c.Caret);

        memo.Lines()->Insert(0, "first");
        EXPECT_EQ(memo.Editor()->textCursor().selectedText().toStdString(), selected.toStdString());
        EXPECT_EQ(memo.Editor()->textCursor().position(), c.Caret + 6);
    }
}

TEST(MemoLines, WhatTheProgramSetsOrAddsCannotBeUndone)
{
    TMemo memo(nullptr);
    QPlainTextEdit* editor = memo.Editor();
    memo.SetLines({"This is a memo box."});
    QCoreApplication::sendPostedEvents();  // the lines reach the editor
    EXPECT_FALSE(editor->document()->isUndoAvailable()) << "the lines first set are an edit";
    editor->undo();
    EXPECT_EQ(editor->toPlainText().toStdString(), "This is a memo box.");

    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "!");
    ASSERT_TRUE(editor->document()->isUndoAvailable()) << "what the user types can be undone";
    memo.Lines()->Add("logged");
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(editor->document()->isUndoAvailable()) << "an added line can be undone";
    editor->undo();
    EXPECT_EQ(editor->toPlainText().toStdString(), "This is a memo box.!\nlogged");
}

}  // namespace
