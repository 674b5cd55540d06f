#include "platform/core/Resources.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include "platform/core/Exceptions.h"

namespace {
QString ResourcePath(const AnsiString& name) { return ":/" + ToQString(name); }
}  // namespace

bool ResourceExists(const AnsiString& name) { return !name.IsEmpty() && QFile::exists(ResourcePath(name)); }

std::span<const Byte> HeldResourceBytes(const AnsiString& name)
{
    if (name.IsEmpty()) return {};
    const QResource resource(ResourcePath(name));
    if (!resource.isValid() || !resource.data()) return {};
    return {reinterpret_cast<const Byte*>(resource.data()), std::size_t(resource.size())};
}

std::vector<Byte> LoadResource(const AnsiString& name)
{
    // Straight from the program's resource data, without a file and its buffers in between.
    const QResource resource(ResourcePath(name));
    const QByteArray data = resource.isValid() ? resource.uncompressedData() : QByteArray();
    // A folder of resources reads as nothing, as an empty resource does.
    if (name.IsEmpty() || !resource.isValid() || (data.isEmpty() && QFileInfo(ResourcePath(name)).isDir()))
        throw EResNotFound("resource " + name + " not found in the program");
    return std::vector<Byte>(data.begin(), data.end());
}
