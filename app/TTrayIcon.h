// The application's icon in the notification area; its mouse events come to
// the window as trayCallbackMessage with the mouse message in the long parameter.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "core/astring.h"

enum : UINT { trayCallbackMessage = 0x8064, trayIconId = 1006 };
enum { trayTipLength = 63 };

class TTrayIcon {
public:
    TTrayIcon();
    // The icon leaves the notification area with its holder.
    ~TTrayIcon() { Disable(); }
    TTrayIcon(TTrayIcon const&) = delete;
    TTrayIcon& operator=(TTrayIcon const&) = delete;

    void Create(HWND owner, HICON icon, XString tipText);
    void Enable();
    void Disable();
    void SetTip(XString tipText);
    bool IsShown() const { return shown; }

    HWND window = nullptr;
    XString tip;
    NOTIFYICONDATAA data;
    bool shown = false;
};
