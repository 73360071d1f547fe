// Loading the skin: the skin's files found in its folder and read, the
// description's bytes read into plain data by the core, then the background
// picture, the window shape, the skin canvas, the LCD (from the fonts' bytes)
// and the keys.
#include "app/TCalc.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "app/TBitmap.h"
#include "app/TCalcButton.h"
#include "app/TCalcShape.h"
#include "calc/TSkinDesc.h"
#include "app/TSkinRegion.h"
#include "core/filebytes.h"
#include "core/iniconf.h"
#include "core/platform.h"
#include "lcd/BmpFile.h"
#include "lcd/TLCD.h"

namespace {

// The boxes of an LCD that could not be made: the failed font's, with no
// owner, then the LCD's own.
void lcdErrorBoxes(TCalc& calc, TLCDDisplay const& lcd)
{
    if (lcd.fontFailure.bitmap.Length() > 0)
        BitmapErrorBox(lcd.fontFailure.bitmap.c_str());
    if (lcd.fontFailure.font.Length() > 0)
        platform::messageBox(lcd.fontFailure.font.c_str(), errorCaption().c_str(), platform::mbOk | platform::mbIconError);
    if (lcd.fontError.Length() > 0)
        calc.ErrorBox(lcd.fontError);
    calc.ErrorBox("Error creating LCD Display");
}

COLORREF nearestColor(HWND window, TSkinColor const& c)
{
    HDC dc = GetDC(window);
    COLORREF colour = RGB(c.red, c.green, c.blue);
    COLORREF mapped = dc ? GetNearestColor(dc, colour) : colour;
    if (dc)
        ReleaseDC(window, dc);
    return mapped == CLR_INVALID ? colour : mapped;
}

char const* const descriptionFile = "Skin.csk";

// A file of the skin's folder, named as the description names it.
std::string skinFile(XString const& folder, std::string const& name)
{
    return std::string(folder.chars()) + "\\" + name;
}

// The bytes of the file: its first `limit` bytes and a few more, which tell
// the reader it is too long (the reader refuses more than `limit`). `mode`
// is fopen's: "rt" gives the text as the C library's text mode does (line
// ends of CR LF as LF, a Ctrl+Z ending the text). Not read: a file that does
// not open, fails to read or does not fit in memory, its bytes empty.
TFileBytes readFile(std::string const& path, long long limit, char const* mode)
{
    TFileBytes file;
    file.name = path.c_str();
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f)
        return file;
    // One read for a file that tells its size; more for one that grows or tells none.
    long long const size = platform::fileSize(path.c_str());
    try {
        file.bytes.resize(static_cast<std::size_t>(std::clamp(size, 0LL, limit) + 1));
        std::size_t got = std::fread(&file.bytes[0], 1, file.bytes.size(), f);
        while (got == file.bytes.size() && static_cast<long long>(got) <= limit) {
            file.bytes.resize(static_cast<std::size_t>(std::min<long long>(2 * static_cast<long long>(got), limit + 1)));
            got += std::fread(&file.bytes[got], 1, file.bytes.size() - got, f);
        }
        file.bytes.resize(got);
        file.read = std::ferror(f) == 0;
    } catch (std::bad_alloc const&) {
        file.read = false;
    }
    std::fclose(f);
    if (!file.read)
        file.bytes.clear();
    return file;
}

}  // namespace

int TCalc::LoadSkin(XString folder)
{
    if (skinNameOutside) {
        ErrorBox(SkinNameOutsideRefusal(skinNameOutside, appPath + "\\Skins"));
        return skinNoIni;
    }
    return SkinNameValid(skinName.c_str()) || skinName.Length() == 0 ? ApplySkin(folder) : RefuseSkin();
}

int TCalc::RefuseSkin()
{
    ErrorBox(SkinNameRefusal(skinName.c_str(), appPath + "\\Skins"));
    return skinNoIni;
}

int TCalc::ApplySkin(XString folder)
{
    TSkinDesc desc;
    XString message;
    // Read as the INI reader has always read its file: in text mode.
    TFileBytes const description = readFile(skinFile(folder, descriptionFile), TIniConfig::maxFileSize, "rt");
    TSkinResult read = ReadSkinDesc(description, desc, message);
    if (read != skinOk) {
        ErrorBox(message);
        return read;
    }
    Stage("Skin.csk");
    ReleaseSkin();
    if (int const code = LoadBackground(folder, desc))
        return code;
    if (int const code = MakeLcd(folder, desc))
        return code;
    return MakeKeys(desc, description.name);
}

int TCalc::LoadBackground(XString const& folder, TSkinDesc const& desc)
{
    std::string const background = skinFile(folder, desc.background);
    skinBitmapHandle.reset(skinBitmap->Load(hInstance, background.c_str()));
    if (!skinBitmapHandle) {
        ErrorBox(XString("Error loading background bitmap [") + background.c_str() + "]!");
        return skinNoBitmap;
    }
    Stage("background picture");
    width = skinBitmap->width;
    height = skinBitmap->height;
    region.reset(SkinRegion(background.c_str()));
    Stage("region");
    RECT box;
    if (region && GetRgnBox(region.get(), &box) == NULLREGION) {
        // Nothing of the picture would show: the window could never be seen.
        ErrorBox(XString("The background bitmap [") + background.c_str() +
                 "] is all of its key colour (the top-left pixel's): the window would have no shape!");
        return skinNoBitmap;
    }
    HDC windowDc = GetDC(hWnd);
    skinCanvas = std::make_unique<Canvas>(windowDc, skinBitmapHandle.get());
    ReleaseDC(hWnd, windowDc);
    return exitOk;
}

int TCalc::MakeLcd(XString const& folder, TSkinDesc const& desc)
{
    if (!desc.fontRefusal.empty()) {
        // Its fonts are not read: the LCD cannot be made.
        ErrorBox(desc.fontRefusal.c_str());
        return skinNoLcd;
    }
    TSkinFonts fonts;
    fonts.normalFont = readFile(skinFile(folder, desc.normalFont), kMaxBmpFileBytes, "rb");
    fonts.smallFont = readFile(skinFile(folder, desc.smallFont), kMaxBmpFileBytes, "rb");
    if (!core.CreateLcd(desc, fonts, nearestColor(hWnd, desc.backColor), nearestColor(hWnd, desc.fontColor))) {
        lcdErrorBoxes(*this, *core.Display());
        return skinNoLcd;
    }
    Stage("LCD and fonts");
    return exitOk;
}

int TCalc::MakeKeys(TSkinDesc& desc, XString const& descriptionName)
{
    ClipSkinKeys(desc, width, height);
    // One untouched copy of the picture holds every key's image.
    keyImagesBitmap.reset(CreateCompatibleBitmap(skinCanvas->dc, width, height));
    if (keyImagesBitmap) {
        keyImages = std::make_unique<Canvas>(skinCanvas->dc, keyImagesBitmap.get());
        BitBlt(keyImages->dc, 0, 0, width, height, skinCanvas->dc, 0, 0, SRCCOPY);
    }
    for (TSkinKey const& k : desc.keys) {
        auto b = std::make_unique<TCalcButton>(k);
        if (keyImages)
            b->UseSkinCopy(keyImages.get());
        else
            b->GetButtonDC(skinCanvas->dc, skinBitmapHandle.get());
        buttons->Add(std::move(b));
    }
    bool const keys = !desc.keys.empty();
    core.SetKeys(std::move(desc.keys));
    Stage("keys");
    if (!keys) {
        ErrorBox("No button sections!");
        return skinNoButtons;
    }
    if (!desc.keyDamage.empty())
        ErrorBox(XString("The skin description [") + descriptionName + "] is not whole: " + desc.keyDamage.c_str() +
                 ". Those keys do not work.");
    return exitOk;
}

HRGN TCalc::SkinRegion(char const* picture)
{
    TPictureStamp stamp;
    bool const stamped = regionFile.Length() > 0 && ReadPictureStamp(picture, stamp);
    if (stamped) {
        if (HRGN saved = LoadSavedRegion(regionFile.chars(), stamp, width, height))
            return saved;
    }
    HRGN made = BitmapToRegion(skinBitmapHandle.get(), nullptr, 0, skinShapeTolerance);
    if (stamped && made) {
        // The state's folder, made by the first save of the state otherwise.
        std::string const path = regionFile.chars();
        std::size_t const cut = path.find_last_of('\\');
        if (cut != std::string::npos)
            CreateDirectoryA(path.substr(0, cut).c_str(), nullptr);
        SaveRegionFile(regionFile.chars(), made, stamp, width, height);
    }
    return made;
}

void TCalc::ReleaseSkin()
{
    if (buttons)
        buttons->Clear();
    // The contexts first: each still holds its bitmap.
    keyImages.reset();
    keyImagesBitmap.reset();
    skinCanvas.reset();
    skinBitmapHandle.reset();
    if (skinBitmap)
        skinBitmap->handle = nullptr;
    region.reset();
}
