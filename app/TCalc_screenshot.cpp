// Screenshots of the LCD: the save dialog, and the picture in a black frame,
// ink black and all else white, written as a BMP file.
#include "app/TCalc.h"

#include <cderr.h>
#include <commdlg.h>

#include <string>

#include "app/TScreenShot.h"
#include "core/platform.h"
#include "lcd/TBitmap.h"
#include "lcd/TLCD.h"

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
    {CDERR_DIALOGFAILURE, "Invalid hanlder"},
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

void drawFrame(HDC dc, int width, int height)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, width, height);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// Inside the frame: the ink colour black, everything else white.
void recolour(HDC dc, int width, int height, COLORREF ink)
{
    COLORREF const nearest = GetNearestColor(dc, ink);
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < width - 1; ++x)
            SetPixel(dc, x, y, GetPixel(dc, x, y) == nearest ? RGB(0, 0, 0) : RGB(255, 255, 255));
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
        platform::messageBox(("Unable to open OpenFile Dialog: " + dialogErrorText(code)).c_str(), "Error!",
                             platform::mbOk | platform::mbIconError, hWnd);
}

bool TCalc::CaptureScreenShot(char const* fileName)
{
    if (!lcd || !lcd->GetCanvas() || !lcd->GetCanvas()->dc || !fileName)
        return false;
    HDC const source = lcd->GetCanvas()->dc;
    int const w = lcd->width + 2 * frame, h = lcd->height + 2 * frame;
    Capture c;
    c.dc = CreateCompatibleDC(source);
    if (!c.dc)
        return false;
    c.bitmap = CreateCompatibleBitmap(source, w, h);
    if (!c.bitmap || !(c.old = SelectObject(c.dc, c.bitmap)))
        return false;
    drawFrame(c.dc, w, h);
    if (!BitBlt(c.dc, frame, frame, lcd->width, lcd->height, source, 0, 0, SRCCOPY))
        return false;
    recolour(c.dc, w, h, lcd->fontColor);
    // The bits are read with the bitmap out of the context.
    SelectObject(c.dc, c.old);
    c.old = nullptr;
    std::string bytes;
    return BitmapFileBytes(c.dc, c.bitmap, bytes) && WriteBitmapFile(fileName, bytes);
}
