// The BMP file of a bitmap in its own colour depth, for screenshots of the LCD.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

// Bits per pixel of a bitmap file for planes x bits, rounded up to 1, 4, 8, 16, 24 or 32.
int BitmapFileDepth(int planes, int bitsPerPixel);
// Colour-table entries of a depth: 2, 16 and 256 below 16 bits, none from 16 on.
int BitmapTableEntries(int depth);

// The whole file: headers, colour table and the rows bottom-up. False when
// the bitmap cannot be read; the bitmap must not be selected into a context.
bool BitmapFileBytes(HDC dc, HBITMAP bitmap, std::string& bytes);

// Writes the file in three parts (file header, information header with the
// colour table, pixels); a file that a failure left partly written is deleted.
bool WriteBitmapFile(char const* fileName, std::string const& bytes);

// The write call of WriteBitmapFile (null: WriteFile), so tests can make a
// write fail midway; returns the previous one.
typedef BOOL(WINAPI* TFileWriter)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
TFileWriter setBitmapFileWriter(TFileWriter writer);

// The save dialog of TCalc::MakeScreenShot (null: GetSaveFileNameA), so tests
// can see its settings and make it fail; returns the previous one.
typedef BOOL(WINAPI* TSaveDialog)(LPOPENFILENAMEA);
TSaveDialog setScreenShotDialog(TSaveDialog dialog);
