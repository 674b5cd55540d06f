#pragma once
// A window's layout as read from its text: a tree of named components with their properties.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/System.h"

using TLayoutPosition = TTextPlace;

enum class TValueKind { Integer, String, Identifier, Set, Strings, Bytes };

struct TLayoutValue {
    TValueKind Kind = TValueKind::Integer;
    std::int64_t Number = 0;         // Integer
    std::string Text;                // String (8-bit characters), Identifier; Integer as written
    std::vector<std::string> Items;  // Set (identifiers) and Strings (lines)
    std::vector<Byte> Bytes;         // Bytes
    TLayoutPosition Where;
};

struct TPropertyInfo;

// One name of a property's path as a reader found it: the class of the object that has it, and
// the property there.
struct TFoundProperty {
    TClass Class = nullptr;
    const TPropertyInfo* Property = nullptr;
};

struct TLayoutProperty {
    std::string Path;  // a name, or names joined by '.' for a nested property
    TLayoutValue Value;
    TLayoutPosition Where;
    // What the path named when it was last read, name by name, for a path of at most two names
    // ("Font.Name"): a layout parsed once for its class is read into each of its windows, whose
    // objects have the same classes. Kept in place, so that reading allocates nothing for it.
    mutable std::array<TFoundProperty, 2> Found{};
};

struct TLayoutObject {
    std::string Name;
    std::string ClassName;
    std::vector<TLayoutProperty> Properties;
    std::vector<TLayoutObject> Children;
    TLayoutPosition Where;
};
