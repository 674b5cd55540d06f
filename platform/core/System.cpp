/*
 * Answers for class references at run time: ancestry, creation, and the tables of properties and
 * published members. The hooks given to the constructor run on the first request for a table, and
 * the result is kept for later calls. AllProperties merges the OwnProperties of the whole parent
 * chain and keeps pointers and name views into them, so those tables must not change after it has
 * run.
 */
#include "platform/core/System.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/core/Published.h"

ShortString ShortString::From(std::string_view text)
{
    ShortString result;
    // Limits the size before narrowing it: 300 characters become 255, where Byte(300) would be 44.
    result.Length = Byte(std::min<std::size_t>(text.size(), sizeof result.Chars));
    std::memcpy(result.Chars, text.data(), result.Length);
    return result;
}

TMetaClass::TMetaClass(std::string_view name, TClass parent, Factory create, ReferenceStore store,
                       Registrar registerProperties, Publisher publish)
    : FName(ShortString::From(name)),
      FParent(parent),
      FCreate(create),
      FStore(store),
      FRegister(registerProperties),
      FPublish(publish)
{
}

// Defined here because the unique_ptr members need their table types complete to delete them.
TMetaClass::~TMetaClass() = default;

bool TMetaClass::InheritsFrom(TClass ancestor) const
{
    // Starts at the class itself, which so counts as its own ancestor.
    for (TClass cls = this; cls; cls = cls->FParent)
        if (cls == ancestor) return true;
    return false;
}

TComponent* TMetaClass::Create(TComponent* owner) const
{
    if (!FCreate)
        throw EInvalidOperation("cannot create an instance of " + AnsiString(FName) +
                                ": it is not a component class that takes an owner");
    return FCreate(owner);
}

void TMetaClass::StoreReference(void* reference, TObject* instance) const
{
    if (FStore) FStore(reference, instance);
}

const TPropertyTable& TMetaClass::OwnProperties() const
{
    if (!FProperties) {
        FProperties = std::make_unique<TPropertyTable>();
        if (FRegister) FRegister(*FProperties);
    }
    return *FProperties;
}

const TPropertyIndex& TMetaClass::AllProperties() const
{
    if (!FPropertyIndex) {
        auto index = std::make_unique<TPropertyIndex>();
        // A class's own property hides an ancestor's of the same name: the nearest comes first,
        // and a name once in the index keeps its entry.
        for (TClass cls = this; cls; cls = cls->FParent)
            for (const TPropertyInfo& info : cls->OwnProperties().All()) index->ByName.emplace(info.Name, &info);
        // Stored only when complete, so an exception while gathering leaves the next call to start
        // again.
        FPropertyIndex = std::move(index);
    }
    return *FPropertyIndex;
}

const TPublishedTable& TMetaClass::OwnPublished() const
{
    if (!FPublished) {
        FPublished = std::make_unique<TPublishedTable>();
        if (FPublish) FPublish(*FPublished);
    }
    return *FPublished;
}

TClass TObject::classid()
{
    static const TMetaClass meta("TObject", nullptr, nullptr, nullptr, nullptr, nullptr);
    return &meta;
}
