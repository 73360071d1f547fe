// The LCD font's glyphs that are no characters: the marks the header shows
// for the shift states.
#pragma once

// The header's marks of the first and second shift (two glyphs each).
char const shiftFirstGlyphs[] = {14, 15, 0};
char const shiftSecondGlyphs[] = {12, 13, 0};
