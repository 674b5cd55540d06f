#pragma once
// Enumerations that layouts name, each one's names written once:
//
//     ENUMERATION(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient);
//
// declares `enum class TAlign` with those members, valued 0, 1, 2, … in order, and its table of
// names, EnumIdents<TAlign>, which the layout reader and anything else that names the members use.
// It stands outside any namespace, where its table's declaration is.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/core/System.h"

// One identifier of an enumeration or set, with its value.
struct TIdent {
    std::string_view Name;
    Integer Value;
};
using TIdents = std::span<const TIdent>;

// The names of an enumeration that ENUMERATION declared; for no other type.
template <class E> struct TEnumNames;
template <class E> inline constexpr TIdents EnumIdents = TEnumNames<E>::Idents;

namespace EnumerationText {

// The members, as the preprocessor writes them out: "alNone, alTop, alBottom".
constexpr std::size_t Count(std::string_view members)
{
    std::size_t count = 1;
    for (char c : members) count += c == ',';
    return count;
}

template <std::size_t N> constexpr std::array<TIdent, N> Idents(std::string_view members)
{
    std::array<TIdent, N> idents{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = std::min(members.find(','), members.size());
        std::string_view name = members.substr(0, comma);
        while (name.starts_with(' ')) name.remove_prefix(1);
        while (name.ends_with(' ')) name.remove_suffix(1);
        idents[i] = {name, Integer(i)};
        members.remove_prefix(std::min(comma + 1, members.size()));
    }
    return idents;
}

}  // namespace EnumerationText

#define ENUMERATION(Name, ...)                                                                                      \
    enum class Name { __VA_ARGS__ };                                                                                \
    template <> struct TEnumNames<Name> {                                                                           \
        static constexpr auto Idents = EnumerationText::Idents<EnumerationText::Count(#__VA_ARGS__)>(#__VA_ARGS__); \
    }
