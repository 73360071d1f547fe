// A first-in first-out list of actions (TCalcCore::SendAction fills it).
//
// Not called by the program: the queue is neither filled nor read
// (TCalcCore::SendAction, its one writer, is not called).
#pragma once

#include <deque>

#include "lcd/ButtonActions.h"

class TCalcActionQueue {
public:
    void AddToQueue(TButtonAction action) { items.push_back(action); }
    // The oldest action; btnNone when the queue is empty.
    TButtonAction GetFromQueue()
    {
        if (items.empty())
            return btnNone;
        TButtonAction a = items.front();
        items.pop_front();
        return a;
    }
    bool IsEmpty() const { return items.empty(); }
    void Clear() { items.clear(); }
    int Count() const { return static_cast<int>(items.size()); }

private:
    std::deque<TButtonAction> items;
};
