// The history list: adding, deleting and clearing items.
#include "modes/THistory.h"

THistoryItem::THistoryItem(XString e, atom v) : expression(e), value(v)
{
}

THistoryList::~THistoryList()
{
    clear();
}

void THistoryList::clear()
{
    for (int i = 0; i < itemcount; ++i)
        delete items[i];
    delete[] items;
    items = nullptr;
    itemcount = 0;
}

void THistoryList::addItem(THistoryItem* newItem)
{
    if (!newItem)
        return;
    THistoryItem** grown = new THistoryItem*[itemcount + 1];
    for (int i = 0; i < itemcount; ++i)
        grown[i] = items[i];
    grown[itemcount] = newItem;
    delete[] items;
    items = grown;
    ++itemcount;
}

void THistoryList::delItem(int index)
{
    if (index < 0 || index >= itemcount)
        return;
    if (itemcount == 1) {
        clear();
        return;
    }
    THistoryItem** shrunk = new THistoryItem*[itemcount - 1];
    for (int i = 0, k = 0; i < itemcount; ++i)
        if (i != index)
            shrunk[k++] = items[i];
    delete items[index];
    delete[] items;
    items = shrunk;
    --itemcount;
}

THistoryItem* THistoryList::item(int index) const
{
    return index >= 0 && index < itemcount ? items[index] : nullptr;
}
