// Loading the skin: the description read into plain data, then the
// background picture, the window shape, the skin canvas, the LCD and the keys.
#include "app/TCalc.h"

#include "app/TBitmap.h"
#include "app/TCalcButton.h"
#include "app/TCalcShape.h"
#include "calc/TSkinDesc.h"
#include "app/TSkinRegion.h"
#include "core/platform.h"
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

std::unique_ptr<TCalcButton> makeButton(TSkinKey const& k)
{
    auto b = std::make_unique<TCalcButton>();
    b->name = k.name.c_str();
    b->left = k.left;
    b->top = k.top;
    b->width = k.width;
    b->height = k.height;
    for (int i = 0; i < 3; ++i)
        b->actions[i] = k.actions[i];
    b->keyCode = k.keyCode;
    b->character = k.character;
    b->setKind(k.kind);
    return b;
}

}  // namespace

int TCalc::LoadSkin(XString folder)
{
    return SkinNameValid(skinName.c_str()) || skinName.Length() == 0 ? ApplySkin(folder) : RefuseSkin();
}

int TCalc::RefuseSkin()
{
    ErrorBox(SkinNameRefusal(skinName.c_str(), appPath + "\\Skins"));
    return exitSkinIni;
}

int TCalc::ApplySkin(XString folder)
{
    TSkinDesc desc;
    XString message;
    TSkinResult read = ReadSkinDesc(folder, desc, message);
    if (read != skinOk) {
        ErrorBox(message);
        return read;
    }
    Stage("Skin.csk");
    ReleaseSkin();
    skinBitmapHandle.reset(skinBitmap->Load(hInstance, desc.background.c_str()));
    if (!skinBitmapHandle) {
        ErrorBox(XString("Error loading background bitmap [") + desc.background.c_str() + "]!");
        return exitSkinBitmap;
    }
    Stage("background picture");
    width = skinBitmap->width;
    height = skinBitmap->height;
    region.reset(SkinRegion(desc.background.c_str()));
    Stage("region");
    RECT box;
    if (region && GetRgnBox(region.get(), &box) == NULLREGION) {
        // Nothing of the picture would show: the window could never be seen.
        ErrorBox(XString("The background bitmap [") + desc.background.c_str() +
                 "] is all of its key colour (the top-left pixel's): the window would have no shape!");
        return exitSkinBitmap;
    }
    HDC windowDc = GetDC(hWnd);
    skinCanvas = std::make_unique<Canvas>(windowDc, skinBitmapHandle.get());
    ReleaseDC(hWnd, windowDc);

    if (!core.CreateLcd(desc, nearestColor(hWnd, desc.backColor), nearestColor(hWnd, desc.fontColor))) {
        lcdErrorBoxes(*this, *core.Display());
        return exitSkinLcd;
    }
    Stage("LCD and fonts");

    ClipSkinKeys(desc, width, height);
    // One untouched copy of the picture holds every key's image.
    keyImagesBitmap.reset(CreateCompatibleBitmap(skinCanvas->dc, width, height));
    if (keyImagesBitmap) {
        keyImages = std::make_unique<Canvas>(skinCanvas->dc, keyImagesBitmap.get());
        BitBlt(keyImages->dc, 0, 0, width, height, skinCanvas->dc, 0, 0, SRCCOPY);
    }
    for (TSkinKey const& k : desc.keys) {
        std::unique_ptr<TCalcButton> b = makeButton(k);
        if (keyImages)
            b->UseSkinCopy(keyImages.get());
        else
            b->GetButtonDC(skinCanvas->dc, skinBitmapHandle.get());
        buttons->Add(std::move(b));
    }
    core.SetKeys(desc.keys);
    Stage("keys");
    if (desc.keys.empty()) {
        ErrorBox("No button sections!");
        return exitSkinButtons;
    }
    if (!desc.keyDamage.empty())
        ErrorBox(XString("The skin description [") + folder + "\\Skin.csk] is not whole: " + desc.keyDamage.c_str() +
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
