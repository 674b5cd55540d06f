// Lines appended to a memo count as its lines at once and reach its editor together, once the
// events being handled are done: with one scroll, in order, none lost or merged, and painting only
// what changed.

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "platform/ui/Memo.h"

namespace {

std::vector<std::string> Lines(TStrings* lines)
{
    std::vector<std::string> result;
    for (const AnsiString& line : lines->ToVector()) result.push_back(line.str());
    return result;
}

// The editor's text as lines, split as a reader of the screen would.
std::vector<std::string> Shown(const TMemo& memo)
{
    std::vector<std::string> result;
    for (const QString& line : memo.Editor()->toPlainText().split('\n')) result.push_back(line.toStdString());
    return result;
}

// The last lines only, where appending and typing happen, so that a difference shows in full.
std::vector<std::string> Tail(std::vector<std::string> lines)
{
    lines.erase(lines.begin(), lines.end() - std::min<std::ptrdiff_t>(3, std::ssize(lines)));
    return lines;
}

void HandlePostedEvents() { QCoreApplication::sendPostedEvents(); }

// Until what the posted events leave for painting is painted too.
void PaintEverything()
{
    for (int pass = 0; pass < 4; ++pass) {
        HandlePostedEvents();
        QCoreApplication::processEvents();
    }
}

// A memo on screen, showing the end of a text longer than it can show.
class ShownMemo : public testing::Test {
protected:
    void SetUp() override
    {
        memo.SetScrollBars(TScrollStyle::ssVertical);
        for (int i = 0; i < 200; ++i) memo.Lines()->Add("held " + AnsiString(std::to_string(i)));
        memo.Widget()->resize(300, 200);
        memo.Widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(memo.Widget()));
        HandlePostedEvents();
        Scroll()->setValue(Scroll()->maximum());
    }

    QScrollBar* Scroll() const { return memo.Editor()->verticalScrollBar(); }
    bool LastLineVisible() const
    {
        QPlainTextEdit* editor = memo.Editor();
        return editor->cursorForPosition(QPoint(1, editor->viewport()->height() - 2)).block() ==
               editor->document()->lastBlock();
    }

    TMemo memo{nullptr};
};

TEST_F(ShownMemo, AppendedLinesCountAtOnceAndReachTheEditorInOneScroll)
{
    int edits = 0, scrolls = 0;
    QObject::connect(memo.Editor()->document(), &QTextDocument::contentsChange, [&] { ++edits; });
    QObject::connect(Scroll(), &QScrollBar::valueChanged, [&] { ++scrolls; });
    const int before = memo.Lines()->Count();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(memo.Lines()->Add("new " + AnsiString(std::to_string(i))), before + i);
        EXPECT_EQ(memo.Lines()->Get(before + i).str(), "new " + std::to_string(i)) << "a handler sees its line at once";
    }
    EXPECT_EQ(edits, 0) << "the editor was changed before the events were done";
    const std::vector<std::string> counted = Lines(memo.Lines());

    HandlePostedEvents();
    EXPECT_EQ(edits, 1) << "more lines than the view shows go in in one edit";
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(Shown(memo), counted) << "lines were lost, reordered or merged on the way";
    EXPECT_EQ(Lines(memo.Lines()), counted);
    EXPECT_EQ(Scroll()->value(), Scroll()->maximum());
    EXPECT_TRUE(LastLineVisible()) << "the last line logged is not on screen";
}

// The area that the editor paints while the posted events are handled, in pixels.
int PaintedArea(const TMemo& memo)
{
    struct PaintedPixels : QObject {
        int Area = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                    Area += rect.width() * rect.height();
            return false;
        }
    } painted;
    memo.Editor()->viewport()->installEventFilter(&painted);
    PaintEverything();
    memo.Editor()->viewport()->removeEventFilter(&painted);
    return painted.Area;
}

// Typing adds a few lines at a time: what the view showed already moves up, and only the new
// lines are painted, with the line above them and the part lines at the edges at most besides.
TEST_F(ShownMemo, ABatchOfAFewLinesPaintsOnlyTheNewLines)
{
    QPlainTextEdit* editor = memo.Editor();
    const int row = editor->fontMetrics().lineSpacing(), width = editor->viewport()->width();
    PaintEverything();
    for (int lines : {1, 2, 4}) {
        for (int i = 0; i < lines; ++i) memo.Lines()->Add("typed " + AnsiString(std::to_string(i)));
        EXPECT_LE(PaintedArea(memo), (lines + 3) * row * width)
            << "a batch of " << lines << " lines painted more than its lines, of a view of "
            << editor->viewport()->height() / row << " lines";
        EXPECT_TRUE(LastLineVisible());
    }
    EXPECT_EQ(Tail(Shown(memo)), Tail(Lines(memo.Lines())));
}

// The height of the last lines of the text, in pixels.
int LastLinesHeight(const TMemo& memo, int lines)
{
    QPlainTextEdit* editor = memo.Editor();
    int height = 0;
    for (QTextBlock block = editor->document()->lastBlock(); block.isValid() && lines-- > 0; block = block.previous())
        height += int(editor->document()->documentLayout()->blockBoundingRect(block).height());
    return height;
}

// A line that holds a control character shows its picture larger than the text: that line, and
// the line after it, are painted as any other, not the whole view.
TEST_F(ShownMemo, ALineWithAControlCharacterPaintsOnlyItselfAsOthersDo)
{
    QPlainTextEdit* editor = memo.Editor();
    const int row = editor->fontMetrics().lineSpacing(), width = editor->viewport()->width();
    PaintEverything();
    const std::vector<std::vector<std::string>> passes = {
        {"KEY DOWN", "KEY PRESS [ \r ]"}, {"KEY UP", "typed"}, {"\x1B", "\b"}, {"typed", "typed"}};
    for (const std::vector<std::string>& pass : passes) {
        for (const std::string& line : pass) memo.Lines()->Add(line);
        const int painted = PaintedArea(memo);
        EXPECT_LE(painted, (LastLinesHeight(memo, int(pass.size()) + 1) + 2 * row) * width)
            << "the lines after \"" << pass.back() << "\" painted more than themselves";
        EXPECT_TRUE(LastLineVisible());
    }
    EXPECT_EQ(Tail(Shown(memo)), (std::vector<std::string>{"\u2408", "typed", "typed"}));
    EXPECT_EQ(Tail(Lines(memo.Lines())), (std::vector<std::string>{"\b", "typed", "typed"}));
}

TEST_F(ShownMemo, AViewScrolledAwayFromTheEndStaysWhereTheUserPutIt)
{
    Scroll()->setValue(10);
    PaintEverything();
    for (int lines : {2, 40}) {
        for (int i = 0; i < lines; ++i) memo.Lines()->Add("new");
        EXPECT_EQ(PaintedArea(memo), 0) << "lines appended out of sight repainted the view";
        EXPECT_EQ(Scroll()->value(), 10);
    }
}

TEST_F(ShownMemo, TypingInTheMemoWhileLinesWaitGoesWhereItWouldHadTheyBeenInTheText)
{
    TMemo reference(nullptr);
    reference.Lines()->Assign(memo.Lines()->ToVector());
    HandlePostedEvents();
    for (TMemo* m : {&memo, &reference}) m->Editor()->moveCursor(QTextCursor::End);

    memo.Lines()->Add("waiting");
    reference.Lines()->Add("waiting");
    HandlePostedEvents();  // only the reference's line is in its text now: the memo's waits
    memo.Lines()->Add("second");
    QTest::keyClicks(memo.Editor(), "typed");
    reference.Lines()->Add("second");
    HandlePostedEvents();
    QTest::keyClicks(reference.Editor(), "typed");

    EXPECT_EQ(Tail(Lines(memo.Lines())), Tail(Lines(reference.Lines())));
    EXPECT_EQ(Tail(Shown(memo)), Tail(Shown(reference)));
}

// Lines logged as the focus moves (an EXIT from the control that had it) are in the text, and have
// reached assistive technology as insertions, by the time the memo has the focus: a screen reader
// speaks text inserted into the control with the focus just after Tab as that control's own.
TEST_F(ShownMemo, LinesWaitingAsTheMemoTakesTheFocusAreInTheTextFirst)
{
    memo.Lines()->Add("EXIT from a TButton");
    memo.Lines()->Add(" ");
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(memo.Editor(), &focus);
    EXPECT_EQ(Tail(Shown(memo)), (std::vector<std::string>{"held 199", "EXIT from a TButton", " "}));
}

TEST(MemoAppendBatch, WaitingLinesAreTheSameLinesOnceInTheText)
{
    struct Case {
        const char* Text;  // before the lines are appended
        std::vector<AnsiString> Added;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"", {"a", "b"}, {"a", "b"}},
        {"typed", {"a"}, {"typed", "a"}},
        {"typed\n", {"a"}, {"typed", "a"}},
        {"typed", {"", "a"}, {"typed", "", "a"}},
        {"typed", {"a", ""}, {"typed", "a", ""}},
        {"typed\n", {""}, {"typed", ""}},
        {"", {" ", "a"}, {" ", "a"}},
        // Control characters and the code page's upper half, as they wait and as they show.
        {"typed", {"tab\tand\rreturn", "\x80\x81\x9F\xA0\xFF"}, {"typed", "tab\tand\rreturn", "\x80\x81\x9F\xA0\xFF"}},
        {"", {AnsiString(std::string("nul\0", 4)), "\x7F", ""}, {std::string("nul\0", 4), "\x7F", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TMemo memo(nullptr);
        memo.Editor()->setPlainText(c.Text);
        for (const AnsiString& line : c.Added) memo.Lines()->Add(line);
        EXPECT_EQ(Lines(memo.Lines()), c.Expected) << "while waiting";
        HandlePostedEvents();
        EXPECT_EQ(Lines(memo.Lines()), c.Expected) << "once in the text";
    }
}

TEST(MemoAppendBatch, InsertingAmongWaitingLinesAndClearingKeepTheOrder)
{
    TMemo memo(nullptr);
    memo.Lines()->Add("a");
    memo.Lines()->Add("c");
    memo.Lines()->Insert(1, "b");
    memo.Lines()->Add("d");
    EXPECT_EQ(Lines(memo.Lines()), (std::vector<std::string>{"a", "b", "c", "d"}));
    HandlePostedEvents();
    EXPECT_EQ(Shown(memo), (std::vector<std::string>{"a", "b", "c", "d"}));

    memo.Lines()->Add("gone");
    memo.Lines()->Clear();
    memo.Lines()->Add("after");
    HandlePostedEvents();
    EXPECT_EQ(Shown(memo), (std::vector<std::string>{"after"})) << "a cleared line came back";
}

TEST(MemoAppendBatch, AMemoDestroyedWithLinesWaitingTakesThemAlong)
{
    {
        TMemo memo(nullptr);
        memo.Lines()->Add("never shown");
    }
    HandlePostedEvents();  // the flush for the memo must not come any more
}

}  // namespace
