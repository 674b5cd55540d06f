#include "platform/core/Resources.h"

#include <QFile>

#include "platform/core/Exceptions.h"

namespace {
QString ResourcePath(const AnsiString& name) { return ":/" + ToQString(name); }
}  // namespace

bool ResourceExists(const AnsiString& name)
{
    return !name.IsEmpty() && QFile::exists(ResourcePath(name));
}

std::vector<Byte> LoadResource(const AnsiString& name)
{
    QFile file(ResourcePath(name));
    if (name.IsEmpty() || !file.open(QIODevice::ReadOnly))
        throw EResNotFound("resource " + name + " not found in the program");
    QByteArray data = file.readAll();
    return std::vector<Byte>(data.begin(), data.end());
}
