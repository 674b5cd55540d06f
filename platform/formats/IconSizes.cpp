#include "platform/formats/IconSizes.h"

#include <QPixmap>

#include <algorithm>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Resources.h"

#include "platform/formats/IconFile.h"
#include "platform/formats/IconSidesFile.h"

namespace {

// Kept as they are, not premultiplied: the window system takes an icon's pixels so, and would
// otherwise have each converted back.
QIcon IconOfPictures(const std::vector<QImage>& pictures, std::span<const int> sides)
{
    QIcon icon;
    for (const QImage& picture : pictures)
        if (std::find(sides.begin(), sides.end(), picture.width()) != sides.end())
            icon.addPixmap(QPixmap::fromImage(picture, Qt::NoFormatConversion));
    return icon;
}

// The icons made last, kept while the same file or icon comes again. Never deleted: their
// pixmaps would otherwise go after the application that they belong to.
struct TMadeIcons {
    std::vector<Byte> File;  // the file that Start was made from
    QIcon* Start = new QIcon;
    QIcon* Every = new QIcon;
    qint64 EveryOf = 0;  // the cache key of the icon that Every holds at every side
};

TMadeIcons& Made()
{
    static TMadeIcons made;
    return made;
}

// The program's own sides of `file`, as the build made them; none where it holds none of it.
std::vector<QImage> BuiltSides(const std::vector<Byte>& file)
{
    const std::span<const Byte> held = HeldResourceBytes(IconSidesResource);
    if (held.empty()) return {};
    return DecodeIconSides(held, file, "resource " + AnsiString(IconSidesResource));
}

}  // namespace

QImage ScaledIcon(const QImage& art, int side)
{
    const int artSide = art.width();
    // The test for an empty picture comes first, since its width of 0 would otherwise divide in
    // the remainder. For 32-pixel art, 64 passes and 48 raises.
    if (artSide <= 0 || side < artSide || side % artSide != 0)
        throw EReadError(AnsiString("icon size " + std::to_string(side) + ": expected a whole multiple of " +
                                    std::to_string(artSide) + " pixels"));
    // Block by block, here: the toolkit's scaling paints large pictures in several threads.
    const QImage source = art.convertToFormat(QImage::Format_ARGB32);
    const int block = side / artSide;
    QImage scaled(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        // With a block of 2, rows 0 and 1 both copy source row 0, and rows 2 and 3 copy row 1.
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y / block));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < side; ++x) to[x] = from[x / block];
    }
    return scaled.convertToFormat(art.format());
}

QIcon ToQIcon(const QImage& art, std::span<const int> sides)
{
    std::vector<QImage> pictures;
    for (int side : sides) pictures.push_back(ScaledIcon(art, side).convertToFormat(QImage::Format_ARGB32));
    return IconOfPictures(pictures, sides);
}

QIcon DecodedIcon(const std::vector<Byte>& file, const AnsiString& where)
{
    TMadeIcons& made = Made();
    if (!made.Start->isNull() && file == made.File) return *made.Start;
    const std::vector<QImage> built = BuiltSides(file);
    if (built.empty()) {
        *made.Start = ToQIcon(DecodedIconImage(file, where), StartIconSides);
    } else {
        *made.Start = IconOfPictures(built, StartIconSides);
        *made.Every = IconOfPictures(built, IconSides);
        made.EveryOf = made.Start->cacheKey();
    }
    made.File = file;
    return *made.Start;
}

QIcon InEverySide(const QIcon& icon)
{
    TMadeIcons& made = Made();
    if (icon.isNull()) return icon;
    if (made.Every->isNull() || icon.cacheKey() != made.EveryOf) {
        const int side = IconSides.front();
        *made.Every = ToQIcon(icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
        made.EveryOf = icon.cacheKey();
    }
    return *made.Every;
}
