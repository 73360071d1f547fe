// Message boxes, beeps and pauses: the system's own unless a test hook is set.
#include "core/platform.h"

namespace platform {

// Sends each message box, beep, pause and clipboard call either to a hook held in one of four
// static pointers or to a system function declared below. A null pointer selects the system
// function. Each setter swaps its pointer and returns the old one, so a caller can put the earlier
// hook back when done.
static MessageBoxHook g_hook = nullptr;

static BeepHook g_beepHook = nullptr;
static SleepHook g_sleepHook = nullptr;
// Only the address is kept, so the hook object must live until another is set.
static ClipboardHook const* g_clipboardHook = nullptr;

int systemMessageBox(char const* text, char const* caption, unsigned flags, void* owner);
void systemBeep(unsigned hertz, unsigned ms);
void systemSleep(unsigned ms);
bool systemSetClipboardText(char const* text, void* owner);
bool systemClipboardText(std::string& text, unsigned& refused);

int messageBox(char const* text, char const* caption, unsigned flags, void* owner)
{
    if (g_hook)
        return g_hook(text, caption, flags, owner);
    return systemMessageBox(text, caption, flags, owner);
}

MessageBoxHook setMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook old = g_hook;
    g_hook = hook;
    return old;
}

void beep(unsigned hertz, unsigned ms)
{
    if (g_beepHook)
        g_beepHook(hertz, ms);
    else
        systemBeep(hertz, ms);
}

BeepHook setBeepHook(BeepHook hook)
{
    BeepHook old = g_beepHook;
    g_beepHook = hook;
    return old;
}

void sleep(unsigned ms)
{
    if (g_sleepHook)
        g_sleepHook(ms);
    else
        systemSleep(ms);
}

SleepHook setSleepHook(SleepHook hook)
{
    SleepHook old = g_sleepHook;
    g_sleepHook = hook;
    return old;
}

bool setClipboardText(char const* text, void* owner)
{
    // Null is refused before the choice, so hook and system function both get a real string.
    if (!text)
        return false;
    if (g_clipboardHook)
        return g_clipboardHook->set(text);
    return systemSetClipboardText(text, owner);
}

bool clipboardText(std::string& text, unsigned& refused)
{
    // Both results are reset first, so neither carries over from an earlier call.
    text.clear();
    refused = 0;
    if (g_clipboardHook)
        return g_clipboardHook->get(text, refused);
    return systemClipboardText(text, refused);
}

ClipboardHook const* setClipboardHook(ClipboardHook const* hook)
{
    ClipboardHook const* old = g_clipboardHook;
    g_clipboardHook = hook;
    return old;
}

}  // namespace platform
