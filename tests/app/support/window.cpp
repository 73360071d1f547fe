// Hidden popup windows of classes registered on first use.
#include "tests/app/support/window.h"

namespace testwindow {

HWND hiddenWindow(char const* className, WNDPROC procedure, int w, int h)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowA(className, className, WS_POPUP, 0, 0, w, h, nullptr, nullptr, wc.hInstance, nullptr);
}

HWND mainWindow()
{
    static HWND window = hiddenWindow("KQLcdTest", DefWindowProcA, 300, 200);
    return window;
}

}  // namespace testwindow
