// Prints the text of the visible message box with the given caption, for
// the end-to-end tests: boxtext.exe CAPTION. Exit code 1 when there is none.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    HWND box = FindWindowA("#32770", argv[1]);
    if (!box || !IsWindowVisible(box))
        return 1;
    // The message text is the static control with the id 0xFFFF.
    char text[4096] = "";
    if (!GetDlgItemTextA(box, 0xFFFF, text, sizeof text))
        return 1;
    std::printf("%s\n", text);
    return 0;
}
