// The memo's editor shows its text in the font that it has, by whatever way the font comes (its
// own, its parent's, a new parent's), also after changes that leave the font as it was.

#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/memo/MemoEditor.h"

namespace {

QFont Sized(int pixels)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    return font;
}

TEST(MemoEditor, TextIsShownInEachFontThatTheEditorTakes)
{
    QWidget first, second;
    first.setFont(Sized(13));
    second.setFont(Sized(13));
    MemoEditor editor;
    editor.setPlainText("line \u241B");

    struct Step {
        const char* What;
        std::function<void()> Change;
        int Pixels;
    };
    const Step steps[] = {
        {"into a parent with another font", [&] { editor.setParent(&first); }, 13},
        {"to a parent with the same font", [&] { editor.setParent(&second); }, 13},
        {"the parent's new font", [&] { second.setFont(Sized(20)); }, 20},
        {"its own font, the same as its parent's", [&] { editor.setFont(Sized(20)); }, 20},
        {"the parent's other font, under its own", [&] { second.setFont(Sized(12)); }, 20},
        {"its own new font", [&] { editor.setFont(Sized(9)); }, 9},
        {"its own font again", [&] { editor.setFont(Sized(9)); }, 9},
        {"back without a parent", [&] { editor.setParent(nullptr); }, 9},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Change();
        EXPECT_EQ(editor.font().pixelSize(), step.Pixels);
        EXPECT_EQ(editor.document()->defaultFont(), editor.font());
    }
}

}  // namespace
