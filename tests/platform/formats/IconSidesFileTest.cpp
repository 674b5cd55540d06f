// The icon at every side as the build makes it and the program takes it: each side the art in
// square blocks, a file of another icon left alone, a file cut or grown refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSidesFile.h"
#include "platform/formats/IconSizes.h"

namespace {

// Row 0 reads clear, first, second, first, second, clear: each fifth pixel is transparent and the
// others alternate by whether x + y is odd. The clear pixels move by two columns from row to row,
// so the picture has no plain rows or columns that could hide a shift.
TIconPixels Striped(Byte first, Byte second)
{
    TIconPixels pixels;
    for (int y = 0; y < TIconPixels::Side; ++y)
        for (int x = 0; x < TIconPixels::Side; ++x)
            pixels.At(x, y) = (x + 2 * y) % 5 == 0 ? TIconPixels::Transparent : (x + y) % 2 ? first : second;
    return pixels;
}

TEST(IconSidesFile, EachSideIsTheArtScaledAsTheThemeIconsAre)
{
    const std::vector<Byte> icon = EncodeIcon(Striped(9, 12));
    const std::vector<Byte> sides = EncodeIconSides(icon, "icon TEST");
    const std::vector<QImage> pictures = DecodeIconSides(sides, icon, "sides TEST");
    // Stops the test on a mismatch, since the loop indexes pictures by the positions in IconSides.
    ASSERT_EQ(pictures.size(), IconSides.size());
    const QImage art = ToQImage(Striped(9, 12));
    for (std::size_t i = 0; i < IconSides.size(); ++i) {
        EXPECT_EQ(pictures[i].format(), QImage::Format_ARGB32);
        // The expected picture is scaled here from the art itself, so order, size and pixels are
        // checked for each side.
        EXPECT_EQ(pictures[i], ScaledIcon(art, IconSides[i])) << IconSides[i];
    }
}

TEST(IconSidesFile, SidesOfAnotherIconAreNotTaken)
{
    const std::vector<Byte> icon = EncodeIcon(Striped(9, 12));
    // Differs from the first icon in one colour only, so the two files have the same length and
    // headers and can be told apart only by their pixel data. A mismatch gives an empty result,
    // not an exception.
    const std::vector<Byte> other = EncodeIcon(Striped(9, 13));
    EXPECT_TRUE(DecodeIconSides(EncodeIconSides(icon, "icon TEST"), other, "sides TEST").empty());
    // With no icon at all to compare, the sides are not taken either.
    EXPECT_TRUE(DecodeIconSides(EncodeIconSides(icon, "icon TEST"), {}, "sides TEST").empty());
}

TEST(IconSidesFile, AFileOfTheWrongLengthIsRefusedByName)
{
    const std::vector<Byte> icon = EncodeIcon(Striped(9, 12));
    const std::vector<Byte> sides = EncodeIconSides(icon, "icon TEST");
    const std::string expected = std::to_string(sides.size());
    // In turn: nothing, the length of an icon file with no sides after it, one byte short, and
    // four bytes too many. resize fills the added bytes with zeros.
    for (std::size_t size : {std::size_t(0), std::size_t(IconFileSize), sides.size() - 1, sides.size() + 4}) {
        std::vector<Byte> changed(sides);
        changed.resize(size);
        try {
            (void)DecodeIconSides(changed, icon, "resource ICONSIDES");
            ADD_FAILURE() << "a sides file of " << size << " bytes was taken";
        } catch (const EReadError& error) {
            // The message gives both lengths, and the expected one is taken from the file just
            // encoded, so it follows any change to the list of sides.
            EXPECT_EQ(error.Message().str(), "resource ICONSIDES: " + std::to_string(size) + " bytes, expected " +
                                                 expected + " (the icon file and its sides)");
        }
    }
}

TEST(IconSidesFile, AMalformedIconFileIsRefusedAsItsReaderRefusesIt)
{
    std::vector<Byte> icon = EncodeIcon(Striped(9, 12));
    // Ten bytes end inside the icon's directory entry, so encoding must raise before there is any
    // picture to scale.
    icon.resize(10);
    EXPECT_THROW((void)EncodeIconSides(icon, "icon CUT"), EReadError);
}

}  // namespace
