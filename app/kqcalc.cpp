// Program entry: the installation folder read, one instance at a time, the
// application object made when first used; every exit code is WinMain's.
#include <windows.h>

#include "app/TCalc.h"

namespace {

char const* const mutexName = "KQCALC2";
char const* const className = "KQCalc2";
// Window word 0 holds 1 while the running window stays on top.
LONG_PTR const topmostWord = 1;

void raiseRunningInstance()
{
    HWND running = FindWindowA(className, nullptr);
    if (!running)
        return;
    WORD word = static_cast<WORD>(GetWindowWord(running, 0));
    ShowWindow(running, SW_SHOW);
    SetWindowPos(running, word == topmostWord ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(running);
}

}  // namespace

TCalc& theCalc()
{
    static TCalc calc;
    return calc;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCmd)
{
    if (!theCalc().ReadRegistry())
        return exitNoMainPath;
    CreateMutexA(nullptr, TRUE, mutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        raiseRunningInstance();
        return exitOk;
    }
    if (int const code = theCalc().Create(instance, className, commandLine, showCmd))
        return code;
    return theCalc().Run();
}
