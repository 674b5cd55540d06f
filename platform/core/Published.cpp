/*
 * Searches what window classes publish, walking from the given class up through its parents, so
 * the nearest declaration wins and a null class finds nothing. Each search reads the tables that
 * OwnPublished builds on first use. The fields and methods returned point into those tables, which
 * must therefore not grow once they have been searched.
 */
#include "platform/core/Published.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/core/Ascii.h"

const TPublishedField* TPublishedTable::FindField(TClass cls, std::string_view name)
{
    for (; cls; cls = cls->ClassParent())
        for (const TPublishedField& field : cls->OwnPublished().Fields())
            if (SameTextIgnoringCase(field.Name, name)) return &field;
    return nullptr;
}

const TPublishedMethod* TPublishedTable::FindMethod(TClass cls, std::string_view name)
{
    for (; cls; cls = cls->ClassParent())
        for (const TPublishedMethod& method : cls->OwnPublished().Methods())
            if (method.Name == name) return &method;
    return nullptr;
}

TClass TPublishedTable::FindComponentClass(TClass cls, std::string_view className)
{
    // Compares by length, since a name of 255 characters fills Chars and leaves no terminating
    // zero.
    const auto named = [className](TClass candidate) {
        return std::string_view(candidate->ClassName().Chars, candidate->ClassName().Length) == className;
    };
    for (; cls; cls = cls->ClassParent()) {
        for (const TPublishedField& field : cls->OwnPublished().Fields())
            if (named(field.FieldClass)) return field.FieldClass;
        for (TClass published : cls->OwnPublished().Classes())
            if (named(published)) return published;
    }
    return nullptr;
}

const std::vector<const TPublishedField*>& TPublishedTable::AllFields(TClass cls)
{
    static std::unordered_map<TClass, std::vector<const TPublishedField*>> gathered;
    if (const auto found = gathered.find(cls); found != gathered.end()) return found->second;
    std::vector<const TPublishedField*> fields;
    // Going from the class upwards keeps a descendant's Memo1 and drops an ancestor's MEMO1.
    for (TClass c = cls; c; c = c->ClassParent())
        for (const TPublishedField& field : c->OwnPublished().Fields())
            if (std::none_of(fields.begin(), fields.end(),
                             [&](const TPublishedField* f) { return SameTextIgnoringCase(f->Name, field.Name); }))
                fields.push_back(&field);
    // Adding classes later may rehash the map but moves no element, so references already returned
    // stay valid.
    return gathered.emplace(cls, std::move(fields)).first->second;
}
