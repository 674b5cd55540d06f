#include "platform/formats/IconSizes.h"

#include <string>

#include <QPixmap>

#include "platform/core/Exceptions.h"

QImage ScaledIcon(const TIconPixels& pixels, int side)
{
    constexpr int Side = TIconPixels::Side;
    if (side < Side || side % Side != 0)
        throw EReadError(AnsiString("icon size " + std::to_string(side) + ": expected a whole multiple of " +
                                    std::to_string(Side) + " pixels"));
    // Qt's unsmoothed scaling is nearest-pixel; with a whole factor every block is the same size.
    return ToQImage(pixels).scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QIcon ToQIcon(const TIconPixels& pixels)
{
    QIcon icon;
    for (int side : IconSides) icon.addPixmap(QPixmap::fromImage(ScaledIcon(pixels, side)));
    return icon;
}
