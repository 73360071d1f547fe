// TStrings: ordered list of owned texts with 0-based indices. Every operation
// is total: an index outside the list is ignored or read as empty text.
#pragma once

#include <vector>

#include "core/astring.h"

class TStrings {
public:
    TStrings() = default;
    ~TStrings() { Clear(); }
    TStrings(TStrings const&) = delete;
    TStrings& operator=(TStrings const&) = delete;

    void Clear();
    int Count() const;
    void Add(XString s);
    void AddStrings(TStrings* other);
    void Insert(int index, XString s);
    // Takes out the entry at index; the program does not call it.
    void Delete(int index);
    void Replace(int index, XString s);
    XString String(int index) const;
    XString operator[](int index) const;
    int IndexOf(XString s) const;
    XString Text() const;

private:
    bool inside(int index) const { return index >= 0 && index < Count(); }
    std::vector<XString> items_;
};

class TStringList : public TStrings {
};

// The allocated empty text that reading outside a list gives.
extern XString __empty__;
