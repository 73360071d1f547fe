// A window that is never shown, with a message loop: keeps Wine's desktop
// process alive for a test run. Ends when its window is closed or killed.
#include <windows.h>

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.lpszClassName = "KQWineKeep";
    RegisterClassA(&wc);
    CreateWindowA("KQWineKeep", "KQWineKeep", 0, 0, 0, 1, 1, nullptr, nullptr, inst, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
