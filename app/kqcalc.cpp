// Program entry: one instance at a time, the application object made before
// anything uses it, and the installation folder checked before WinMain runs.
#include <windows.h>

#include "app/TCalc.h"

namespace {

char const* const mutexName = "KQCALC2";
char const* const className = "KQCalc2";
// Window word 0 holds 1 while the running window stays on top.
LONG_PTR const topmostWord = 1;

// Constructs the application object at static initialisation and ends the
// process when the registry names no installation folder.
struct Startup {
    Startup()
    {
        if (!theCalc().ReadRegistry())
            ExitProcess(exitNoMainPath);
    }
} startup;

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
    CreateMutexA(nullptr, TRUE, mutexName);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        raiseRunningInstance();
        return exitOk;
    }
    if (!theCalc().Create(instance, className, commandLine, showCmd))
        return exitNoWindow;
    return theCalc().Run();
}
