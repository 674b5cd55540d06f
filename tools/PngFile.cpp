#include "tools/PngFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

// Encoded in memory and written as bytes, so that a failure to write says why.
void WritePngFile(const std::string& path, const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Exception("cannot encode the picture for " + path);
    WriteFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
