/*
 * Looks properties up from the class upwards, so a descendant's entry hides an ancestor's of the
 * same name.
 */
#include "platform/core/Properties.h"

#include "platform/core/Component.h"

const TPropertyInfo* TPropertyTable::Find(TClass cls, std::string_view name)
{
    for (; cls; cls = cls->ClassParent())
        for (const TPropertyInfo& info : cls->OwnProperties().All())
            if (info.Name == name) return &info;
    return nullptr;
}
