// The menu window and its item list.
#include "lcd/uCalcMnu.h"

#include <algorithm>

#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"

namespace {
// In pixels: rowGap is added to the small font's height to space the rows, and scrollBarRoom is
// what the highlight band gives up on the right while the bar shows.
enum { menuMargin = 20, captionPart = 7, rowGap = 2, scrollBarWidth = 5, scrollBarRoom = 5 };
}

// ---- TCalcMenuItems

TCalcMenuItem const* TCalcMenuItems::Item(int index) const
{
    // The index is checked while still signed, since a negative one cast first would become a huge
    // size_t. choose() relies on the null for an empty list.
    return index >= 0 && index < Count() ? &items[static_cast<size_t>(index)] : nullptr;
}

// ---- TCalcMenu

TCalcMenu::TCalcMenu(TCalcHost* owner, TCalcObject* parentObject)
    : TCalcWin(owner, parentObject), scrollBar(lcd)
{
    caption = "*** MENU ***";
    shadow = 2;
    buttons = wbOkCancel;
    invertCaption = true;
}

int TCalcMenu::pitch() const
{
    return (lcd ? lcd->smallFont->charHeight : 0) + rowGap;
}

void TCalcMenu::AddItem(XString text, int id)
{
    // The item is kept even without a display; only the sizing is skipped then.
    items.Add(text, id);
    if (!lcd)
        return;
    int avail = lcd->height - lcd->TRHeight - lcd->BRHeight;
    int captionHeight = caption.Length() > 0 ? lcd->smallFont->charHeight + captionPart : 0;
    avail -= captionHeight;
    int p = pitch(), count = items.Count();
    // All items show only if they take strictly less than avail. With avail 60 and a pitch of 8,
    // seven items take 56 and all show; an eighth makes 64, so rows becomes 60 / 8 - 1 = 6.
    if (count * p < avail)
        rows = count;
    else
        rows = std::max(avail / p - 1, 0);
    SetBounds(0, 0, lcd->width - menuMargin, captionHeight + rows * p);
}

// A jump shows the item on the first row, or the list's end.
void TCalcMenu::scrollTo(int index)
{
    // A later item reaches the top row only as far as the last full page allows: with 10 items and
    // 4 rows, index 8 gives offset 6, which shows items 6 to 9.
    list.showFrom(index <= list.offset ? index : std::min(index, items.Count() - rows));
    list.clamp(items.Count(), rows);
}

void TCalcMenu::SetDefault(int i)
{
    int count = items.Count();
    // The combo box preselects before it adds its items: keep i for them.
    int const selected = count > 0 ? std::max(0, std::min(i, count - 1)) : std::max(i, 0);
    list.highlight(selected);
    if (selected > list.offset)
        list.showFrom(std::max(0, std::min(selected, count - rows)));
}

// Unlike SetDefault, this does not keep an index for items yet to come: on an empty list the
// highlight goes to 0.
void TCalcMenu::SetPosition(int i)
{
    int count = items.Count();
    list.highlight(count > 0 ? std::max(0, std::min(i, count - 1)) : 0);
    scrollTo(list.highlighted());
}

void TCalcMenu::SetBounds(int left, int topY, int width, int height)
{
    TCalcWin::SetBounds(left, topY, width, height);
}

void TCalcMenu::Activate()
{
    TCalcWin::Activate();
}

int TCalcMenu::ShowModal()
{
    return TCalcWin::ShowModal();
}

void TCalcMenu::Refresh()
{
    // Drawing the window fills its interior, so the items must come after it, and the child last
    // to lie on top.
    drawWindow();
    drawItems();
    refreshChild();
}

void TCalcMenu::drawItems()
{
    if (!lcd)
        return;
    int sch = lcd->smallFont->charHeight, scw = lcd->smallFont->charWidth, p = pitch();
    int count = items.Count();
    scrollBar.SetBounds(x + w - scrollBarWidth - 2, y + sch + 6, scrollBarWidth, rows * p - 1);
    // The range runs over item indices, so the highlighted index serves directly as the position;
    // the thumb follows the highlight, not the top row.
    scrollBar.SetLayout(0, count - 1, rows);
    scrollBar.SetStyle(sbThumb);
    int const selected = list.highlighted(), top = list.offset;
    scrollBar.SetPosition(selected);
    int margin = 0;
    // Items end one free column before the outline of the frame or of the scroll bar.
    int textEnd = x + w - 2;
    if (scrollBar.Visible()) {
        scrollBar.Draw();
        margin = scrollBarRoom;
        textEnd = scrollBar.left - 2;
    }
    // Counts whole cells from x + 3 to textEnd, both included: with x 0, w 100 and no bar, 98 - 3
    // + 1 = 96 pixels hold 16 characters of width 6.
    int fit = scw > 0 ? (textEnd - (x + 3) + 1) / scw : 0;
    for (int k = 0; k < rows && top + k < count; ++k)
        lcd->drawText(x + 3, y + sch + 7 + k * p, items.Item(top + k)->text.SubString(1, std::max(fit, 0)),
                      lcd->smallFont.get());
    if (selected < top || selected >= top + rows || selected >= count)
        return;
    // Inverting flips what is already drawn, so the band must come after the text.
    TRect band = {x + 2, y + sch + 6 + (selected - top) * p, x + w - margin - 4, 0};
    band.bottom = band.top + sch;
    lcd->invertRect(band);
}

void TCalcMenu::choose()
{
    // No item selected (an empty menu): a cancel, not a read outside the list.
    TCalcMenuItem const* item = items.Item(list.highlighted());
    result = item ? item->id : 0;
    RestoreFunc();
    Close();
}

// Up and down go round from one end to the other.
void TCalcMenu::move(int by)
{
    int count = items.Count();
    if (count == 0)
        return;
    list.step(by, count, rows, true);
    list.clamp(count, rows);
}

// The search starts at the first item each time, so repeating a key stays on the same match.
bool TCalcMenu::jumpTo(TButtonAction incoming)
{
    char c = calc ? calc->GetButtonChar(incoming) : 0;
    if (c == 0)
        return false;
    XString first(c);
    for (int j = 0; j < items.Count(); ++j)
        if (items.Item(j)->text.Pos(first, 1) == 1) {
            list.highlight(j);
            scrollTo(j);
            return true;
        }
    return false;
}

void TCalcMenu::ExecAction(TAction& a)
{
    if (child || (calc && calc->Terminated())) {
        TCalcObject::ExecAction(a);
        return;
    }
    if (a == btnNone)
        return;
    TButtonAction const incoming = a;
    // An F key becomes its assigned action. Without one it becomes btnNone and reaches the default
    // case, where jumpTo() still gets the original key.
    TButtonAction const key = a >= btnF1 && a <= btnF6 ? GetFunc(a) : incoming;
    switch (key) {
    case btnCancel:
        result = 0;
        RestoreFunc();
        Close();
        break;
    case btnEnter:
    case btnOk: choose(); break;
    case btnDown: move(1); break;
    case btnUp: move(-1); break;
    // Consumed without an answer: the menu stays open.
    case btnClose: break;
    default:
        // A key (an F key without action too) whose character starts no item.
        if (!jumpTo(incoming)) {
            refuseKey(a);
            return;
        }
        break;
    }
    a = btnNone;
}
