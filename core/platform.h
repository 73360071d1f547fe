// The few operating-system services the portable layers use.
// Windows builds use the real services; the portable build has stand-ins.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Message box flags and answers with their Win32 values.
enum : unsigned {
    mbOk = 0x00, mbOkCancel = 0x01, mbYesNoCancel = 0x03, mbYesNo = 0x04, mbRetryCancel = 0x05,
    mbIconError = 0x10, mbIconQuestion = 0x20, mbIconWarning = 0x30, mbIconInformation = 0x40,
    mbDefButton2 = 0x100
};
enum : int { idOk = 1, idCancel = 2, idRetry = 4, idYes = 6, idNo = 7 };

// Shows a box owned by the window `owner` (a window handle; null for none)
// and returns the answer. While a hook is set, the hook is called instead
// (tests record what would have been shown).
int messageBox(char const* text, char const* caption, unsigned flags, void* owner = nullptr);
typedef int (*MessageBoxHook)(char const* text, char const* caption, unsigned flags, void* owner);
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);  // returns the previous hook

// A tone of `hertz` for `ms` milliseconds, and a pause. While a hook is set
// it is called instead, so tests see the beeps and never wait.
void beep(unsigned hertz, unsigned ms);
typedef void (*BeepHook)(unsigned hertz, unsigned ms);
BeepHook setBeepHook(BeepHook hook);  // returns the previous hook
void sleep(unsigned ms);
typedef void (*SleepHook)(unsigned ms);
SleepHook setSleepHook(SleepHook hook);

// ANSI case mapping of n bytes in place.
void upperCase(char* s, unsigned n);
void lowerCase(char* s, unsigned n);

// File look-ups: existence, and size in bytes (-1 when missing).
bool fileExists(char const* path);
long long fileSize(char const* path);

// Saving: a stream's written bytes forced to the disk, and a file put in
// another's place in one step (a crash leaves one or the other whole; a
// directory in the target's place stays and the call fails).
bool syncFile(std::FILE* f);
bool replaceFile(char const* from, char const* to);

// The system's message for the error of the last failed call (the C
// library's or the system's), as the system words it; empty when none is
// known. clearSystemError forgets the error before a call.
std::string systemErrorText();
void clearSystemError();

// The clipboard's text in the 8-bit code page. setClipboardText puts the
// text there, owned by the window `owner` (an HWND on Windows), also as
// Unicode (the standard form, which other programs read); false when the
// clipboard cannot be written. clipboardText gives its text, each character
// as its own byte (core/codepage.h); false when it holds none (`refused` 0)
// or when its text holds a character the code page lacks (its code in
// `refused`, the text empty). While a hook is set it is called instead, so
// tests keep a clipboard of their own.
bool setClipboardText(char const* text, void* owner);
bool clipboardText(std::string& text, unsigned& refused);
struct ClipboardHook {
    bool (*set)(char const* text);
    bool (*get)(std::string& text, unsigned& refused);
};
ClipboardHook const* setClipboardHook(ClipboardHook const* hook);  // returns the previous hook

}  // namespace platform
