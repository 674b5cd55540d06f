#pragma once
// A window's layout as read from its text: a tree of named components with their properties.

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

struct TLayoutProperty {
    std::string Path;  // a name, or names joined by '.' for a nested property
    TLayoutValue Value;
    TLayoutPosition Where;
};

struct TLayoutObject {
    std::string Name;
    std::string ClassName;
    std::vector<TLayoutProperty> Properties;
    std::vector<TLayoutObject> Children;
    TLayoutPosition Where;
};
