// What the property tables hold: each enumeration's names from its one declaration, the values
// that layouts carry and that change nothing here (read, checked, dropped), and no property that
// would be accepted and then do nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Enumerations.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"
#include "platform/core/LayoutReader.h"

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"

#include "support/components/LayoutWindow.h"

// Outside any namespace, as an enumeration's declaration must be; its names with the spaces that
// the declaration may hold taken off.
ENUMERATION(TShade, shLight, shDark, shNone);

namespace {

TEST(Enumerations, TheNamesAreTheMembersInOrderValuedFromZero)
{
    std::vector<std::pair<std::string, Integer>> idents;
    for (const TIdent& ident : EnumIdents<TShade>) idents.emplace_back(ident.Name, ident.Value);
    EXPECT_EQ(idents, (std::vector<std::pair<std::string, Integer>>{{"shLight", 0}, {"shDark", 1}, {"shNone", 2}}));
    static_assert(int(TShade::shNone) == 2);
}

// The message of the read error that the window's properties give, or "no error".
std::string ReadError(const std::string& properties)
{
    TLayoutWindow window(nullptr);
    try {
        TLayoutReader reader(&window, "TLAYOUTWINDOW");
        reader.Read(ParseLayout("Form1 : TLayoutWindow {\n" + properties + "\n}\n", "TLAYOUTWINDOW"));
    } catch (const EReadError& e) {
        return e.Message().str();
    }
    return "no error";
}

TEST(PropertyTables, LayoutOnlyValuesAreReadAndCheckedAndChangeNothing)
{
    EXPECT_EQ(ReadError("OldCreateOrder = True\nTextHeight = 20"), "no error");
    EXPECT_THAT(ReadError("OldCreateOrder = 1"), testing::HasSubstr("'OldCreateOrder'"));
    EXPECT_THAT(ReadError("TextHeight = 32768"), testing::HasSubstr("'TextHeight' takes an integer from 0 to 32767"));

    TLayoutWindow plain(nullptr), stated(nullptr);
    TLayoutReader(&stated, "TLAYOUTWINDOW")
        .Read(ParseLayout("Form1 : TLayoutWindow {\nOldCreateOrder = True\nTextHeight = 40\n}\n", "TLAYOUTWINDOW"));
    EXPECT_EQ(stated.Font()->Height(), plain.Font()->Height());
    EXPECT_EQ(stated.PixelsPerInch(), plain.PixelsPerInch());
}

// Accepted once and then doing nothing; no layout sets them.
TEST(PropertyTables, PropertiesWithoutBehaviourAreUnknown)
{
    EXPECT_THAT(ReadError("KeyPreview = True"), testing::HasSubstr("has no property 'KeyPreview'"));
    for (const char* property : {"Default", "Cancel"})
        EXPECT_THAT(ReadError("Button1 : TButton {\n" + std::string(property) + " = True\n}"),
                    testing::HasSubstr("TButton has no property '" + std::string(property) + "'"));
}

}  // namespace
