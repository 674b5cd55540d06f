// Lists of strings: adding, inserting, reading by index, replacing and clearing the lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

namespace {

// Copies the lines out as std::string, so that one EXPECT_EQ compares the whole list, order and
// length included, with a braced vector.
std::vector<std::string> Lines(const TStrings& strings)
{
    std::vector<std::string> lines;
    for (const AnsiString& line : strings.ToVector()) lines.push_back(line.str());
    return lines;
}

// gtest builds this fixture anew for each TEST_F, so lines that one test inserts or clears never
// reach another.
class StringList : public testing::Test {
protected:
    void SetUp() override
    {
        List.Add("one");
        List.Add("two");
        List.Add("three");
    }
    TStringList List;
};

TEST(StringListAdd, ReturnsTheIndexOfEachNewLastLine)
{
    TStringList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.Add(""), 1);  // an empty line is a line
    // The length is given because a plain C string would end at the zero byte and leave just "c";
    // the comparison below builds its std::string the same way.
    EXPECT_EQ(list.Add(AnsiString("c\0d", 3)), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1).str(), "");
    EXPECT_EQ(list[2].str(), std::string("c\0d", 3));
}

TEST_F(StringList, ReadsEachLineByIndex)
{
    ASSERT_EQ(List.Count(), 3);
    EXPECT_EQ(List.Get(0).str(), "one");
    EXPECT_EQ(List[1].str(), "two");
    EXPECT_EQ(List.Get(2).str(), "three");
}

TEST_F(StringList, AnIndexOutsideTheLinesRaisesAndChangesNothing)
{
    struct TBadIndex {
        const char* What;
        int Index;
        bool Insert;
        const char* Message;
    };
    // Index 3 is refused for reading but not for inserting, where it means append; the first bad
    // insert index past the end is therefore 4.
    const TBadIndex cases[] = {
        {"read before the first", -1, false, "line index -1 is out of bounds (3 lines)"},
        {"read at the count", 3, false, "line index 3 is out of bounds (3 lines)"},
        {"read far beyond", 1000000, false, "line index 1000000 is out of bounds (3 lines)"},
        {"insert before the first", -1, true, "line index -1 is out of bounds (3 lines)"},
        {"insert past the end", 4, true, "line index 4 is out of bounds (3 lines)"},
    };
    for (const TBadIndex& c : cases) {
        try {
            if (c.Insert) List.Insert(c.Index, "x");
            else List.Get(c.Index);
            ADD_FAILURE() << c.What << " did not raise";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message().str(), c.Message) << c.What;
        }
    }
    EXPECT_EQ(Lines(List), (std::vector<std::string>{"one", "two", "three"}));

    TStringList empty;
    EXPECT_THROW(empty.Get(0), EInvalidOperation);
}

TEST_F(StringList, InsertGoesBeforeTheLineAtTheIndexAndAtTheCountAppends)
{
    List.Insert(0, "first");
    List.Insert(2, "middle");
    // Count() is 5 by now: "first", "one", "middle", "two", "three". "middle" went in at 2,
    // counted after "first" had already moved the other lines down.
    List.Insert(List.Count(), "last");
    EXPECT_EQ(Lines(List), (std::vector<std::string>{"first", "one", "middle", "two", "three", "last"}));
}

TEST_F(StringList, AssignReplacesEveryLineAndClearRemovesThemAll)
{
    List.Assign({"x", "y"});
    EXPECT_EQ(Lines(List), (std::vector<std::string>{"x", "y"}));
    // The argument comes from the list being replaced, so the lines must outlive the clearing of
    // their own list.
    List.Assign(List.ToVector());  // from its own lines
    EXPECT_EQ(Lines(List), (std::vector<std::string>{"x", "y"}));
    List.Assign({});
    EXPECT_EQ(List.Count(), 0);

    List.Add("again");
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
    // Index 0 shows that numbering starts afresh after Clear.
    EXPECT_EQ(List.Add("after"), 0);
}

}  // namespace
