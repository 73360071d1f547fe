// The skin description read from its bytes into plain data before any
// drawing: the names of the background and font files, the LCD's colours and
// bounds, and one record per key. Names, file names and numbers are checked
// here; the shell finds and reads the files.
#pragma once

#include <string>
#include <vector>

#include "core/astring.h"
#include "core/filebytes.h"
#include "lcd/ButtonActions.h"

struct TSkinColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// A key of the skin: its rectangle of the background picture, its three
// actions (one per shift state), its keyboard key code and menu character,
// and the kind of its pressed look (0 shifted, 1 sunken, 2 glow). The one
// record of a key: the core's key table and the shell's key images hold it.
struct TSkinKey {
    std::string name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    TButtonAction actions[3] = {btnNone, btnNone, btnNone};
    int keyCode = 0;
    char character = '?';
    int kind = 0;
};

struct TSkinDesc {
    // The files as named in the skin's folder; "?" for one not named or
    // pointing outside the folder.
    std::string background;
    std::string normalFont;
    std::string smallFont;
    TSkinColor backColor;
    TSkinColor fontColor;
    int left = 10;
    int top = 10;
    int width = 100;
    int height = 100;
    int upRow = 10;
    int downRow = 10;
    std::vector<TSkinKey> keys;
    // What of the key sections did not read whole and why, for a box (the
    // skin still loads); empty: all did.
    std::string keyDamage;
    // The refusal of a font file named outside the skin's folder, told where
    // the LCD is made (its fonts cannot load); empty: none.
    std::string fontRefusal;
};

// The font files the description names, as the shell read them from the
// skin's folder (their names as the boxes show them).
struct TSkinFonts {
    TFileBytes normalFont;
    TFileBytes smallFont;
};

// What went wrong while loading a skin; the values are the process's exit
// codes (the shell's other exit codes are in app/TCalc.h).
enum TSkinResult {
    skinOk = 0,
    skinNoBitmap = 1,      // the background picture does not load
    skinNoButtons = 2,     // no section "Button 1"
    skinNoLcd = 3,         // the LCD cannot be created (fonts, bounds)
    skinNoBackground = 4,  // no background named
    skinNoIni = 5,         // the description missing or unreadable, or a refused skin name
};

// A skin name is one folder name: not empty, no path separator, drive, ".." or quote.
bool SkinNameValid(char const* name);
// Why SkinNameValid refuses a name, in words ("it holds the path separator
// \"); empty for a name it takes.
XString SkinNameFault(char const* name);
// The message of a refused name: "Skin name [..\Default] refused: it holds
// the path separator \; a skin is one folder in [C:\Calc\Skins]!".
XString SkinNameRefusal(char const* name, XString const& skinsFolder);
// The message of a skin name that holds a character the code page lacks
// (the name as the system would give it holds a look-alike instead):
// "Skin name refused: it holds the character U+03C0, which is not in the
// calculator's code page; a skin is one folder in [C:\Calc\Skins]!".
XString SkinNameOutsideRefusal(unsigned code, XString const& skinsFolder);
// A file named inside a skin stays inside its folder: relative, without "..".
bool SkinFileValid(char const* name);
// Why SkinFileValid refuses a name, in words ("it climbs out of the folder
// with \"..\""); empty for a name it takes.
XString SkinFileFault(char const* name);

// "r,g,b" with blanks before each number; missing numbers are 0; each channel
// keeps its low 8 bits.
TSkinColor ParseSkinColor(char const* text);
// The key code of a key text: "" 0, one character its signed code, all digits
// their value, otherwise the first character's signed code.
int ParseSkinKeyCode(char const* text);

// Reads the description from its file's bytes (file.name names it in the
// messages). On failure `message` holds the text to show and the result says
// why (skinNoIni for a file not read, larger than the INI reader's bound or
// saved as Unicode, each named so; skinNoBackground for a background not
// named, or named outside the skin's folder, which is said). A description without keys reads fine: the loader
// reports it after the LCD. Key sections that lack what a key needs, or that
// come after the first missing number, are told in desc.keyDamage.
TSkinResult ReadSkinDesc(TFileBytes const& file, TSkinDesc& desc, XString& message);
// Clips each key's rectangle to a picture of w x h pixels (an empty key keeps size 0).
void ClipSkinKeys(TSkinDesc& desc, int w, int h);
