/*
 * Packs a set of enumeration values into one 32-bit word, where the member with value n owns bit
 * n: members 0 and 2 give 5. Adding and removing change the set in place and return it, so calls
 * chain.
 */
#pragma once
// Sets of enumeration values (TShiftState, TFontStyles, TBorderIcons), held as bits.

#include <cstdint>
#include <initializer_list>

template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E member : members) *this << member;
    }
    static constexpr TSet FromBits(std::uint32_t bits)
    {
        TSet set;
        set.FBits = bits;
        return set;
    }

    constexpr TSet& operator<<(E member)
    {
        FBits |= Bit(member);
        return *this;
    }
    constexpr TSet& operator>>(E member)
    {
        FBits &= ~Bit(member);
        return *this;
    }
    constexpr bool Contains(E member) const { return (FBits & Bit(member)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint32_t Bits() const { return FBits; }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    // Member values must lie in 0..31, as a wider shift is undefined.
    static constexpr std::uint32_t Bit(E member) { return std::uint32_t{1} << static_cast<unsigned>(member); }
    std::uint32_t FBits = 0;
};
