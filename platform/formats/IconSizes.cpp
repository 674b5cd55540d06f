/*
 * Enlarges decoded icon art by whole-number factors and packs the results into toolkit icons.
 * ScaledIcon makes one size and ToQIcon gathers several, while DecodedIcon and InEverySide each
 * keep the last icon they made in statics and remake it when the cache key of their input changes.
 */
#include "platform/formats/IconSizes.h"

#include <QPixmap>

#include <string>

#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"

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
    QIcon icon;
    for (int side : sides) icon.addPixmap(QPixmap::fromImage(ScaledIcon(art, side)));
    return icon;
}

QIcon DecodedIcon(const std::vector<Byte>& file, const AnsiString& where)
{
    // Never deleted: its pixmaps would otherwise go after the application that they belong to.
    static QIcon* const made = new QIcon;
    static qint64 madeFrom = 0;
    const QImage art = DecodedIconImage(file, where);
    if (made->isNull() || art.cacheKey() != madeFrom) {
        *made = ToQIcon(art, StartIconSides);
        // Set only once the icon is made, so an exception on the way leaves the old pair matching.
        madeFrom = art.cacheKey();
    }
    return *made;
}

QIcon InEverySide(const QIcon& icon)
{
    static QIcon* const made = new QIcon;  // as in DecodedIcon
    static qint64 madeFrom = 0;
    if (icon.isNull()) return icon;
    if (made->isNull() || icon.cacheKey() != madeFrom) {
        const int side = IconSides.front();
        *made = ToQIcon(icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
        madeFrom = icon.cacheKey();
    }
    return *made;
}
