#pragma once
// Lists of strings: TStrings is the interface, TStringList keeps its lines itself, and a memo's
// lines are its text (see TMemo).

#include <vector>

#include "platform/core/Component.h"

class TStrings : public TPersistent {
    DECLARE_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    // Raises EInvalidOperation for an index outside 0..Count()-1.
    virtual AnsiString Get(int index) const = 0;
    // Inserts before the line at index; index Count() appends.
    virtual void Insert(int index, const AnsiString& line) = 0;
    virtual void Clear() = 0;

    AnsiString operator[](int index) const { return Get(index); }
    // Appends one line after the last and returns its index.
    virtual int Add(const AnsiString& line);
    void Assign(const std::vector<AnsiString>& lines);
    std::vector<AnsiString> ToVector() const;

protected:
    void CheckIndex(int index, int limit) const;
};

class TStringList : public TStrings {
    DECLARE_CLASS(TStringList, TStrings)
public:
    int Count() const override { return int(FLines.size()); }
    AnsiString Get(int index) const override;
    void Insert(int index, const AnsiString& line) override;
    void Clear() override { FLines.clear(); }

private:
    std::vector<AnsiString> FLines;
};
