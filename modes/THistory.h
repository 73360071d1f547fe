// THistoryList: expressions paired with their values, in insertion order.
//
// Not called by the program: both classes; nothing creates them (the algebraic
// screen keeps its history in a string list).
#pragma once

#include "core/astring.h"
#include "engine/atom.h"

class THistoryItem {
public:
    THistoryItem() = default;
    THistoryItem(XString expression, atom value);

    XString expression;
    atom value;
};

class THistoryList {
public:
    THistoryList() = default;
    ~THistoryList();
    THistoryList(THistoryList const&) = delete;
    THistoryList& operator=(THistoryList const&) = delete;

    void clear();
    // Appends a heap item and takes it over; a null item is ignored.
    void addItem(THistoryItem* item);
    // Deletes the item at index; any index outside the list does nothing.
    void delItem(int index);
    // The item at index, null outside 0 .. count - 1.
    THistoryItem* item(int index) const;
    THistoryItem* operator[](int index) const { return item(index); }
    int count() const { return itemcount; }

private:
    THistoryItem** items = nullptr;
    int itemcount = 0;
};
