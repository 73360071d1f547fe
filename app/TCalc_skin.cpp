// Loading the skin: the description read into plain data, then the
// background picture, the window shape, the skin canvas, the LCD and the keys.
#include "app/TCalc.h"

#include "app/TBitmap.h"
#include "app/TCalcButton.h"
#include "app/TCalcShape.h"
#include "app/TSkinDesc.h"
#include "app/TSkinRegion.h"
#include "engine/atomstack.h"
#include "lcd/TLCD.h"

namespace {

COLORREF nearestColor(HWND window, TSkinColor const& c)
{
    HDC dc = GetDC(window);
    COLORREF colour = RGB(c.red, c.green, c.blue);
    COLORREF mapped = dc ? GetNearestColor(dc, colour) : colour;
    if (dc)
        ReleaseDC(window, dc);
    return mapped == CLR_INVALID ? colour : mapped;
}

TCalcButton* makeButton(TSkinKey const& k)
{
    TCalcButton* b = new TCalcButton;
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

void TCalc::LoadSkin(XString folder)
{
    int code = SkinNameValid(skinName.c_str()) || skinName.Length() == 0 ? ApplySkin(folder) : RefuseSkin(folder);
    if (code != exitOk)
        ExitProcess(static_cast<UINT>(code));
}

int TCalc::RefuseSkin(XString folder)
{
    ErrorMsg(XString("Error reading INI file [") + folder + "\\Skin.csk]!");
    return exitSkinIni;
}

int TCalc::ApplySkin(XString folder)
{
    TSkinDesc desc;
    XString message;
    TSkinResult read = ReadSkinDesc(folder, desc, message);
    if (read != skinOk) {
        ErrorMsg(message);
        return read;
    }
    Stage("Skin.csk");
    auto pictureError = [&] {
        ErrorMsg(XString("Error loading background bitmap [") + desc.background.c_str() + "]!");
        return exitSkinBitmap;
    };
    ReleaseSkin();
    skinBitmapHandle = skinBitmap->Load(hInstance, desc.background.c_str());
    if (!skinBitmapHandle)
        return pictureError();
    Stage("background picture");
    width = skinBitmap->width;
    height = skinBitmap->height;
    region = SkinRegion(desc.background.c_str());
    Stage("region");
    RECT box;
    if (region && GetRgnBox(region, &box) == NULLREGION)
        return pictureError();  // nothing of the picture would show: the window could never be seen
    HDC windowDc = GetDC(hWnd);
    skinCanvas = new Canvas(windowDc, skinBitmapHandle);
    ReleaseDC(hWnd, windowDc);

    lcd->normalFontFile = desc.normalFont.c_str();
    lcd->smallFontFile = desc.smallFont.c_str();
    lcd->setBackColor(nearestColor(hWnd, desc.backColor));
    lcd->setFontColor(nearestColor(hWnd, desc.fontColor));
    lcd->setBounds(desc.left, desc.top, desc.width, desc.height);
    lcd->setTRHeight(desc.upRow);
    lcd->setBRHeight(desc.downRow);
    if (!lcd->Create()) {
        if (lcd->fontError.Length() > 0)
            ErrorMsg(lcd->fontError);
        ErrorMsg("Error creating LCD Display");
        return exitSkinLcd;
    }
    lcd->CreateHeaderSections(1);
    // The header shows the settings (before the stack is made, those it starts with).
    ShowSettings();
    Stage("LCD and fonts");

    ClipSkinKeys(desc, width, height);
    // One untouched copy of the picture holds every key's image.
    keyImagesBitmap = CreateCompatibleBitmap(skinCanvas->dc, width, height);
    if (keyImagesBitmap) {
        keyImages = new Canvas(skinCanvas->dc, keyImagesBitmap);
        BitBlt(keyImages->dc, 0, 0, width, height, skinCanvas->dc, 0, 0, SRCCOPY);
    }
    for (TSkinKey const& k : desc.keys) {
        TCalcButton* b = makeButton(k);
        if (keyImages)
            b->UseSkinCopy(keyImages);
        else
            b->GetButtonDC(skinCanvas->dc, skinBitmapHandle);
        buttons->Add(b);
    }
    Stage("keys");
    if (desc.keys.empty()) {
        ErrorMsg("No button sections!");
        return exitSkinButtons;
    }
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
    HRGN made = BitmapToRegion(skinBitmapHandle, nullptr, 0, skinShapeTolerance);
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
    delete keyImages;
    keyImages = nullptr;
    if (keyImagesBitmap)
        DeleteObject(keyImagesBitmap);
    keyImagesBitmap = nullptr;
    delete skinCanvas;
    skinCanvas = nullptr;
    if (skinBitmapHandle)
        DeleteObject(skinBitmapHandle);
    skinBitmapHandle = nullptr;
    if (skinBitmap)
        skinBitmap->handle = nullptr;
    if (region)
        DeleteObject(region);
    region = nullptr;
}

COLORREF TCalc::GetColorRef(XString text)
{
    return nearestColor(hWnd, ParseSkinColor(text.c_str()));
}
