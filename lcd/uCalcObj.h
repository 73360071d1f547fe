// TCalcObject: the base of every screen and every box drawn on the LCD. It
// owns six function keys, may have one child window open over it that gets
// every action first, and can run modally: the host runs its loop.
#pragma once


#include "core/astring.h"
#include "lcd/ButtonActions.h"
#include "lcd/TPixels.h"
#include "lcd/TRect.h"
#include "lcd/uFuncKey.h"

class TCalcHost;
class TLCDDisplay;
class xmlnode;

// Result of a modal run: an answer for windows, the chosen item's id for menus.
enum TModalResult { mrNone = 0, mrCancel = 1, mrOk = 2, mrYes = 3, mrNo = 4 };

// Nested modal runs deeper than this are refused (ShowModal returns mrNone at once).
enum { maxModalDepth = 16 };

class TCalcObject {
public:
    TCalcObject(TCalcHost* calc, TCalcObject* parent);
    virtual ~TCalcObject();
    TCalcObject(TCalcObject const&) = delete;
    TCalcObject& operator=(TCalcObject const&) = delete;

    virtual void Open();
    virtual void Close();
    // Draws the object into the LCD canvas, then its child on top.
    virtual void Refresh() = 0;
    // Makes the object current (keys, header, input style) and draws it.
    virtual void Activate() = 0;
    virtual void InputChar(int ch);
    // The child gets the action first; see uCalcObj.cpp. Screens call this first.
    // An action taken (by the object or its child) becomes btnNone; one left
    // for the caller stays as it was.
    virtual void ExecAction(TAction& action) = 0;
    // COPY: the text of the object's selection, which then ends; false when
    // nothing is selected.
    virtual bool CopySelected(XString&) { return false; }
    // The keyboard's copy with nothing selected: the text of the value the
    // object shows newest, in full as COPY gives it; false when there is none.
    virtual bool CopyShown(XString&) const { return false; }
    // The object's part of the state file: written as children of its element,
    // read back from them. The load returns how many saved values it left out
    // (the stack's for want of room); 0 for what it reads whole.
    virtual void SaveState(xmlnode*) {}
    virtual int LoadState(xmlnode*) { return 0; }
    // Runs the object modally through the host (TCalcHost::RunModal) until it
    // closes or the program ends; the answer, mrNone at once past the depth cap.
    virtual int ShowModal();

    bool IsClosed() const { return closed; }
    bool HasChild() const { return child != nullptr; }
    bool IsModal() const { return modal; }
    // The modal flag of the innermost object of the child chain.
    bool IsModalEx() const;
    // The innermost object of the child chain (this one when it has no child):
    // the parent for a window opened while others are open.
    TCalcObject* Innermost();
    TCalcObject* GetChild() const { return child; }
    TCalcObject* GetParent() const { return parent; }
    void SetChild(TCalcObject* c) { child = c; }
    TLCDDisplay* GetLCD() const { return lcd; }
    int GetResult() const { return result; }

    void SetName(XString n) { name = n; }
    XString GetName() const { return name; }
    void setParentName(XString n);
    XString getParentName() const;

    void DefFunc(int index, XString label, TButtonAction action);
    void ClearFunc(int index);
    void ClearAllFunc();
    TButtonAction GetFunc(int index) const;
    // btnF1..btnF6 give the action of that key; any other action btnNone.
    TButtonAction GetFunc(TButtonAction action) const;
    TFunctionKey GetFuncKey(int index) const;
    void StoreFunc();
    void RestoreFunc();
    // Keeps a copy of an LCD rectangle (edges included) until RestoreRect. The program calls neither.
    void StoreRect(TRect& r);
    void RestoreRect(TRect& r);

    TCalcHost* calc;
    TLCDDisplay* lcd;

protected:
    void releaseImage();

    bool closed = false;
    TFunctionKey keys[7];       // 1..6 used
    TFunctionKey savedKeys[7];  // the parent's keys while this one is open
    TPixels savedImage;         // black where the rectangle reached past the LCD, as a new bitmap is
    bool keysSaved = false;
    XString name;
    bool modal = false;
    TCalcObject* child = nullptr;
    TCalcObject* parent;
    XString parentName;
    int result = 0;
};

// Runs a window made for this one run (a box or a menu, the caller's local
// object) modally and returns its answer; then, when `back` is given, makes
// it the host's active screen again (the screen that opened the window).
int RunWindow(TCalcObject& window, TCalcObject* back = nullptr);
