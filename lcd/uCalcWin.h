// TCalcWin: the framed window every modal box on the LCD is drawn as (outline,
// drop shadow, caption bar, answer keys on the function-key row), and
// TCalcScrollBar, the small vertical bar the menus show.
//
// Use: the message boxes, menus and input boxes derive from TCalcWin; nobody
// opens a bare one. A kind is made by its opener with the active screen (or
// the opening window) as parent, configured (SetCaption, SetButtons, its own
// content), run with RunWindow (lcd/uCalcObj.h) and its result read at once:
//     TInputBox box(calc, this);
//     box.SetButtons(wbOk | wbCancel);
//     if (RunWindow(box) == mrOk) text = box.GetText();
// While it runs the window is its parent's child: it gets every action first
// and its keys stand on the function-key row; on an answer it closes and the
// parent gets its keys back. ENTER answers mrOk and CANCEL mrCancel whatever
// keys the window shows; a key it has no use for sounds the refused-key tone
// (refusedCharTone), so no key vanishes without a sign.
#pragma once

#include "lcd/uCalcObj.h"

// The answer keys of a framed window (a bit set for SetButtons).
enum TCalcWinButtons { wbOk = 1, wbCancel = 2, wbYes = 4, wbNo = 8 };

// The answer keys of menus and input boxes, and of a confirmation.
enum { wbOkCancel = wbOk | wbCancel, wbYesNoCancel = wbYes | wbNo | wbCancel };

class TCalcWin : public TCalcObject {
public:
    TCalcWin(TCalcHost* calc, TCalcObject* parent);

    void Refresh() override;
    // Links the window as its parent's child, takes over the keys, draws it, result mrNone.
    void Activate() override;
    // The open child first; F1-F6 become their key's action; the answers close
    // the window; any other key sounds the refused-key tone and goes no further.
    void ExecAction(TAction& action) override;
    int ShowModal() override;

    // With centring on, x and y are ignored: the window is centred on the text area.
    virtual void SetBounds(int x, int y, int w, int h);
    void SetShadow(int width) { shadow = width; }
    void SetCaption(XString text) { caption = text; }
    void SetInvertCaption(bool on) { invertCaption = on; }
    void SetButtons(int bits) { buttons = bits; }
    void SetCenter(bool on);
    void calcCaption();
    void calcClient();

    XString GetCaption() const { return caption; }
    int Left() const { return x; }
    int Top() const { return y; }
    int Width() const { return w; }
    int Height() const { return h; }
    int ShadowWidth() const { return shadow; }
    int CaptionHeight() const { return captionHeight; }
    int ClientWidth() const { return clientWidth; }
    int ClientHeight() const { return clientHeight; }

protected:
    // Closes with an answer: result, then Close through the virtual slot.
    void answer(int modalResult);
    // What every kind does with an action first: the open child gets it (and
    // the program's end closes the window); an F key without action is
    // refused; the answers close the window, btnClose goes. True when the
    // action was one of those (it is then btnNone, or what the child left);
    // false leaves it, F1-F6 turned into their key's action, to the kind.
    bool answered(TAction& action);
    // A key the window has no use for: the refused-key tone, and the action
    // goes no further (btnNone is no key: nothing sounds).
    void refuseKey(TAction& action);
    // The outline and the shadow alone.
    void drawFrame();
    // Frame, shadow, interior and caption: what every kind draws first.
    void drawWindow();
    // An open child (a menu opened from the window) lies on top.
    void refreshChild();

    int x = 0, y = 0, w = 0, h = 0;
    int clientWidth = 0, clientHeight = 0, captionHeight = 0;
    int shadow = 0;
    int buttons = 0;
    XString caption;
    bool invertCaption = false;
    bool centered = true;
};

// Style of a scroll bar: the thumb inside the outline, or the outline alone.
enum TCalcScrollBarStyle { sbThumb = 0, sbOutline = 1 };

class TCalcScrollBar {
public:
    explicit TCalcScrollBar(TLCDDisplay* lcd);

    void SetBounds(int left, int top, int width, int height);
    void SetLayout(double minimum, double maximum, double page);
    void SetStyle(int s) { style = s; }
    void SetPosition(double p) { position = p; }
    // True when there is a display and the page is less than the range.
    bool Visible();
    // Draws the outline and the thumb, clipped to the bar and the LCD.
    void Draw();

    TLCDDisplay* lcd;
    double minimum = 0, maximum = 0, position = 0, page = 0;
    int style = sbThumb;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
};
