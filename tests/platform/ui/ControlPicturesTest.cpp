// Control characters show as their pictures, in a small font at the size that the pictures can be
// read at, however they come into the memo, while the text around them keeps the memo's font; a
// line that holds one is as tall as any other.

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/Memo.h"
#include "platform/ui/memo/ControlPictures.h"

namespace {

constexpr int Small = 12, Large = 20;

QFont Sized(int pixels)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    return font;
}

// Each character of the line as it shows: 'P' for a picture drawn readable in a place of its own,
// 't' for a character in the memo's font, '?' for anything else.
std::string Look(const TMemo& memo, int line)
{
    QTextDocument* document = memo.Editor()->document();
    const QTextBlock block = document->findBlockByNumber(line);
    const QTextCharFormat picture = PictureFormat(*document);
    std::string look;
    for (int i = 0; i < block.length() - 1; ++i) {
        QTextCursor cursor(document);
        cursor.setPosition(block.position() + i + 1);  // the format of the character before
        const QTextCharFormat format = cursor.charFormat();
        look += !picture.isEmpty() && format == picture ? 'P' : TextFormat(format) == format ? 't' : '?';
    }
    return look;
}

class SmallMemo : public testing::Test {
protected:
    void SetUp() override { memo.Editor()->setFont(Sized(Small)); }
    void Type(const char* keys) { QTest::keyClicks(memo.Editor(), keys); }
    void CaretToEnd()
    {
        QTextCursor cursor = memo.Editor()->textCursor();
        cursor.movePosition(QTextCursor::End);
        memo.Editor()->setTextCursor(cursor);
    }

    TMemo memo{nullptr};
};

TEST_F(SmallMemo, PicturesShowReadableHoweverTheyComeAndTheTextBesideThemDoesNot)
{
    struct Case {
        const char* How;
        std::function<void()> Put;
        const char* Shown;
    };
    const Case cases[] = {
        {"a line added", [&] { memo.Lines()->Add("a\rb\x1B\x1B"); }, "tPtPP"},
        {"a line inserted", [&] { memo.Lines()->Add("last"), memo.Lines()->Insert(0, "\bx"); }, "Pt"},
        {"typed after a picture",
         [&] {
             memo.Lines()->Add("a\r");
             QCoreApplication::sendPostedEvents();
             CaretToEnd();
             Type("bc");
         },
         "tPtt"},
        {"typed, a picture alone",
         [&] {
             memo.Lines()->Add("a");
             QCoreApplication::sendPostedEvents();
             CaretToEnd();
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x240D)));
             QCoreApplication::sendEvent(memo.Editor(), &press);
         },
         "tP"},
        {"pasted",
         [&] {
             QApplication::clipboard()->setText(QString::fromUtf8("x\u240D\u241By"));
             memo.Editor()->paste();
         },
         "tPPt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.How);
        memo.Lines()->Clear();
        c.Put();
        QCoreApplication::sendPostedEvents();  // appended lines reach the editor
        EXPECT_EQ(Look(memo, 0), c.Shown);
    }
}

// Undoing what the user typed beside a picture takes the typed text away and leaves the picture
// as it showed.
TEST_F(SmallMemo, UndoingTypingBesideAPictureLeavesThePictureReadable)
{
    memo.Lines()->Add("\r");
    QCoreApplication::sendPostedEvents();
    CaretToEnd();
    Type("ab");
    ASSERT_EQ(Look(memo, 0), "Ptt");
    QTest::keyClick(memo.Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.Lines()->Get(0).str(), "\r");
    EXPECT_EQ(Look(memo, 0), "P");
}

// In a font large enough, pictures show in it as the text does; in a small one again, readable.
TEST_F(SmallMemo, PicturesFollowAFontThatCrossesTheirReadableSize)
{
    memo.Lines()->Add("a\rb");
    QCoreApplication::sendPostedEvents();
    memo.Editor()->setFont(Sized(Large));
    EXPECT_EQ(Look(memo, 0), "ttt");
    memo.Editor()->setFont(Sized(Small));
    EXPECT_EQ(Look(memo, 0), "tPt");
    EXPECT_EQ(memo.Lines()->Get(0).str(), "a\rb");
}

}  // namespace
