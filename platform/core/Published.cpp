/*
 * Finds published members by climbing from the given class through ClassParent until something
 * matches or the chain ends. OwnPublished holds just what a class declares itself, so a
 * descendant's member hides an ancestor's of the same name. A null class yields null.
 */
#include "platform/core/Published.h"

const TPublishedField* TPublishedTable::FindField(TClass cls, std::string_view name)
{
    for (; cls; cls = cls->ClassParent())
        for (const TPublishedField& field : cls->OwnPublished().Fields())
            if (field.Name == name) return &field;
    return nullptr;
}

const TPublishedMethod* TPublishedTable::FindMethod(TClass cls, std::string_view name)
{
    for (; cls; cls = cls->ClassParent())
        for (const TPublishedMethod& method : cls->OwnPublished().Methods())
            if (method.Name == name) return &method;
    return nullptr;
}

TClass TPublishedTable::FindFieldClass(TClass cls, std::string_view className)
{
    // Matches the type of a field, not its name, so fields of one type share an answer.
    for (; cls; cls = cls->ClassParent())
        for (const TPublishedField& field : cls->OwnPublished().Fields())
            if (std::string_view(field.FieldClass->ClassName().Chars, field.FieldClass->ClassName().Length) ==
                className)
                return field.FieldClass;
    return nullptr;
}
