// THistoryList: the algebraic screen's evaluations, each an expression with
// its result, in list order (the screen keeps the newest first).
#pragma once

#include <memory>
#include <vector>

#include "core/astring.h"
#include "engine/atom.h"

class THistoryItem {
public:
    THistoryItem() = default;
    THistoryItem(XString expression, atom value, XString text);

    XString expression;
    // The result computed; empty where only its text is known (read from the
    // state file).
    atom value;
    // The result as the history shows it.
    XString text;
};

class THistoryList {
public:
    void clear();
    // Appends a heap item and takes it over; a null item is ignored.
    void addItem(THistoryItem* item);
    // Puts a heap item at index (kept within 0 .. count()) and takes it
    // over; a null item is ignored.
    void insertItem(int index, THistoryItem* item);
    // Deletes the item at index; any index outside the list does nothing.
    void delItem(int index);
    // The item at index, null outside 0 .. count - 1.
    THistoryItem* item(int index) const;
    THistoryItem* operator[](int index) const { return item(index); }
    int count() const { return int(items.size()); }

    // The list as rows, two an item: its result text, then its expression.
    int rowCount() const { return 2 * count(); }
    // The text of a row; empty outside 0 .. rowCount() - 1. Valid until the
    // list changes.
    XString const& rowText(int row) const;

private:
    std::vector<std::unique_ptr<THistoryItem>> items;
};
