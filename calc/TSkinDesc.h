// The skin description ("Skin.csk") read into plain data before any drawing:
// the background and font files, the LCD's colours and bounds, and one record
// per key. Names, file names and numbers are checked here.
#pragma once

#include <string>
#include <vector>

#include "core/astring.h"
#include "lcd/ButtonActions.h"

class TIniConfig;

struct TSkinColor {
    int red = 0;
    int green = 0;
    int blue = 0;
};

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
    std::string background;  // joined to the skin folder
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
};

// What went wrong while reading a skin; the values are the process's exit codes.
enum TSkinResult {
    skinOk = 0,
    skinNoBitmap = 1,      // the background picture does not load
    skinNoButtons = 2,     // no section "Button 1"
    skinNoLcd = 3,         // the LCD cannot be created
    skinNoBackground = 4,  // no background named
    skinNoIni = 5,         // "Skin.csk" missing or unreadable, or a refused skin name
};

// A skin name is one folder name: not empty, no path separator, drive, ".." or quote.
bool SkinNameValid(char const* name);
// Why SkinNameValid refuses a name, in words ("it holds the path separator
// \"); empty for a name it takes.
XString SkinNameFault(char const* name);
// The message of a refused name: "Skin name [..\Default] refused: it holds
// the path separator \; a skin is one folder in [C:\Calc\Skins]!".
XString SkinNameRefusal(char const* name, XString const& skinsFolder);
// A file named inside a skin stays inside its folder: relative, without "..".
bool SkinFileValid(char const* name);

// "r,g,b" with blanks before each number; missing numbers are 0; each channel
// keeps its low 8 bits.
TSkinColor ParseSkinColor(char const* text);
// The key code of a key text: "" 0, one character its signed code, all digits
// their value, otherwise the first character's signed code.
int ParseSkinKeyCode(char const* text);

// Reads the description of the skin folder. On failure `message` holds the
// text to show and the result says why (skinNoIni, skinNoBackground; a file
// saved as Unicode is named so). A description without keys reads fine: the
// loader reports it after the LCD. Key sections that lack what a key needs,
// or that come after the first missing number, are told in desc.keyDamage.
TSkinResult ReadSkinDesc(XString const& folder, TSkinDesc& desc, XString& message);
TSkinResult ReadSkinDesc(TIniConfig& ini, XString const& folder, TSkinDesc& desc, XString& message);
// Clips each key's rectangle to a picture of w x h pixels (an empty key keeps size 0).
void ClipSkinKeys(TSkinDesc& desc, int w, int h);
