// TCalcHost: what the screens and boxes of lcd/ and modes/ need of the
// program that shows them. The calculator core (calc/TCalcCore.h)
// implements it; the screens' tests implement it with a small fake
// (tests/lcd/support/testhost.h). A screen reaches it through its `calc`.
#pragma once

#include <string>

#include "core/astring.h"
#include "lcd/ButtonActions.h"

class TCalcObject;
class TLCDDisplay;

// The tones the screens, the boxes and the core sound through TCalcHost::Beep.
struct TTone {
    unsigned hertz;
    unsigned ms;
};
// A typed character that the screen or the field refuses.
constexpr TTone refusedCharTone = {1500, 30};
// An action that no screen consumes and the core does not handle.
constexpr TTone unhandledActionTone = {1500, 15};
// An error box, before it shows.
constexpr TTone errorBoxTone = {200, 30};
class atomstack;
class atominter;

class TCalcHost {
public:
    TCalcHost() = default;
    virtual ~TCalcHost() = default;
    TCalcHost(TCalcHost const&) = delete;
    TCalcHost& operator=(TCalcHost const&) = delete;

    // Modal runs and the end of the program.
    // The program is ending: every modal run stops and no screen opens another window.
    virtual bool Terminated() const = 0;
    // Gives the person's actions to the active screen until `object` closes or Terminated(): ShowModal's loop.
    virtual void RunModal(TCalcObject& object) = 0;

    // The screens.
    // The screen the actions go to; null before the first one is made.
    virtual TCalcObject* ActiveObject() const = 0;
    // Makes `object` the screen the actions go to; returns the one before.
    virtual TCalcObject* setActiveObject(TCalcObject* object) = 0;
    // Whether the function menus open on their keys: on in the two modes, off while an application shows.
    virtual void SetMenusEnabled(bool on) = 0;
    // In the RPN mode, pushes the number still typed in its line as ENTER would; false (the text stays,
    // its error shown) when it does not push. True when nothing is typed or there is no RPN mode.
    virtual bool PushTypedInput() = 0;

    // What the person sees and hears.
    // The LCD every screen draws on; null while there is none.
    virtual TLCDDisplay* Display() const = 0;
    // Asks for the LCD to be shown again; a screen calls it after drawing.
    virtual void Invalidate() = 0;
    // A tone of `hertz` for `ms` milliseconds (one of the TTone constants above).
    virtual void Beep(unsigned hertz, unsigned ms) = 0;
    // A system error box with the program's error caption.
    virtual void ErrorMsg(XString text) = 0;
    // The clipboard's text (8-bit code page); false when it holds none, or
    // when it holds a character the code page lacks, which the host has
    // then refused in words (nothing is pasted).
    virtual bool ClipboardText(std::string& text) = 0;

    // Keys and menus.
    // The menu character of the first skin key that carries the action; 0 when none does.
    virtual char GetButtonChar(TButtonAction action) = 0;
    // Runs the unit menus over the innermost open window; the chosen unit goes into the LCD's main input line.
    virtual void UOMCategory() = 0;

    // The engine objects (the settings live in the stack).
    // The value stack the RPN mode shows; the algebraic mode's results go onto it too.
    virtual atomstack* Stack() const = 0;
    // The interpreter the algebraic mode evaluates its lines with.
    virtual atominter* Inter() const = 0;
};
