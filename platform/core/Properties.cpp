#include "platform/core/Properties.h"

#include "platform/core/Component.h"

const char* KindName(TPropertyKind kind)
{
    switch (kind) {
    case TPropertyKind::Integer: return "an integer";
    case TPropertyKind::Boolean: return "True or False";
    case TPropertyKind::String: return "a string";
    case TPropertyKind::Enum: return "an identifier";
    case TPropertyKind::Set: return "a set";
    case TPropertyKind::Strings: return "a list of strings";
    case TPropertyKind::Bytes: return "binary data";
    case TPropertyKind::Object: return "nested properties";
    case TPropertyKind::Event: return "a handler name";
    case TPropertyKind::Component: return "a component name";
    }
    return "a value";
}

const TPropertyInfo* TPropertyTable::Find(TClass cls, std::string_view name)
{
    for (; cls; cls = cls->ClassParent())
        for (const TPropertyInfo& info : cls->OwnProperties().All())
            if (info.Name == name) return &info;
    return nullptr;
}
