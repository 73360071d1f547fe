// The notification-area icon: added once, removed by the owner before its window goes.
#include "app/TTrayIcon.h"

#include <cstring>

TTrayIcon::TTrayIcon()
{
    // The zeroed icon handle makes Enable do nothing until Create has set one.
    std::memset(&data, 0, sizeof(data));
    data.cbSize = sizeof(data);
}

void TTrayIcon::SetTip(XString tipText)
{
    tip = tipText;
    char const* text = tip.c_str();
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > trayTipLength)
        n = trayTipLength;
    // Clearing the whole field ends a cut text with a zero and removes the rest of a longer old
    // tip. Only `data` changes here, not an icon already shown.
    std::memset(data.szTip, 0, sizeof(data.szTip));
    if (n)
        std::memcpy(data.szTip, text, n);
}

void TTrayIcon::Create(HWND owner, HICON icon, XString tipText)
{
    window = owner;
    data.cbSize = sizeof(data);
    data.hWnd = owner;
    data.uID = trayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = trayCallbackMessage;
    data.hIcon = icon;
    SetTip(tipText);
}

void TTrayIcon::Enable()
{
    if (shown || !data.hIcon)
        return;
    // On failure `shown` stays false, so a later call tries again.
    if (!Shell_NotifyIconA(NIM_ADD, &data))
        return;
    Shell_NotifyIconA(NIM_MODIFY, &data);
    shown = true;
}

void TTrayIcon::Disable()
{
    if (!shown)
        return;
    Shell_NotifyIconA(NIM_DELETE, &data);
    shown = false;
}
