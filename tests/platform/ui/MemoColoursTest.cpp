// A memo's colours reach its editor in one change of palette, the selection's colours with them:
// a hidden selection keeps the colour of the memo's face. The editor's active and inactive colours
// stay alike, so that the toolkit does not paint the memo again as its window is activated.

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"

namespace {

struct PaletteChanges : QObject {
    int Seen = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange) ++Seen;
        return false;
    }
};

TEST(MemoColours, AMemosColourReachesItsEditorInOneChangeWithItsSelectionsColours)
{
    std::unique_ptr<TForm> window{new TForm(nullptr)};
    auto* memo = new TMemo(window.get());
    memo->SetParent(window.get());
    ASSERT_TRUE(memo->HideSelection());
    PaletteChanges changes;
    memo->Editor()->installEventFilter(&changes);

    memo->SetColor(clBlack);
    EXPECT_EQ(changes.Seen, 1) << "the colour";
    memo->Font()->SetColor(clWhite);
    EXPECT_EQ(changes.Seen, 2) << "the font's colour";
    const QPalette palette = memo->Editor()->palette();
    EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::black))
        << "the hidden selection shows";
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));
}

TEST(MemoColours, TheEditorsColourGroupsAreAlikeWhetherTheSelectionShowsOrNot)
{
    for (const bool hideSelection : {true, false}) {
        SCOPED_TRACE(hideSelection ? "selection hidden" : "selection shown");
        std::unique_ptr<TForm> window{new TForm(nullptr)};
        auto* memo = new TMemo(window.get());
        memo->SetParent(window.get());
        memo->SetHideSelection(hideSelection);
        memo->SetColor(clBlack);
        const QPalette palette = memo->Editor()->palette();
        EXPECT_TRUE(palette.isEqual(QPalette::Active, QPalette::Inactive));
        const QColor shown = hideSelection
                                 ? QColor(Qt::black)
                                 : QApplication::palette(memo->Editor()).color(QPalette::Inactive, QPalette::Highlight);
        EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight), shown);
    }
}

}  // namespace
