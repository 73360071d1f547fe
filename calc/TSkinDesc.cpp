// Reading "Skin.csk" into a TSkinDesc: sections Main, Display and
// "Button 1", "Button 2", ... until the first number that is missing.
#include "calc/TSkinDesc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/iniconf.h"

namespace {

char const* const descriptionFile = "Skin.csk";
char const* const noValue = "?";

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// True when a path component of `name` is "..".
bool hasParentStep(char const* name)
{
    char const* part = name;
    for (char const* p = name;; ++p) {
        if (*p == '\0' || isSeparator(*p)) {
            if (p - part == 2 && part[0] == '.' && part[1] == '.')
                return true;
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

std::string joined(XString const& folder, std::string const& name)
{
    return text(folder) + "\\" + name;
}

// A file value joined to the folder; "?" when absent or pointing outside.
std::string fileValue(TIniConfig& ini, XString const& folder, char const* section, char const* key)
{
    std::string v = text(ini.readString(section, key, noValue));
    if (v == noValue || !SkinFileValid(v.c_str()))
        return noValue;
    return joined(folder, v);
}

// A font value joined to the folder; a missing one (or one pointing outside)
// names the file "?" there, which the font loader refuses with its own boxes.
std::string fontValue(TIniConfig& ini, XString const& folder, char const* key)
{
    std::string v = fileValue(ini, folder, "Display", key);
    return v == noValue ? joined(folder, noValue) : v;
}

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
    k.character = c.empty() ? '?' : c[0];
    k.kind = ini.readInteger(section, "Kind", 0);
    return k;
}

}  // namespace

bool SkinNameValid(char const* name)
{
    if (!name || !*name)
        return false;
    for (char const* p = name; *p; ++p)
        if (isSeparator(*p) || *p == ':' || *p == '"' || *p == '\'')
            return false;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

XString SkinNameFault(char const* name)
{
    if (SkinNameValid(name))
        return XString();
    if (!name || !*name)
        return "it is empty";
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return XString("it is \"") + name + "\", no folder's own name";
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
    return XString("Skin name [") + (name ? name : "") + "] refused: " + SkinNameFault(name) +
           "; a skin is one folder in [" + skinsFolder + "]!";
}

bool SkinFileValid(char const* name)
{
    if (!name || !*name || isSeparator(name[0]))
        return false;
    if (std::strchr(name, ':') || std::strchr(name, '"'))
        return false;
    return !hasParentStep(name);
}

TSkinColor ParseSkinColor(char const* s)
{
    int v[3] = {0, 0, 0};
    if (s)
        std::sscanf(s, "%d,%d,%d", &v[0], &v[1], &v[2]);
    TSkinColor c;
    c.red = v[0] & 0xFF;
    c.green = v[1] & 0xFF;
    c.blue = v[2] & 0xFF;
    return c;
}

int ParseSkinKeyCode(char const* s)
{
    if (!s || !*s)
        return 0;
    if (s[1] == '\0')
        return static_cast<signed char>(s[0]);
    bool digits = true;
    for (char const* p = s; *p; ++p)
        digits = digits && *p >= '0' && *p <= '9';
    if (digits)
        return XString(s).ToInt();
    return static_cast<signed char>(s[0]);
}

TSkinResult ReadSkinDesc(XString const& folder, TSkinDesc& desc, XString& message)
{
    std::string path = joined(folder, descriptionFile);
    // The reader treats a missing file as an empty one; tell them apart here.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        message = XString("Error reading INI file [") + path.c_str() + "]!";
        return skinNoIni;
    }
    std::fclose(f);
    TIniConfig ini(path.c_str(), true);
    if (!ini.valid()) {
        message = XString("Error reading INI file [") + path.c_str() + "]!";
        return skinNoIni;
    }
    return ReadSkinDesc(ini, folder, desc, message);
}

TSkinResult ReadSkinDesc(TIniConfig& ini, XString const& folder, TSkinDesc& desc, XString& message)
{
    desc = TSkinDesc();
    desc.background = fileValue(ini, folder, "Main", "Background");
    desc.normalFont = fontValue(ini, folder, "NormalFont");
    desc.smallFont = fontValue(ini, folder, "SmallFont");
    if (desc.background == noValue) {
        message = "Error reading Background!";
        return skinNoBackground;
    }
    desc.backColor = ParseSkinColor(ini.readString("Display", "BackColor", "200,200,200").c_str());
    desc.fontColor = ParseSkinColor(ini.readString("Display", "FontColor", "0,0,0").c_str());
    desc.left = ini.readInteger("Display", "Left", 10);
    desc.top = ini.readInteger("Display", "Top", 10);
    desc.width = ini.readInteger("Display", "Width", 100);
    desc.height = ini.readInteger("Display", "Height", 100);
    desc.upRow = ini.readInteger("Display", "UpRowSize", 10);
    desc.downRow = ini.readInteger("Display", "DownRowSize", 10);
    for (int n = 1;; ++n) {
        XString section = XString("Button ") + IntToStr(n);
        if (!ini.sectionExists(section))
            break;
        desc.keys.push_back(readKey(ini, section));
    }
    return skinOk;
}

void ClipSkinKeys(TSkinDesc& desc, int w, int h)
{
    auto clip = [](int& start, int& size, int limit) {
        long long end = static_cast<long long>(start) + std::max(size, 0);
        start = std::clamp(start, 0, std::max(limit, 0));
        end = std::clamp<long long>(end, start, std::max(limit, 0));
        size = static_cast<int>(end - start);
    };
    for (TSkinKey& k : desc.keys) {
        clip(k.left, k.width, w);
        clip(k.top, k.height, h);
    }
}
