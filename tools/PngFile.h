#pragma once
// Pictures that the build writes for looking at or for the desktop's icon theme.

#include <string>

class QImage;

// Writes the picture as a PNG file. Raises Exception naming the file and the cause when it cannot,
// and then leaves no part of it behind.
void WritePngFile(const std::string& path, const QImage& image);
