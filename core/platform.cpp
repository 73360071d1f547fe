#include "core/platform.h"

namespace platform {

static MessageBoxHook g_hook = nullptr;

int systemMessageBox(char const* text, char const* caption, unsigned flags);

int messageBox(char const* text, char const* caption, unsigned flags)
{
    if (g_hook)
        return g_hook(text, caption, flags);
    return systemMessageBox(text, caption, flags);
}

MessageBoxHook setMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook old = g_hook;
    g_hook = hook;
    return old;
}

}  // namespace platform
