// The history list: adding, deleting and clearing items, and its rows.
#include "modes/THistory.h"

#include <algorithm>

THistoryItem::THistoryItem(XString e, atom v, XString t) : expression(e), value(v), text(t)
{
}

void THistoryList::clear()
{
    items.clear();
}

void THistoryList::addItem(THistoryItem* newItem)
{
    insertItem(count(), newItem);
}

void THistoryList::insertItem(int index, THistoryItem* newItem)
{
    if (!newItem)
        return;
    // An index past the end is clamped to count() and so appends; a negative one puts the item at
    // the front.
    items.emplace(items.begin() + std::clamp(index, 0, count()), newItem);
}

void THistoryList::delItem(int index)
{
    if (index >= 0 && index < count())
        items.erase(items.begin() + index);
}

THistoryItem* THistoryList::item(int index) const
{
    return index >= 0 && index < count() ? items[size_t(index)].get() : nullptr;
}

XString const& THistoryList::rowText(int row) const
{
    // Static, so the reference returned for a missing row stays valid after the call.
    static XString const none;
    THistoryItem const* at = item(row / 2);
    // Row -1 divides to 0 and would find the first item, so the sign needs its own test; row 5 is
    // the expression of item 2.
    if (!at || row < 0)
        return none;
    return row % 2 == 0 ? at->text : at->expression;
}
