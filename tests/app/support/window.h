// Hidden windows for the app tests that need a window handle or a device context.
#pragma once

#include <windows.h>

namespace testwindow {

// The hidden window the application object and the tests' GDI work are given.
HWND mainWindow();
// A hidden popup window of a class of its own (registered here) with the procedure.
HWND hiddenWindow(char const* className, WNDPROC procedure, int w, int h);

}  // namespace testwindow
