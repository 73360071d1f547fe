// What the four application screens share: the glyphs of their frame, the
// title row, the select key's label, the "opened from RPN" test, a list
// cursor that scrolls, and texts formatted into buffers of measured size.
#pragma once

#include "core/astring.h"
#include "lcd/ButtonActions.h"

class TCalcObject;
class TLCDDisplay;

// LCD glyphs with a fixed role.
enum TAppGlyph {
    glyphArrow = 16,      // before the select key's label
    glyphMoreBelow = 18,  // last column of the bottom list row
    glyphMoreAbove = 19,  // last column of the top list row
    glyphTitleFill = 31,  // filler of a title row
};

// The parent name of a screen opened from the RPN mode.
extern char const* const rpnParentName;  // "CALCRPN"

// printf into a text as long as the result needs.
XString FormatText(char const* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// A number for the saved state: the fixed-point text of DoubleToStr(x, -1)
// when it reads back as x, else the shortest exponent form that does.
XString StateDoubleText(double x);

// Fills the top text row with the title filler and centres the title on it.
void DrawAppTitle(TLCDDisplay* lcd, char const* title);

// The select key's label for a parent name: arrow + "STCK" from the RPN mode,
// arrow + "EXPR" from the algebraic mode, otherwise the current label.
XString SelectCaption(XString parentName, XString current);

// A function key of an application: label and action.
struct TAppKey {
    char const* label;
    TButtonAction action;
};

// What every application's Activate ends with: the select key's label from
// the parent name, keys F1 to F5 from the table, F6 the select key with its
// action, and the application object's menus shut.
void ActivateApp(TCalcObject& screen, XString& selectCaption, TAppKey const (&keys)[5], TButtonAction select);

// The base's part of an application's ExecAction: the open child gets the
// action first, then F1 to F6 become their key's action. False when nothing
// is left for the screen itself.
bool TakeAppAction(TCalcObject& screen, TButtonAction& action);

// True when the screen's parent name is exactly that of the RPN mode.
bool OpenedFromRPN(TCalcObject const& screen);

// Moving the highlight of a scrolling list: `cursor` is the highlighted list
// row (0 = the top list row), `offset` the index of the entry on the top row.
void ListUp(int& cursor, int& offset);
// One entry down while one follows the highlighted one; scrolls once the
// highlight is on the last of `rows` list rows.
void ListDown(int& cursor, int& offset, int count, int rows);

// Draws the glyphs that tell of entries above and below the list rows `top`
// down to `bottom` (the last column), `offset` being the top row's entry.
void DrawScrollMarks(TLCDDisplay* lcd, int offset, int count, int top, int bottom);
