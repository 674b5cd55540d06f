#pragma once
// Pictures that the build writes for looking at or for the desktop's icon theme.

#include <string>

class QImage;

// Writes the picture as a PNG file. Raises Exception naming the file and the cause when it cannot
// write it, and then leaves no part of it behind; std::bad_alloc for a null picture or one that the
// toolkit had no memory to encode.
void WritePngFile(const std::string& path, const QImage& image);
