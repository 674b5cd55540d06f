/*
 * Builds the shared list operations on the virtual Count, Get, Insert and Clear, so that a
 * subclass supplies just the storage.
 */
#include "platform/core/Strings.h"

#include <string>

#include "platform/core/Exceptions.h"

DEFINE_CLASS(TStrings)
DEFINE_CLASS(TStringList)

int TStrings::Add(const AnsiString& line)
{
    // Taken before the insertion, when the count equals the new line's index.
    int index = Count();
    Insert(index, line);
    return index;
}

void TStrings::Assign(const std::vector<AnsiString>& lines)
{
    Clear();
    for (const AnsiString& line : lines) Add(line);
}

std::vector<AnsiString> TStrings::ToVector() const
{
    std::vector<AnsiString> lines;
    for (int i = 0; i < Count(); ++i) lines.push_back(Get(i));
    return lines;
}

// The limit is inclusive: Get passes Count() - 1, so an empty list refuses even 0, while Insert
// passes Count() to allow appending.
void TStrings::CheckIndex(int index, int limit) const
{
    if (index < 0 || index > limit)
        throw EInvalidOperation("line index " + AnsiString(std::to_string(index)) + " is out of bounds (" +
                                AnsiString(std::to_string(Count())) + " lines)");
}

AnsiString TStringList::Get(int index) const
{
    CheckIndex(index, Count() - 1);
    return FLines[std::size_t(index)];
}

void TStringList::Insert(int index, const AnsiString& line)
{
    CheckIndex(index, Count());
    FLines.insert(FLines.begin() + index, line);
}
