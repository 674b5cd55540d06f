#include "platform/formats/IconSizes.h"

#include <QPixmap>

#include <string>

#include "platform/core/Exceptions.h"

#include "platform/formats/IconFile.h"

QImage ScaledIcon(const QImage& art, int side)
{
    const int artSide = art.width();
    if (artSide <= 0 || side < artSide || side % artSide != 0)
        throw EReadError(AnsiString("icon size " + std::to_string(side) + ": expected a whole multiple of " +
                                    std::to_string(artSide) + " pixels"));
    // Qt's unsmoothed scaling is nearest-pixel; with a whole factor every block is the same size.
    return art.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon ToQIcon(const QImage& art)
{
    QIcon icon;
    for (int side : IconSides) icon.addPixmap(QPixmap::fromImage(ScaledIcon(art, side)));
    return icon;
}

QIcon DecodedIcon(const std::vector<Byte>& file, const AnsiString& where)
{
    // Never deleted: its pixmaps would otherwise go after the application that they belong to.
    static QIcon* const made = new QIcon;
    static qint64 madeFrom = 0;
    const QImage art = DecodedIconImage(file, where);
    if (made->isNull() || art.cacheKey() != madeFrom) {
        *made = ToQIcon(art);
        madeFrom = art.cacheKey();
    }
    return *made;
}
