#pragma once
// Run-time classes: TObject, class references (TClass) and class names.
//
// Every class of the platform declares itself with DECLARE_CLASS in its body and DEFINE_CLASS in
// its source file. That gives it a class reference that carries its name, its parent class, a
// virtual constructor (for components) and its table of properties settable by name.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/AnsiString.h"

using Integer = std::int32_t;
using Word = std::uint16_t;
using Byte = std::uint8_t;
using Char = char;

// The platform's short string: one length byte, then that many 8-bit characters.
struct ShortString {
    Byte Length = 0;
    char Chars[255] = {};

    static ShortString From(std::string_view text);  // keeps at most the first 255 characters
    operator AnsiString() const { return AnsiString(Chars, Length); }
};

class TObject;
class TComponent;
class TMetaClass;
class TPropertyTable;
struct TPropertyIndex;
class TPublishedTable;
using TClass = const TMetaClass*;

class TMetaClass {
public:
    using Factory = TComponent* (*)(TComponent* owner);
    using ReferenceStore = void (*)(void* reference, TObject* instance);
    using Registrar = void (*)(TPropertyTable& table);
    using Publisher = void (*)(TPublishedTable& table);

    TMetaClass(std::string_view name, TClass parent, Factory create, ReferenceStore store, Registrar registerProperties,
               Publisher publish);
    TMetaClass(const TMetaClass&) = delete;
    TMetaClass& operator=(const TMetaClass&) = delete;
    ~TMetaClass();

    template <class T> static TMetaClass Of(std::string_view name);

    const ShortString& ClassName() const { return FName; }
    TClass ClassParent() const { return FParent; }
    bool InheritsFrom(TClass ancestor) const;

    // Constructs an instance with the given owner and completes it (AfterConstruction, which
    // for a window reads its layout); an instance that fails to complete is destroyed again.
    // Raises EInvalidOperation for a class that cannot be constructed that way.
    TComponent* Create(TComponent* owner) const;

    // Stores an instance of this class into a reference of this class's pointer type, given by
    // address, as CreateForm does with the global that names a window.
    void StoreReference(void* reference, TObject* instance) const;

    // The properties that this class itself registers; those of its ancestors are theirs.
    const TPropertyTable& OwnProperties() const;
    // Every property of the class, its own and its ancestors', by name: a layout finds each that
    // it sets in one look-up rather than a search through every class's list.
    const TPropertyIndex& AllProperties() const;

    // The published fields and methods that this class itself declares.
    const TPublishedTable& OwnPublished() const;

private:
    ShortString FName;
    TClass FParent;
    Factory FCreate;
    ReferenceStore FStore;
    Registrar FRegister;
    Publisher FPublish;
    mutable std::unique_ptr<TPropertyTable> FProperties;  // built when first asked for
    mutable std::unique_ptr<TPropertyIndex> FPropertyIndex;
    mutable std::unique_ptr<TPublishedTable> FPublished;
};

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass classid();
    virtual TClass ClassType() const { return classid(); }

    ShortString ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
};

// The object as a T, or null where it is none: its class chain answers, a few steps where the
// language's cast searches a deep hierarchy, for every control that a layout puts in its place.
template <class T> T* ObjectAs(TObject* object)
{
    return object && object->InheritsFrom(T::classid()) ? static_cast<T*>(object) : nullptr;
}

// In the body of every platform class, before anything else.
#define DECLARE_CLASS(Self, Parent)                               \
public:                                                           \
    using inherited = Parent;                                     \
    static TClass classid();                                      \
    TClass ClassType() const override { return Self::classid(); } \
                                                                  \
private:

// In the source file of every platform class.
#define DEFINE_CLASS(Self)                                          \
    TClass Self::classid()                                          \
    {                                                               \
        static const TMetaClass meta = TMetaClass::Of<Self>(#Self); \
        return &meta;                                               \
    }

template <class T> TMetaClass TMetaClass::Of(std::string_view name)
{
    Factory create = nullptr;
    if constexpr (std::constructible_from<T, TComponent*> && !std::is_abstract_v<T>)
        create = [](TComponent* owner) -> TComponent* {
            std::unique_ptr<T> instance(new T(owner));
            instance->AfterConstruction();
            return instance.release();
        };
    ReferenceStore store = [](void* reference, TObject* instance) {
        *static_cast<T**>(reference) = static_cast<T*>(instance);
    };
    // A class registers properties, or publishes members, only when it declares the hook itself
    // rather than inheriting its parent's.
    Registrar registrar = nullptr;
    if constexpr (requires { T::RegisterProperties; }) {
        registrar = &T::RegisterProperties;
        if constexpr (requires { T::inherited::RegisterProperties; })
            if (registrar == &T::inherited::RegisterProperties) registrar = nullptr;
    }
    Publisher publisher = nullptr;
    if constexpr (requires { T::Publish; }) {
        publisher = &T::Publish;
        if constexpr (requires { T::inherited::Publish; })
            if (publisher == &T::inherited::Publish) publisher = nullptr;
    }
    return TMetaClass(name, T::inherited::classid(), create, store, registrar, publisher);
}
