// The text lists: TStrings and TStringList.
#include "core/astrings.h"

// Keeps owned texts in one vector, growing it through Add or Insert. Indices from callers pass
// inside() before they reach items_, and an Insert outside the range becomes an Add. Clear also
// runs when Delete takes the last entry.
XString __empty__("");

void TStrings::Clear()
{
    // The swap frees the storage too; items_.clear() would keep the capacity.
    std::vector<XString>().swap(items_);
}

int TStrings::Count() const
{
    return static_cast<int>(items_.size());
}

void TStrings::Add(XString s)
{
    items_.push_back(s);
}

void TStrings::AddStrings(TStrings* other)
{
    if (!other)
        return;
    int n = other->Count();  // taken first: adding a list to itself doubles it
    // Add gets its own copy of the entry, so a self-add survives the vector moving its storage.
    for (int i = 0; i < n; ++i)
        Add(other->items_[static_cast<std::size_t>(i)]);
}

void TStrings::Insert(int index, XString s)
{
    // Count() itself is outside: with 3 entries, index 3 or -1 appends.
    if (inside(index))
        items_.insert(items_.begin() + index, s);
    else
        Add(s);
}

void TStrings::Delete(int index)
{
    if (!inside(index))
        return;
    items_.erase(items_.begin() + index);
    if (items_.empty())
        Clear();
}

void TStrings::Replace(int index, XString s)
{
    if (inside(index))
        items_[static_cast<std::size_t>(index)] = s;
}

XString TStrings::String(int index) const
{
    return inside(index) ? items_[static_cast<std::size_t>(index)] : XString("");
}

XString TStrings::operator[](int index) const
{
    return inside(index) ? items_[static_cast<std::size_t>(index)] : __empty__;
}

int TStrings::IndexOf(XString s) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)] == s)
            return i;
    return -1;
}

XString TStrings::Text() const
{
    XString r("");
    for (XString const& s : items_) {
        r += s;
        r += "\n";
    }
    return r;
}
