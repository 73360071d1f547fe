// TCalcMenu: a framed LCD window listing text items; the up and down keys move
// the highlighted item, a key jumps to the first item starting with its menu
// character, OK or ENTER returns the chosen item's id and CANCL returns 0; any
// other key sounds the refused-key tone and goes no further.
// TCalcMenuItems is its list of TCalcMenuItem records.
//
// Use: make one with the active screen (or the open window) as parent,
// configure, run, read:
//     TCalcMenu menu(calc, parent);
//     menu.SetCaption("*** ANGLE ***");
//     menu.AddItem("RAD", btnRad);
//     menu.AddItem("DEG", btnDeg);
//     menu.SetDefault(current);           // after the last AddItem
//     int id = RunWindow(menu, this);     // 0: cancelled (or no item); this active again
//     int last = menu.Selected();         // still readable after the run
// Ids should be non-zero: 0 cannot be told from a cancel.
#pragma once

#include <vector>

#include "lcd/TListHighlight.h"
#include "lcd/uCalcWin.h"

struct TCalcMenuItem {
    XString text;
    int id = 0;

    TCalcMenuItem(XString t, int i) : text(t), id(i) {}
};

class TCalcMenuItems {
public:
    void Add(XString text, int id) { items.emplace_back(text, id); }
    // The item at index, or null outside 0 .. Count() - 1; valid until the next Add.
    TCalcMenuItem const* Item(int index) const;
    int Count() const { return static_cast<int>(items.size()); }

private:
    std::vector<TCalcMenuItem> items;
};

class TCalcMenu : public TCalcWin {
public:
    TCalcMenu(TCalcHost* calc, TCalcObject* parent);

    // Appends an item and resizes the window to the rows that fit.
    void AddItem(XString text, int id);
    // Preselects item i (clamped to the list), scrolling it into view.
    virtual void SetDefault(int i);
    // Selects item i (clamped to the list) and scrolls to it; the program does not call it.
    void SetPosition(int i);
    void SetBounds(int x, int y, int w, int h) override;
    void Activate() override;
    void Refresh() override;
    void ExecAction(TAction& action) override;
    int ShowModal() override;

    int Selected() const { return list.highlighted(); }
    int TopItem() const { return list.offset; }
    int Rows() const { return rows; }
    int Count() const { return items.Count(); }
    TCalcMenuItems const* Items() const { return &items; }
    TCalcScrollBar const* ScrollBar() const { return &scrollBar; }

private:
    void choose();
    void move(int by);
    bool jumpTo(TButtonAction incoming);
    void scrollTo(int index);
    void drawItems();
    int pitch() const;

    TListHighlight list;
    int rows = 0;
    TCalcMenuItems items;
    TCalcScrollBar scrollBar;
};
