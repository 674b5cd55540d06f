/*
 * Finds a property with one look-up in the class's gathered index; a null class has none.
 */
#include "platform/core/Properties.h"

#include "platform/core/Component.h"

const TPropertyInfo* TPropertyTable::Find(TClass cls, std::string_view name)
{
    if (!cls) return nullptr;
    const auto& byName = cls->AllProperties().ByName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}
