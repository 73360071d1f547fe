// TCalcShell: what the calculator core (calc/TCalcCore.h) asks of the
// platform it runs on. The Win32 program implements it in app/TCalc.h; the
// core's tests and the screens fuzz target with a fake of their own. The
// core never calls the platform itself: everything it needs of one is here.
#pragma once

#include <string>

#include "core/astring.h"
#include "lcd/TRect.h"

class TCalcObject;

class TCalcShell {
public:
    TCalcShell() = default;
    virtual ~TCalcShell() = default;
    TCalcShell(TCalcShell const&) = delete;
    TCalcShell& operator=(TCalcShell const&) = delete;

    // The LCD's picture changed inside `area` (LCD pixel coordinates); the
    // shell shows the picture at its next paint. An empty area: the LCD has no
    // picture yet, so the whole window is shown again.
    virtual void Repaint(TRect const& area) = 0;
    // A tone of `hertz` for `ms` milliseconds; returns at once.
    virtual void Beep(unsigned hertz, unsigned ms) = 0;
    // A system box with the program's error caption and an OK button; returns
    // when the person closed it.
    virtual void ErrorBox(XString const& text) = 0;
    // The clipboard's text (8-bit code page, each character its own byte:
    // core/codepage.h); false when it holds none (`refused` 0) or when its
    // text holds a character the code page lacks (its code in `refused`).
    virtual bool ClipboardText(std::string& text, unsigned& refused) = 0;
    // Puts `text` on the clipboard; false when the clipboard cannot be written.
    virtual bool SetClipboardText(std::string const& text) = 0;
    // The nested message loop: hands the person's actions to the core until
    // `object` closes or the core is terminated (TCalcCore::Terminated).
    virtual void RunModal(TCalcObject& object) = 0;
    // The window goes out of sight; the tray icon and the hot key bring it back.
    virtual void Hide() = 0;
    // Keeps the state file at `path`, which the core found damaged while it
    // read the file's bytes, beside it before any save replaces it; the file
    // itself stays. The copy's path, empty when none could be made; cause
    // then says why (the system's words where it names the reason).
    virtual XString KeepDamagedState(XString const& path, std::string& cause) = 0;
    // The person ends the program (CLOSE); the core asks once and is
    // terminated when this returns. The shell writes the state where the
    // platform keeps it while the screens still show (the box of a failed
    // save appears over them), then ends its loops.
    virtual void EndProgram() = 0;
};
