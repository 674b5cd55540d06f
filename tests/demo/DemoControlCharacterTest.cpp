// Control characters in the memos, such as those that KEY PRESS lines hold for Enter, Backspace,
// Escape and Ctrl+letters: each shows as a picture of its own, while the lines hold the byte.

#include <QImage>
#include <QPlainTextEdit>
#include <map>

#include "DemoFixture.h"

namespace {

class DemoControlCharacters : public DemoWindow, public testing::WithParamInterface<const char*> {};

TEST_P(DemoControlCharacters, EachShowsDifferentlyAndTheLinesHoldTheByte)
{
    auto* memo = static_cast<TMemo*>(Control(GetParam()));
    FocusFromProgram(Form1->Button1);  // so that no caret shows in the memo
    const std::map<char, const char*> controls = {
        {'\r', "Enter"}, {'\b', "Backspace"}, {'\x1B', "Escape"}, {'\t', "Tab"},
        {'\x01', "Ctrl+A"}, {'\x02', "Ctrl+B"}, {'\x1A', "Ctrl+Z"}, {'\x7F', "Ctrl+Backspace"},
    };
    std::map<const char*, QImage> shown;
    for (const auto& [byte, key] : controls) {
        memo->Lines()->Clear();
        memo->Lines()->Add(std::string(1, byte));
        ASSERT_EQ(memo->Lines()->Get(0).str(), std::string(1, byte)) << key;
        const QImage image = memo->Editor()->viewport()->grab().toImage();
        for (const auto& [other, otherImage] : shown)
            EXPECT_FALSE(image == otherImage) << key << " shows as " << other << " does";
        shown[key] = image;
    }
}

INSTANTIATE_TEST_SUITE_P(DemoWindow, DemoControlCharacters, testing::Values("Memo1", "txtMemo"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
