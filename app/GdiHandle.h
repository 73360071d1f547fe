// Owners of Win32 handles that free them when they go: GDI objects (bitmaps,
// regions) and menus. release() hands a handle to the system (a region given
// to the window).
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

struct GdiDelete {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <class Handle>
using GdiHandle = std::unique_ptr<std::remove_pointer_t<Handle>, GdiDelete>;

struct MenuDestroy {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroy>;
