// Screenshots of the LCD: the save dialog, and the picture in a black frame,
// ink black and all else white, written as a BMP file.
#include "app/TCalc.h"

#include <cderr.h>
#include <commdlg.h>

#include <string>

#include "app/BoxCaptions.h"
#include "app/LcdPaint.h"
#include "app/TScreenShot.h"
#include "core/platform.h"
#include "lcd/TLCD.h"
#include "lcd/TPixels.h"

namespace {

char const* const dialogTitle = "Zapisz zrzut ekranu jako...";
char const* const dialogFilter = "Bitmap files (*.bmp)\0*.bmp\0All files (*.*)\0*.*\0";
char const* const defaultExtension = "bmp";
int const frame = 2;  // the black ring and the white ring inside it
TSaveDialog saveDialog = nullptr;

struct DialogError {
    DWORD code;
    char const* text;
};

DialogError const dialogErrors[] = {
    {CDERR_STRUCTSIZE, "Invalid structure"},
    {CDERR_INITIALIZATION, "Initialization error!"},
    {CDERR_NOHINSTANCE, "CDERR_NOHINSTANCE"},
    {CDERR_LOADSTRFAILURE, "CDERR_LOADSTRFAILURE"},
    {CDERR_FINDRESFAILURE, "CDERR_FINDRESFAILURE"},
    {CDERR_LOADRESFAILURE, "CDERR_LOADRESFAILURE"},
    {CDERR_MEMALLOCFAILURE, "CDERR_MEMALLOCFAILURE"},
    {CDERR_MEMLOCKFAILURE, "CDERR_MEMLOCKFAILURE"},
    {CDERR_NOHOOK, "No hook!"},
    {CDERR_DIALOGFAILURE, "Invalid handler"},
};

XString dialogErrorText(DWORD code)
{
    for (DialogError const& e : dialogErrors)
        if (e.code == code)
            return e.text;
    return "Unknown (" + IntToStr(static_cast<int>(code)) + ")";
}

// GDI objects of one capture, released on every path.
struct Capture {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    ~Capture()
    {
        if (dc && old)
            SelectObject(dc, old);
        if (bitmap)
            DeleteObject(bitmap);
        if (dc)
            DeleteDC(dc);
    }
};

// The LCD in a black ring and a white one; inside the black ring the ink
// colour becomes black and everything else white.
bool framedPicture(TLCDDisplay const& lcd, TPixels& shot)
{
    TColor const black = lcdRgb(0, 0, 0), white = lcdRgb(255, 255, 255);
    int const w = lcd.width + 2 * frame, h = lcd.height + 2 * frame;
    if (!shot.resize(w, h, black))
        return false;
    shot.fill(1, 1, w - 2, h - 2, white);
    shot.blit(frame, frame, lcd.width, lcd.height, *lcd.GetCanvas(), 0, 0);
    TColor const ink = lcd.fontColor & 0xFFFFFFu;
    shot.map(1, 1, w - 2, h - 2, [&](TColor p) { return p == ink ? black : white; });
    return true;
}

}  // namespace

TSaveDialog setScreenShotDialog(TSaveDialog dialog)
{
    TSaveDialog const previous = saveDialog;
    saveDialog = dialog;
    return previous;
}

void TCalc::MakeScreenShot()
{
    char name[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hWnd;
    ofn.lpstrFilter = dialogFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = dialogTitle;
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = OFN_OVERWRITEPROMPT;
    if (saveDialog ? saveDialog(&ofn) : GetSaveFileNameA(&ofn)) {
        CaptureScreenShot(name);
        return;
    }
    DWORD const code = CommDlgExtendedError();
    if (code != 0)
        platform::messageBox(("Unable to open OpenFile Dialog: " + dialogErrorText(code)).c_str(), dialogErrorCaption,
                             platform::mbOk | platform::mbIconError, hWnd);
}

bool TCalc::CaptureScreenShot(char const* fileName)
{
    TPixels shot;
    TLCDDisplay const* lcd = core.Display();
    if (!lcd || !lcd->GetCanvas() || !fileName || !framedPicture(*lcd, shot))
        return false;
    int const w = shot.width(), h = shot.height();
    // A bitmap of the screen's depth, as the file is written in it.
    Capture c;
    c.dc = CreateCompatibleDC(nullptr);
    if (!c.dc)
        return false;
    HDC const screen = GetDC(nullptr);
    c.bitmap = screen ? CreateCompatibleBitmap(screen, w, h) : nullptr;
    if (screen)
        ReleaseDC(nullptr, screen);
    if (!c.bitmap || !(c.old = SelectObject(c.dc, c.bitmap)))
        return false;
    if (!PaintPixels(shot, w, h, c.dc, 0, 0))
        return false;
    // The bits are read with the bitmap out of the context.
    SelectObject(c.dc, c.old);
    c.old = nullptr;
    std::string bytes;
    return BitmapFileBytes(c.dc, c.bitmap, bytes) && WriteBitmapFile(fileName, bytes);
}
