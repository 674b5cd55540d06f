// A memo's lines are its text: what Add appends and what the user typed are one list.

#include <gtest/gtest.h>

#include <QPlainTextEdit>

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
    // In "typed\n" the final break ends the one line, so "new" becomes the second; the break
    // inside "one\n\nthree" does leave an empty line, which stays.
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
        // Add returns the index of the line it made, the last one: "one\n\nthree" grows to four
        // lines, so Add gives 3.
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
    // An empty memo has no lines, yet {""} is one line whose text is empty too. The text alone
    // cannot tell these apart, so the list has to.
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
    // The text becomes "typed\n", which counts as one line when it comes through the editor; after
    // Add("") the same text must count as two.
    EXPECT_EQ(memo.Lines()->Add(""), 1);
    EXPECT_EQ(memo.Lines()->Count(), 2);
    EXPECT_EQ(memo.Editor()->toPlainText().toStdString(), "typed\n");
    // An insert elsewhere must not drop the empty last line.
    memo.Lines()->Insert(0, "first");
    EXPECT_EQ(Lines(memo.Lines()), (std::vector<std::string>{"first", "typed", ""}));
    // The user's text replaces the list's: its final line break ends a line, as always.
    memo.Editor()->setPlainText("mine\n");
    EXPECT_EQ(Lines(memo.Lines()), (std::vector<std::string>{"mine"}));
    // The empty last line is there again, so Clear has to forget it as well as the text, or Count
    // would give 1.
    memo.Lines()->Add("");
    memo.Lines()->Clear();
    EXPECT_EQ(memo.Lines()->Count(), 0);
}

TEST(MemoLines, InsertGoesBeforeTheLineAndBadIndexesRaise)
{
    TMemo memo(nullptr);
    memo.Lines()->Assign({"a", "c"});
    memo.Lines()->Insert(1, "b");
    // This leaves four lines, 0 to 3: Get(4) is the first index past them, and Insert(5) lies
    // beyond even the place after the last line.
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
    // 253 codes go into one line: zero is not tried, the line feed would split the line, and the
    // carriage return gets a line of its own below.
    for (int code = 1; code < 256; ++code)
        if (code != '\n' && code != '\r') all += char(code);
    memo.Lines()->Add(all);
    memo.Lines()->Add(std::string("\r"));
    EXPECT_EQ(memo.Lines()->Get(0).str(), all);
    EXPECT_EQ(memo.Lines()->Get(1).str(), "\r");
    EXPECT_EQ(memo.Lines()->Count(), 2) << "a carriage return in a line breaks no line";
    // The picture of a control byte is 0x2400 plus its code, so 0x0D shows as 0x240D; the second
    // piece of the split is the second line.
    EXPECT_EQ(memo.Editor()->toPlainText().split('\n').at(1), QString(QChar(0x240D)));
}

}  // namespace
