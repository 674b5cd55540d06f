#include "tools/PngFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <new>

#include "platform/core/Diagnostics.h"

// Encoded in memory and written as bytes, so that a failure to write says why.
void WritePngFile(const std::string& path, const QImage& image)
{
    // A picture of a size that the tool chose is null, or fails to encode into memory, only where
    // an allocation failed.
    if (image.isNull()) throw std::bad_alloc();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::bad_alloc();
    WriteFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
