// Control characters in the memos, such as those that KEY PRESS lines hold for Enter, Backspace,
// Escape and Ctrl+letters: each shows as a picture of its own, while the lines hold the byte.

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
        {'\r', "Enter"},  {'\b', "Backspace"}, {'\x1B', "Escape"}, {'\t', "Tab"},
        {'\x01', "Ctrl+A"}, {'\x02', "Ctrl+B"},   {'\x1A', "Ctrl+Z"}, {'\x7F', "Delete"},
    };
    std::vector<std::pair<const char*, QImage>> shown;
    for (const ControlByte& control : controls) {
        memo->Lines()->Clear();
        memo->Lines()->Add(std::string(1, control.Byte));
        ASSERT_EQ(memo->Lines()->Get(0).str(), std::string(1, control.Byte)) << control.Name;
        const QImage image = memo->Editor()->viewport()->grab().toImage();
        for (const auto& [other, otherImage] : shown)
            EXPECT_FALSE(image == otherImage) << control.Name << " shows as " << other << " does";
        shown.emplace_back(control.Name, image);
    }
}

INSTANTIATE_TEST_SUITE_P(DemoWindow, DemoControlCharacters, testing::Values("Memo1", "txtMemo"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
