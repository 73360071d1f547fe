// The LCD font's glyphs that are no characters: the marks the header shows
// for the shift states, and the glyphs the screens draw with a fixed role.
#pragma once

// The header's marks of the first and second shift (two glyphs each).
char const shiftFirstGlyphs[] = {14, 15, 0};
char const shiftSecondGlyphs[] = {12, 13, 0};

// Glyphs with a fixed role, by their number in the font.
enum TLcdGlyph {
    glyphArrow = 16,      // before the label of a key that opens a selection
    glyphMoreBelow = 18,  // last column of the bottom list row
    glyphMoreAbove = 19,  // last column of the top list row, behind the top level's number
    glyphUnchecked = 26,  // a check box's marks
    glyphChecked = 27,
    glyphTitleFill = 31,  // filler of a title row
    glyphCut = 127,       // at an edge where a text is cut
};
