// The toolkit's own texts follow the desktop's language; the layout's own texts stay as they are,
// and so does the direction of the window, whatever way the language is written.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/ToolkitTranslation.h"

#include "DemoFixture.h"

namespace {

// The entries of the memo box's context menu, separators left out, their access keys kept.
std::vector<std::string> ContextMenuEntries()
{
    const std::unique_ptr<QMenu> menu(Form1->txtMemo->Editor()->createStandardContextMenu());
    std::vector<std::string> entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) entries.push_back(action->text().section('\t', 0, 0).toStdString());
    return entries;
}

TEST_F(DemoWindow, TheMemosContextMenuIsInTheDesktopsLanguage)
{
    const std::vector<std::string> english{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    EXPECT_EQ(ContextMenuEntries(), english);
    {
        const ToolkitTranslation german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(ContextMenuEntries(),
                  (std::vector<std::string>{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                            "Einf&ügen", "Löschen", "Alles auswählen"}));
        EXPECT_EQ(Form1->Caption().str(), "Events Demo");
        EXPECT_EQ(Form1->Button1->Caption().str(), "Button");
    }
    EXPECT_EQ(ContextMenuEntries(), english) << "the translation outlived its object";
}

TEST_F(DemoWindow, ALanguageWrittenRightToLeftLeavesTheWindowLeftToRight)
{
    const ToolkitTranslation arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    QCoreApplication::processEvents();  // the language change reaches the application
    EXPECT_NE(ContextMenuEntries().front(), "&Undo");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(Form1->Widget()->layoutDirection(), Qt::LeftToRight);
}

}  // namespace
