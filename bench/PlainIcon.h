#pragma once

// A plain Qt program's icon as it ships it: the icon theme's pictures at the sides the programs
// show (32 to 256 pixels), one file a side, as the package installs them for both programs.

#include <QIcon>
#include <QString>

inline QIcon PlainProgramIcon(const QString& folder, const QString& id)
{
    QIcon icon;
    for (const int side : {32, 64, 128, 256})
        icon.addFile(folder + "/" + QString::number(side) + "/" + id + ".png", QSize(side, side));
    return icon;
}
