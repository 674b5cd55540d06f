// Control characters in the memos, such as those that KEY PRESS lines hold for Enter, Backspace,
// Escape and Ctrl+letters: each shows as a picture of its own, large enough to read, while the
// lines hold the byte.

#include <QCoreApplication>
#include <QImage>
#include <QPlainTextEdit>

#include <string>
#include <utility>
#include <vector>

#include "DemoFixture.h"

namespace {

class DemoControlCharacters : public DemoWindow, public testing::WithParamInterface<const char*> {};

TEST_P(DemoControlCharacters, EachShowsDifferentlyAndTheLinesHoldTheByte)
{
    auto* memo = static_cast<TMemo*>(Control(GetParam()));
    FocusFromProgram(Form1->Button1);  // so that no caret shows in the memo
    struct ControlByte {
        char Byte;
        const char* Name;
    };
    const ControlByte controls[] = {
        {'\r', "Enter"},    {'\b', "Backspace"}, {'\x1B', "Escape"}, {'\t', "Tab"},
        {'\x01', "Ctrl+A"}, {'\x02', "Ctrl+B"},  {'\x1A', "Ctrl+Z"}, {'\x7F', "Delete"},
    };
    std::vector<std::pair<const char*, QImage>> shown;
    for (const ControlByte& control : controls) {
        memo->Lines()->Clear();
        memo->Lines()->Add(std::string(1, control.Byte));
        QCoreApplication::sendPostedEvents();  // the line reaches the editor
        ASSERT_EQ(memo->Lines()->Get(0).str(), std::string(1, control.Byte)) << control.Name;
        const QImage image = memo->Editor()->viewport()->grab().toImage();
        for (const auto& [other, otherImage] : shown)
            EXPECT_FALSE(image == otherImage) << control.Name << " shows as " << other << " does";
        shown.emplace_back(control.Name, image);
    }
}

INSTANTIATE_TEST_SUITE_P(DemoWindow, DemoControlCharacters, testing::Values("Memo1", "txtMemo"),
                         [](const auto& info) { return std::string(info.param); });

// The size of what the memo draws of the line: the box around the pixels not in its background.
QSize Ink(TMemo* memo, char byte)
{
    memo->Lines()->Clear();
    memo->Lines()->Add(std::string(1, byte));
    QCoreApplication::sendPostedEvents();
    const QImage image = memo->Editor()->viewport()->grab().toImage();
    const QRgb background = memo->Editor()->palette().color(QPalette::Base).rgb();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    return ink.size();
}

// The log's font is smaller than the memo box's, but the letters of a picture are too small to read
// below the size that they are drawn at in the memo box.
TEST_F(DemoWindow, ControlPicturesShowAsLargeInTheLogAsInTheMemoBox)
{
    FocusFromProgram(Form1->Button1);
    for (const char byte : {'\r', '\x1B'}) {
        SCOPED_TRACE(int(byte));
        const QSize inLog = Ink(Form1->Memo1, byte), inMemoBox = Ink(Form1->txtMemo, byte);
        EXPECT_FALSE(inLog.isEmpty());
        EXPECT_EQ(inLog.width(), inMemoBox.width());
        EXPECT_EQ(inLog.height(), inMemoBox.height());
    }
}

}  // namespace
