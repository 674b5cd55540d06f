// The icon at every size it is shown at: whole-pixel scalings of the art, each art pixel a square
// block of its exact colour, and the sizes that are not whole multiples refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSidesFile.h"
#include "platform/formats/IconSizes.h"

#include "tools/ResourceBundle.h"

namespace {

constexpr int Side = TIconPixels::Side;

// Every colour and transparency, differing from pixel to pixel and row to row, so that a block
// off by one pixel or a blend of neighbours shows.
TIconPixels Checkered()
{
    TIconPixels pixels;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const int value = (x * 5 + y * 3) % 17;
            pixels.At(x, y) = value == 16 ? TIconPixels::Transparent : static_cast<Byte>(value);
        }
    return pixels;
}

TEST(IconSizes, EachSizeIsTheArtInSquareBlocksOfExactColour)
{
    const TIconPixels pixels = Checkered();
    const QImage art = ToQImage(pixels);
    for (int side : IconSides) {
        const QImage scaled = ScaledIcon(art, side);
        ASSERT_EQ(scaled.size(), QSize(side, side));
        const int block = side / Side;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(scaled.pixel(x, y), art.pixel(x / block, y / block))
                    << "at (" << x << ", " << y << ") of the " << side << "-pixel icon";
    }
}

TEST(IconSizes, TheIconHoldsEverySize)
{
    const QImage art = ToQImage(Checkered());
    const QIcon icon = ToQIcon(art);
    std::vector<int> sides;
    for (const QSize& size : icon.availableSizes()) sides.push_back(size.width() == size.height() ? size.width() : -1);
    EXPECT_EQ(sides, std::vector<int>(IconSides.begin(), IconSides.end()));
    // What a 2x title bar asks for is drawn from the 64-pixel image, not blown up from 32.
    EXPECT_EQ(icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32), ScaledIcon(art, 64));
}

TEST(IconSizes, TheIconOfAFileIsMadeOnceWhileTheFileStaysTheSame)
{
    const std::vector<Byte> file = EncodeIcon(Checkered());
    const QIcon first = DecodedIcon(file, "icon TEST");
    EXPECT_EQ(first.availableSizes().size(), StartIconSides.size()) << "a window starts with the sizes it shows";
    EXPECT_EQ(first.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32),
              ScaledIcon(ToQImage(Checkered()), 64));
    EXPECT_EQ(DecodedIcon(std::vector<Byte>(file), "icon TEST").cacheKey(), first.cacheKey());

    TIconPixels white;
    white.Pixels.fill(15);
    const QIcon other = DecodedIcon(EncodeIcon(white), "icon OTHER");
    EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(other.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32), ToQImage(white));
    EXPECT_THROW(DecodedIcon(std::vector<Byte>(file.begin(), file.begin() + 10), "icon CUT"), EReadError);
    EXPECT_EQ(DecodedIcon(EncodeIcon(white), "icon OTHER").cacheKey(), other.cacheKey());
}

// A shown window takes the larger sizes: each the art in square blocks, as if made from the art.
TEST(IconSizes, EverySideComesFromTheStartIconsArt)
{
    const QImage art = ToQImage(Checkered());
    const QIcon start = DecodedIcon(EncodeIcon(Checkered()), "icon TEST");
    const QIcon every = InEverySide(start);
    std::vector<int> sides;
    for (const QSize& size : every.availableSizes()) sides.push_back(size.width() == size.height() ? size.width() : -1);
    EXPECT_EQ(sides, std::vector<int>(IconSides.begin(), IconSides.end()));
    for (int side : IconSides)
        EXPECT_EQ(every.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                  ScaledIcon(art, side))
            << side;
    EXPECT_EQ(InEverySide(start).cacheKey(), every.cacheKey());
    EXPECT_TRUE(InEverySide(QIcon()).isNull());
}

// The program's own icon comes as the build made it, not scaled again: a side made otherwise
// (white) shows that it was taken as it is held.
TEST(IconSizes, TheProgramsOwnIconTakesTheSidesThatItHolds)
{
    TIconPixels teal;
    teal.Pixels.fill(6);
    teal.At(3, 4) = TIconPixels::Transparent;
    const std::vector<Byte> file = EncodeIcon(teal);
    std::vector<Byte> sides = EncodeIconSides(file, "icon TEST");
    const std::size_t largest = std::size_t(IconSides.back()) * std::size_t(IconSides.back()) * 4;
    std::fill(sides.end() - std::ptrdiff_t(largest), sides.end(), Byte(0xFF));
    const TResourceBundle held(IconSidesResource,
                               std::string_view(reinterpret_cast<const char*>(sides.data()), sides.size()));

    const QIcon start = DecodedIcon(file, "icon TEST");
    EXPECT_EQ(start.availableSizes().size(), StartIconSides.size());
    EXPECT_EQ(start.pixmap(QSize(64, 64), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
              ScaledIcon(ToQImage(teal), 64));
    const QImage largestShown = InEverySide(start).pixmap(QSize(256, 256), 1.0).toImage();
    EXPECT_EQ(largestShown.convertToFormat(QImage::Format_ARGB32).pixel(0, 0), 0xFFFFFFFF);
    // Another icon file, not the one whose sides the program holds, is scaled.
    TIconPixels other = teal;
    other.At(5, 5) = 9;
    const QIcon scaled = InEverySide(DecodedIcon(EncodeIcon(other), "icon OTHER"));
    EXPECT_EQ(scaled.pixmap(QSize(256, 256), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
              ScaledIcon(ToQImage(other), 256));
}

TEST(IconSizes, ASizeThatIsNoWholeMultipleIsRefused)
{
    for (int side : {0, -32, 16, 31, 48, 100}) {
        try {
            (void)ScaledIcon(ToQImage(Checkered()), side);
            ADD_FAILURE() << "size " << side << " was accepted";
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message().str(),
                      "icon size " + std::to_string(side) + ": expected a whole multiple of 32 pixels");
        }
    }
}

}  // namespace
