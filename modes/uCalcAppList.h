// An application screen whose rows below a head are a scrolling list with
// one highlighted entry: the constants, the variables and the unit results.
#pragma once

#include "lcd/TListHighlight.h"
#include "modes/uCalcApp.h"

class atomlist;

class TCalcAppList : public TCalcApp, protected TListHighlight {
public:
    // `headRows`: the text rows above the list, the title's included;
    // `marks`: the glyphs that tell of entries above and below are drawn.
    TCalcAppList(TCalcHost* calc, TAppFrame const& frame, int headRows, bool marks);

    // Every opening starts on the first entry.
    void Activate() override;

    using TListHighlight::cursor;  // highlighted list row, 0 = the top list row
    using TListHighlight::offset;  // index of the entry on the top list row

protected:
    // The list rows from the top one down, the highlighted one inverted.
    void drawRows() override;
    // The values listed, one an entry; none by default.
    virtual atomlist const* entries() const { return nullptr; }
    // The entries' count and a copy of the selected one, name included.
    virtual int count() const;
    bool chosen(atom& value) const override;
    // The text of the entry at `index` on its row.
    virtual XString entryText(int index) const = 0;
    // The text rows below the list; none by default.
    virtual int rowsBelow() const { return 0; }
    int listRows() const;
    int selected() const { return highlighted(); }
    bool selectedExists() const { return selected() < count(); }
    // UP and DOWN move the highlight; false for any other action.
    bool moveHighlight(TButtonAction action);
    // One entry up, scrolling back once the highlight is on the top row.
    void moveUp();

private:
    // One entry down while one follows, scrolling on from the bottom row.
    void moveDown();
    // The rows the highlight moves on: with no list row shown, as on one.
    int moveRows() const;

    int rowsAbove;
    bool scrollMarks;
};
