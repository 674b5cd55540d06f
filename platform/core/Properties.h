#pragma once
// Properties settable by name, so that a layout read at run time can set them.
//
// Each class registers its own properties in one place, one line a property:
//
//     void TControl::RegisterProperties(TPropertyTable& table)
//     {
//         TProperties<TControl>(table)
//             .Integer("Left", &TControl::SetLeft, PositionRange)
//             .Enum("Align", &TControl::SetAlign);
//     }
//
// The layout reader converts each stored value to the property's kind and calls its setter; it
// needs no code of its own for any class.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Enumerations.h"
#include "platform/core/Events.h"
#include "platform/core/Published.h"

class TPersistent;

enum class TPropertyKind { Integer, Boolean, String, Enum, Set, Strings, Bytes, Object, Event, Component };

// The values that an integer property can honour, both ends included. A layout that sets a value
// outside them gets a read error rather than a window that cannot be shown. The ends are wider
// than Integer so that a 32-bit word (WordRange) can take 0x80000000 to 0xFFFFFFFF as written.
struct TRange {
    std::int64_t Min = std::numeric_limits<Integer>::min();
    std::int64_t Max = std::numeric_limits<Integer>::max();
};

// Any 32-bit word, signed or as its bits in hexadecimal: colours, whose high bits say what the
// low ones mean.
inline constexpr TRange WordRange{std::numeric_limits<Integer>::min(), std::numeric_limits<std::uint32_t>::max()};

// The bits of a set's members, each member's value giving the bit.
struct TSetBits {
    std::uint32_t Bits = 0;
};

// A handler bound to an event: the object whose method is bound, and the method.
struct TMethodBinding {
    TObject* Data = nullptr;
    const TPublishedMethod* Method = nullptr;
};

// A stored value, converted to what a setter of the property's kind takes: Integer for Integer
// and Enum properties, bool for Boolean, AnsiString for String, TSetBits for Set, the lines for
// Strings, the bytes for Bytes, the component for Component and the binding for Event.
using TPropertyValue = std::variant<Integer, bool, AnsiString, TSetBits, std::vector<AnsiString>, std::vector<Byte>,
                                    TComponent*, TMethodBinding>;

struct TPropertyInfo {
    std::string Name;
    TPropertyKind Kind = TPropertyKind::Integer;
    TRange Range;                     // Integer, and the numbers of an Enum that takes numbers
    TIdents Idents;                   // Enum and Set
    bool TakesNumbers = false;        // an Enum that also takes a plain number (colours, pointers)
    std::string_view EventType;       // Event
    TClass ReferenceClass = nullptr;  // Component
    std::function<void(TObject*, const TPropertyValue&)> Set;
    std::function<TPersistent*(TObject*)> Get;  // Object: the object whose properties follow the dot
};

// The properties that a class has, its ancestors' among them, by name (TMetaClass::AllProperties).
struct TPropertyIndex {
    std::unordered_map<std::string_view, const TPropertyInfo*> ByName;
};

class TPropertyTable {
public:
    TPropertyInfo& Add(TPropertyInfo info) { return FProperties.emplace_back(std::move(info)); }
    const std::vector<TPropertyInfo>& All() const { return FProperties; }

    // Searches the class and then its ancestors; null where none has the property.
    static const TPropertyInfo* Find(TClass cls, std::string_view name);

private:
    std::vector<TPropertyInfo> FProperties;
};

template <class C> class TProperties {
public:
    explicit TProperties(TPropertyTable& table) : FTable(table) {}

    TProperties& Integer(std::string name, void (C::*set)(::Integer), TRange range = {})
    {
        Add(std::move(name), TPropertyKind::Integer, [set](TObject* o, const TPropertyValue& v) {
            (Self(o)->*set)(std::get<::Integer>(v));
        }).Range = range;
        return *this;
    }
    TProperties& Boolean(std::string name, void (C::*set)(bool))
    {
        Add(std::move(name), TPropertyKind::Boolean,
            [set](TObject* o, const TPropertyValue& v) { (Self(o)->*set)(std::get<bool>(v)); });
        return *this;
    }
    TProperties& String(std::string name, void (C::*set)(const AnsiString&))
    {
        Add(std::move(name), TPropertyKind::String,
            [set](TObject* o, const TPropertyValue& v) { (Self(o)->*set)(std::get<AnsiString>(v)); });
        return *this;
    }
    // An enumeration's names are its own (ENUMERATION); integer constants come with a table.
    template <class E> TProperties& Enum(std::string name, void (C::*set)(E))
    {
        return Enum(std::move(name), set, EnumIdents<E>);
    }
    template <class E> TProperties& Enum(std::string name, void (C::*set)(E), TIdents idents)
    {
        AddEnum(std::move(name), set, idents);
        return *this;
    }
    // An enumeration whose identifiers name some of its values, and that takes the others as
    // numbers within `numbers`.
    template <class E> TProperties& Enum(std::string name, void (C::*set)(E), TIdents idents, TRange numbers)
    {
        TPropertyInfo& info = AddEnum(std::move(name), set, idents);
        info.TakesNumbers = true;
        info.Range = numbers;
        return *this;
    }
    template <class E> TProperties& Set(std::string name, void (C::*set)(TSet<E>))
    {
        return Set(std::move(name), set, EnumIdents<E>);
    }
    template <class E> TProperties& Set(std::string name, void (C::*set)(TSet<E>), TIdents idents)
    {
        Add(std::move(name), TPropertyKind::Set, [set](TObject* o, const TPropertyValue& v) {
            (Self(o)->*set)(TSet<E>::FromBits(std::get<TSetBits>(v).Bits));
        }).Idents = idents;
        return *this;
    }
    TProperties& Strings(std::string name, void (C::*set)(const std::vector<AnsiString>&))
    {
        Add(std::move(name), TPropertyKind::Strings,
            [set](TObject* o, const TPropertyValue& v) { (Self(o)->*set)(std::get<std::vector<AnsiString>>(v)); });
        return *this;
    }
    TProperties& Bytes(std::string name, void (C::*set)(const std::vector<Byte>&))
    {
        Add(std::move(name), TPropertyKind::Bytes,
            [set](TObject* o, const TPropertyValue& v) { (Self(o)->*set)(std::get<std::vector<Byte>>(v)); });
        return *this;
    }
    template <class T> TProperties& Object(std::string name, T* (C::*get)())
    {
        Add(std::move(name), TPropertyKind::Object, nullptr).Get = [get](TObject* o) -> TPersistent* {
            return (Self(o)->*get)();
        };
        return *this;
    }
    template <class T> TProperties& Component(std::string name, void (C::*set)(T*))
    {
        Add(std::move(name), TPropertyKind::Component, [set](TObject* o, const TPropertyValue& v) {
            (Self(o)->*set)(static_cast<T*>(std::get<TComponent*>(v)));
        }).ReferenceClass = T::classid();
        return *this;
    }
    // A value that layouts carry and that has no effect here: checked as its kind, then dropped.
    // Give the reason beside each.
    TProperties& Ignored(std::string name, TPropertyKind kind, TRange range = {})
    {
        Add(std::move(name), kind, [](TObject*, const TPropertyValue&) {}).Range = range;
        return *this;
    }
    template <class... Args> TProperties& Event(std::string name, TClosure<Args...> C::*field)
    {
        using Closure = TClosure<Args...>;
        Add(std::move(name), TPropertyKind::Event, [field](TObject* o, const TPropertyValue& v) {
            const TMethodBinding& binding = std::get<TMethodBinding>(v);
            Self(o)->*field = Closure(binding.Data, std::any_cast<typename Closure::Method>(binding.Method->Code));
        }).EventType = EventTypeName<Closure>;
        return *this;
    }

private:
    static C* Self(TObject* object) { return static_cast<C*>(object); }
    template <class E> TPropertyInfo& AddEnum(std::string name, void (C::*set)(E), TIdents idents)
    {
        TPropertyInfo& info = Add(std::move(name), TPropertyKind::Enum, [set](TObject* o, const TPropertyValue& v) {
            (Self(o)->*set)(static_cast<E>(std::get<::Integer>(v)));
        });
        info.Idents = idents;
        return info;
    }
    TPropertyInfo& Add(std::string name, TPropertyKind kind, std::function<void(TObject*, const TPropertyValue&)> set)
    {
        TPropertyInfo info;
        info.Name = std::move(name);
        info.Kind = kind;
        info.Set = std::move(set);
        return FTable.Add(std::move(info));
    }

    TPropertyTable& FTable;
};
