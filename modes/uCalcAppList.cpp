// The scrolling list of the application screens.
#include "modes/uCalcAppList.h"

#include <algorithm>

#include "engine/atomlist.h"
#include "lcd/LcdGlyphs.h"
#include "lcd/TLCD.h"

// Shows a scrolling list inside the application frame. The highlight's position lives in cursor
// and offset, shared with TListHighlight: moveHighlight changes it through step, drawRows paints
// from it, and chosen copies the selected entry for the base class's select.
TCalcAppList::TCalcAppList(TCalcHost* owner, TAppFrame const& frame, int head, bool marks)
    : TCalcApp(owner, frame), rowsAbove(head), scrollMarks(marks)
{
}

void TCalcAppList::Activate()
{
    cursor = offset = 0;
    TCalcApp::Activate();
}

int TCalcAppList::listRows() const
{
    return lcd ? lcd->TextRows() - rowsAbove - rowsBelow() : 0;
}

bool TCalcAppList::moveHighlight(TButtonAction action)
{
    if (action == btnUp)
        moveUp();
    else if (action == btnDown)
        moveDown();
    return action == btnUp || action == btnDown;
}

int TCalcAppList::count() const
{
    atomlist const* list = entries();
    return list ? list->count() : 0;
}

bool TCalcAppList::chosen(atom& value) const
{
    if (!selectedExists())
        return false;
    value = *entries()->getAtom(selected());
    return true;
}

int TCalcAppList::moveRows() const
{
    return std::max(listRows(), 1);
}

void TCalcAppList::moveUp()
{
    step(-1, count(), moveRows());
}

void TCalcAppList::moveDown()
{
    step(1, count(), moveRows());
}

void TCalcAppList::drawRows()
{
    if (!lcd)
        return;
    // Rows count from the bottom: with 8 text rows, 1 above and 2 below, the list has 5 rows, from
    // row 6 down to row 2.
    int rows = listRows(), top = rowsBelow() + rows - 1;
    for (int k = 0; k < rows && offset + k < count(); ++k)
        lcd->printText(0, top - k, entryText(offset + k));
    int last = lcd->TextColumns() - 1;
    if (scrollMarks && last >= 0 && rows > 0) {
        if (offset > 0)
            lcd->printText(last, top, XString(char(glyphMoreAbove)));
        // Compares the last visible index with the last entry: 5 rows from offset 3 end at 7, so 9
        // entries still show the mark.
        if (offset + rows - 1 < count() - 1)
            lcd->printText(last, top - rows + 1, XString(char(glyphMoreBelow)));
    }
    lcd->invertRow(top - cursor);
}
