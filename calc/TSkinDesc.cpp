// Reading the skin description's bytes into a TSkinDesc: sections Main,
// Display and "Button 1", "Button 2", ... until the first number that is missing.
#include "calc/TSkinDesc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "core/filebytes.h"
#include "core/iniconf.h"

namespace {

// Given to the INI reader as the default for a missing value, so a value written as a lone
// question mark in the file counts as missing too.
char const* const noValue = "?";

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// True when a path component of `name` is "..".
bool hasParentStep(char const* name)
{
    // part marks where the current component starts. Only a component of exactly two dots counts:
    // "a\..\b" is caught, "..x" and "a..b" are not.
    char const* part = name;
    for (char const* p = name;; ++p) {
        if (*p == '\0' || isSeparator(*p)) {
            if (p - part == 2 && part[0] == '.' && part[1] == '.')
                return true;
            // The end of the string is tested after the component, so that a name ending in ".."
            // is still caught.
            if (*p == '\0')
                return false;
            part = p + 1;
        }
    }
}

std::string text(XString const& s)
{
    return s.chars();
}

// A file value as named in the folder; "?" when absent or pointing outside
// (then `outside` holds the name as written).
std::string fileValue(TIniConfig& ini, char const* section, char const* key, std::string& outside)
{
    std::string v = text(ini.readString(section, key, noValue));
    // Only a value that is present, not empty and refused by SkinFileValid goes into outside.
    // "..\x.bmp" is stored there and the function returns "?"; an empty value also returns "?" but
    // leaves outside empty, so it is treated as not named.
    outside = v != noValue && !v.empty() && !SkinFileValid(v.c_str()) ? v : "";
    return v == noValue || !SkinFileValid(v.c_str()) ? noValue : v;
}

// The skin's folder: the description's path without its file name.
std::string folderOf(XString const& description)
{
    std::string const path = description.chars();
    // Either separator may come last, so both are searched for. A bare file name has no folder
    // part and gives an empty string.
    std::size_t const cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// "Background [..\x.bmp] refused: it climbs out of the folder with \"..\";
// the picture must be in the skin's folder [C:\Calc\Skins\Mine]!"
std::string outsideRefusal(char const* key, std::string const& name, char const* what, XString const& description)
{
    return std::string(key) + " [" + name + "] refused: " + SkinFileFault(name.c_str()).chars() + "; " + what +
           " must be in the skin's folder [" + folderOf(description) + "]!";
}

// No field is required at this point: a missing number becomes 0 and a missing name becomes the
// section's name. keyDamage reports the missing essentials afterwards, so an incomplete key still
// keeps its place in the list.
TSkinKey readKey(TIniConfig& ini, XString const& section)
{
    static char const* const actionKeys[3] = {"Action1", "Action2", "Action3"};
    TSkinKey k;
    k.name = text(ini.readString(section, "Name", section));
    k.left = ini.readInteger(section, "Left", 0);
    k.top = ini.readInteger(section, "Top", 0);
    k.width = ini.readInteger(section, "Width", 0);
    k.height = ini.readInteger(section, "Height", 0);
    for (int i = 0; i < 3; ++i)
        k.actions[i] = FindButtonAction(text(ini.readString(section, actionKeys[i], noValue)).c_str());
    k.keyCode = ParseSkinKeyCode(text(ini.readString(section, "Key", "0")).c_str());
    std::string c = text(ini.readString(section, "Char", noValue));
    // Only the first character of the value counts. An empty value gives the same '?' as a missing
    // one, which also avoids reading c[0] of an empty string.
    k.character = c.empty() ? '?' : c[0];
    k.kind = ini.readInteger(section, "Kind", 0);
    return k;
}

// The Unicode form the first bytes of a file show, null for none: a
// byte-order mark, or the NUL of a first character in two bytes.
char const* unicodeForm(char const* b, std::size_t n)
{
    // The bytes are made unsigned because a plain char may be signed, and 0xFF would then never
    // match. A byte the file is too short to have is taken as 1, which matches no mark, so an
    // empty file gives null.
    unsigned char const b0 = n > 0 ? static_cast<unsigned char>(b[0]) : 1;
    unsigned char const b1 = n > 1 ? static_cast<unsigned char>(b[1]) : 1;
    unsigned char const b2 = n > 2 ? static_cast<unsigned char>(b[2]) : 1;
    // A description opens with plain ASCII such as "[", which in two-byte form is 5B 00 or 00 5B.
    // The zero byte therefore shows UTF-16 even without a byte-order mark.
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || b0 == 0 || b1 == 0)
        return "Unicode (UTF-16)";
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF)
        return "Unicode (UTF-8)";
    return nullptr;
}

// What a key needs to work.
char const* const keyNeeds[] = {"Left", "Top", "Width", "Height", "Action1"};

// The number of a section "Button n" (n from 1, no leading zero); 0 for any other.
int keyNumber(std::string const& name)
{
    // At most nine digits are let through, so the largest number is 999999999, which fits an int,
    // and std::stoi cannot throw for range.
    std::string const prefix = "Button ";
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9)
        return 0;
    std::string const digits = name.substr(prefix.size());
    // "Button 0" and "Button 01" both give 0. The reader looks sections up as "Button " plus the
    // plain number, so a padded form is not counted as a key.
    if (digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

// The key sections read (1 to read) that lack what a key needs, and those
// past the first missing number, in words; empty when there are none.
std::string keyDamage(TIniConfig& ini, int read)
{
    std::vector<std::string> const sections = ini.sectionNames();
    std::string text;
    // The keys read are exactly sections 1 to read, since readDesc stops at the first gap. Each
    // can be named again from its number alone.
    for (int n = 1; n <= read; ++n) {
        std::string const section = "Button " + std::to_string(n);
        std::string lacks;
        // Presence is tested, not the value, so "Left=0" is complete while an absent Left is
        // reported.
        for (char const* key : keyNeeds)
            if (!ini.valueExists(section.c_str(), key))
                lacks += (lacks.empty() ? "" : ", ") + std::string(key);
        if (lacks.empty())
            continue;
        text += (text.empty() ? "" : "; ") + ("[" + section + "] lacks " + lacks);
        if (!sections.empty() && sections.back() == section)
            text += " (the file ends in it: it is cut short)";
    }
    int past = 0, first = 0, last = 0;
    for (std::string const& s : sections) {
        int const n = keyNumber(s);
        // Sections that are not keys give 0 and drop out here together with the keys already read.
        // Number read + 1 is the gap itself.
        if (n <= read + 1)
            continue;
        ++past;
        // The sections may stand in any order in the file, so the smallest and largest numbers are
        // tracked; 0 in first means none was found yet.
        first = first == 0 || n < first ? n : first;
        last = n > last ? n : last;
    }
    if (past == 0)
        return text;
    // With buttons 1, 2, 4 and 6, read is 2, and the text says that 2 key sections from [Button 4]
    // to [Button 6] were left out because there is no [Button 3].
    std::string const which = past == 1 ? "[Button " + std::to_string(first) + "] was"
                                        : std::to_string(past) + " key sections from [Button " + std::to_string(first) +
                                              "] to [Button " + std::to_string(last) + "] were";
    return text + (text.empty() ? "" : "; ") + which + " left out: there is no [Button " + std::to_string(read + 1) + "]";
}

// The description of the configuration.
// The three files the description names; false, the message set, for a
// background not named or named outside the folder. A font named outside it
// is told in desc.fontRefusal.
bool readFiles(TIniConfig& ini, TSkinDesc& desc, XString const& description, XString& message)
{
    std::string outside, normalOutside, smallOutside;
    desc.background = fileValue(ini, "Main", "Background", outside);
    desc.normalFont = fileValue(ini, "Display", "NormalFont", normalOutside);
    desc.smallFont = fileValue(ini, "Display", "SmallFont", smallOutside);
    // Only one font refusal is kept, the normal font's before the small one's. A refused font does
    // not stop the reading; its name is simply "?".
    if (!normalOutside.empty())
        desc.fontRefusal = outsideRefusal("NormalFont", normalOutside, "the font", description);
    else if (!smallOutside.empty())
        desc.fontRefusal = outsideRefusal("SmallFont", smallOutside, "the font", description);
    if (desc.background != noValue)
        return true;
    // The text of a background not named stays as it always was.
    message = outside.empty() ? std::string("Error reading Background!").c_str()
                              : outsideRefusal("Background", outside, "the picture", description).c_str();
    return false;
}

TSkinResult readDesc(TIniConfig& ini, TSkinDesc& desc, XString const& description, XString& message)
{
    // Everything is reset first, so a description used for an earlier skin leaves no keys or
    // refusals behind.
    desc = TSkinDesc();
    if (!readFiles(ini, desc, description, message))
        return skinNoBackground;
    desc.backColor = ParseSkinColor(ini.readString("Display", "BackColor", "200,200,200").c_str());
    desc.fontColor = ParseSkinColor(ini.readString("Display", "FontColor", "0,0,0").c_str());
    desc.left = ini.readInteger("Display", "Left", 10);
    desc.top = ini.readInteger("Display", "Top", 10);
    desc.width = ini.readInteger("Display", "Width", 100);
    desc.height = ini.readInteger("Display", "Height", 100);
    desc.upRow = ini.readInteger("Display", "UpRowSize", 10);
    desc.downRow = ini.readInteger("Display", "DownRowSize", 10);
    // Keys are numbered from 1 without gaps, so key n ends up at index n - 1 of desc.keys.
    for (int n = 1;; ++n) {
        XString section = XString("Button ") + IntToStr(n);
        if (!ini.sectionExists(section))
            break;
        desc.keys.push_back(readKey(ini, section));
    }
    // Has to follow the loop: the number of keys read tells where the gap is.
    desc.keyDamage = keyDamage(ini, static_cast<int>(desc.keys.size()));
    return skinOk;
}

}  // namespace

// A skin name is a single folder name, so separators and a drive's colon are refused outright,
// unlike in SkinFileValid, where subfolders are allowed.
bool SkinNameValid(char const* name)
{
    if (!name || !*name)
        return false;
    for (char const* p = name; *p; ++p)
        if (isSeparator(*p) || *p == ':' || *p == '"' || *p == '\'')
            return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// Repeats the tests of SkinNameValid to find the reason, so a rule added there needs its words
// here; without them the general sentence at the end is given.
XString SkinNameFault(char const* name)
{
    if (SkinNameValid(name))
        return XString();
    if (!name || !*name)
        return "it is empty";
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return XString("it is \"") + name + "\", no folder's own name";
    // The first offending character from the left decides the reason: "a:b/c" is refused for its
    // colon.
    for (char const* p = name; *p; ++p) {
        if (isSeparator(*p))
            return XString("it holds the path separator ") + XString(*p);
        if (*p == ':')
            return "it holds a drive's colon";
        if (*p == '"' || *p == '\'')
            return XString("it holds the quote ") + XString(*p);
    }
    return "it is no folder's name";
}

XString SkinNameRefusal(char const* name, XString const& skinsFolder)
{
    // A null name is shown as empty brackets, and SkinNameFault then says that it is empty.
    return XString("Skin name [") + (name ? name : "") + "] refused: " + SkinNameFault(name) +
           "; a skin is one folder in [" + skinsFolder + "]!";
}

XString SkinNameOutsideRefusal(unsigned code, XString const& skinsFolder)
{
    return XString("Skin name refused: it holds the character ") + codepage::codeName(code).c_str() +
           ", which is not in the calculator's code page; a skin is one folder in [" + skinsFolder + "]!";
}

// The name is relative to the skin's folder and may go down into it: "pics\bg.bmp" passes, while
// "\bg.bmp", "C:bg.bmp" and "pics\..\..\bg.bmp" do not.
bool SkinFileValid(char const* name)
{
    if (!name || !*name || isSeparator(name[0]))
        return false;
    if (std::strchr(name, ':') || std::strchr(name, '"'))
        return false;
    return !hasParentStep(name);
}

XString SkinFileFault(char const* name)
{
    if (SkinFileValid(name))
        return XString();
    if (!name || !*name)
        return "it is empty";
    if (isSeparator(name[0]))
        return "it starts at the root of a drive";
    if (std::strchr(name, ':'))
        return "it names a drive";
    if (std::strchr(name, '"'))
        return "it holds the quote \"";
    // Reached by elimination: the other rules of SkinFileValid have been tested above, so only a
    // ".." step is left. A new rule there needs its own test before this line.
    return "it climbs out of the folder with \"..\"";
}

TSkinColor ParseSkinColor(char const* s)
{
    // sscanf stops at the first part that does not match and leaves the rest at 0, so "200" gives
    // 200,0,0 and a null or unreadable text gives black.
    int v[3] = {0, 0, 0};
    if (s)
        std::sscanf(s, "%d,%d,%d", &v[0], &v[1], &v[2]);
    TSkinColor c;
    // Only the low eight bits are kept, so a value out of range wraps instead of being limited:
    // 300 becomes 44 and -1 becomes 255.
    c.red = v[0] & 0xFF;
    c.green = v[1] & 0xFF;
    c.blue = v[2] & 0xFF;
    return c;
}

int ParseSkinKeyCode(char const* s)
{
    if (!s || !*s)
        return 0;
    // A single character stands for itself even when it is a digit: "7" gives 55, the code of the
    // character, not 7.
    if (s[1] == '\0')
        return static_cast<signed char>(s[0]);
    bool digits = true;
    for (char const* p = s; *p; ++p)
        digits = digits && *p >= '0' && *p <= '9';
    // Two or more digits are read as a number, so "13" gives 13. Anything else falls back to its
    // first character: "F5" gives 70, the code of F.
    if (digits)
        return XString(s).ToInt();
    return static_cast<signed char>(s[0]);
}

// The checks run from the missing file through its encoding and size to its content. The first
// three failures return skinNoIni and leave desc untouched; an empty file passes them and fails
// later for want of a background.
TSkinResult ReadSkinDesc(TFileBytes const& file, TSkinDesc& desc, XString& message)
{
    // The INI reader takes a missing file for an empty one; tell them apart here.
    if (!file.read) {
        message = XString("Error reading INI file [") + file.name + "]!";
        return skinNoIni;
    }
    if (char const* form = unicodeForm(file.bytes.data(), file.bytes.size())) {
        message = XString("Error reading INI file [") + file.name + "]: it is saved as " + form +
                  ", not in the 8-bit code page (windows-1250)!";
        return skinNoIni;
    }
    // A file of exactly the largest size is still read. The shift by 20 turns the bytes into
    // megabytes for the message.
    if (static_cast<long long>(file.bytes.size()) > TIniConfig::maxFileSize) {
        message = XString("Error reading INI file [") + file.name + "]: it is larger than " +
                  IntToStr(int(TIniConfig::maxFileSize >> 20)) + " MB (" + IntToStr(int(TIniConfig::maxFileSize)) +
                  " bytes), the most a skin description may be!";
        return skinNoIni;
    }
    TIniConfig ini(file.bytes);
    return readDesc(ini, desc, file.name, message);
}

void ClipSkinKeys(TSkinDesc& desc, int w, int h)
{
    auto clip = [](int& start, int& size, int limit) {
        // The end is taken from the original start, before that is moved, and in 64 bits so the
        // sum cannot overflow. A negative size counts as 0.
        long long end = static_cast<long long>(start) + std::max(size, 0);
        start = std::clamp(start, 0, std::max(limit, 0));
        // With a limit of 100, start -5 and size 20 become 0 and 15, and start 90 and size 20
        // become 90 and 10. The new start as lower bound keeps the size from going negative.
        end = std::clamp<long long>(end, start, std::max(limit, 0));
        size = static_cast<int>(end - start);
    };
    // A key wholly outside ends with a zero width or height but stays in the list, so the indexes
    // of the other keys do not shift.
    for (TSkinKey& k : desc.keys) {
        clip(k.left, k.width, w);
        clip(k.top, k.height, h);
    }
}
