// Test helpers for the LCD: fonts whose glyph cells are all distinct, an LCD
// created on them, and its picture read as text, so a test can assert that a
// row shows "  1: 42".
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "lcd/ButtonActions.h"
#include "lcd/TCalcHost.h"
#include "lcd/TColor.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcObj.h"

namespace lcdtest {

// The host the helpers below give their LCD to and whose modal runs a Script
// takes over. Each test layer defines testedHost(): the fake host of the
// screens' tests (testhost.cpp), the application object in the app tests
// (tests/app/support/calc.cpp).
class TestedHost {
public:
    // The host as the screens see it.
    virtual TCalcHost& screens() = 0;
    // The host holds this LCD from now on, its main line wired to the host; null: none.
    virtual void holdDisplay(TLCDDisplay* lcd) = 0;
    // What the host's Terminated() answers.
    virtual void setTerminated(bool on) = 0;

protected:
    ~TestedHost() = default;
};
TestedHost& testedHost();

// The LCD to build; the defaults are the default skin's geometry.
struct Geometry {
    int width = 264, height = 157, top = 14, bottom = 14;
    int normalWidth = 12, normalHeight = 16, smallWidth = 8, smallHeight = 12;
    TColor back = lcdRgb(192, 200, 176), ink = lcdRgb(0, 0, 0);
};

// Writes a 24-bit bottom-up BMP of w x h pixels, colour(x, y) for each.
bool writeBmp(std::string const& path, int w, int h, TColor (*colour)(int x, int y, void* context), void* context);

// Ink of the synthetic glyph `code` at (x, y) of its cell: code 32 is blank,
// every other cell has a mark at (0, 0) and the code's bits in rows 1 and 2;
// the last row and column, and (w - 2, h - 2), are always paper. Needs w >= 6, h >= 5.
bool syntheticInk(int code, int x, int y, int cellWidth, int cellHeight);
// Writes the synthetic font picture (black on white) into the current folder; returns its path.
std::string syntheticFont(int cellWidth, int cellHeight);
// The file as the shell hands it to a reader: its path as the name, its
// bytes (none for a file that does not open).
TFileBytes fileBytes(std::string const& path);

// A created LCD on synthetic fonts with the seven header sections; the tested
// host holds it (and answers for its main line) until it is deleted.
using LcdPtr = std::unique_ptr<TLCDDisplay, void (*)(TLCDDisplay*)>;
LcdPtr makeLcd(Geometry const& g = Geometry());
// The same, on the given font pictures; null when Create fails.
LcdPtr makeLcd(Geometry const& g, std::string const& normalFont, std::string const& smallFont);

// Sample texts in the header sections ("RPN", "Deg", "Fix", both shift marks,
// "ALPHA", and spare when not null) and the six key labels, drawn at the next clear.
void fillStatus(TLCDDisplay& lcd, char const* const (&keys)[6], char const* spare = nullptr);

// A snapshot of the LCD's picture, decoded against the synthetic fonts.
class Screen {
public:
    explicit Screen(TLCDDisplay& lcd);

    // 'i' ink, 'b' background, '?' another colour, ' ' outside the LCD.
    char pixel(int x, int y) const;
    // The colour at (x, y); TColor(-1) outside the LCD.
    TColor colour(int x, int y) const;
    // Text row r (0 above the key bar) in normal-font cells, trailing blanks cut;
    // '?' for a cell that is no glyph. Inverted cells read as their glyph.
    std::string row(int r) const;
    // '^' under each inverted cell of row r, '.' elsewhere, trailing '.' cut.
    std::string marks(int r) const;
    // `count` cells from pixel (x, y), normal or small font; '?' for no glyph.
    std::string cells(int x, int y, int count, bool small, bool* inverted = nullptr) const;
    // The header row in small-font cells from x = 0, y = 1, trailing blanks cut.
    std::string header() const;
    // The label of function key 1 to 6 as the bar shows it; "?" when none fits.
    std::string funcKey(int index) const;
    // The picture as a 24-bit BMP file.
    bool save(std::string const& path) const;

private:
    // Code of the cell at (x, y): 0-255, 32 for a blank cell, -1 for no glyph.
    int decode(int x, int y, int cw, int ch, bool* inverted) const;

    TLCDDisplay& lcd_;
    int width_, height_;
    std::vector<TColor> pixels_;
};

// A text as a std::string; "" for an empty text without buffer.
std::string str(XString const& s);

// ---- Modal runs
//
// A modal object runs through its host (TCalcHost::RunModal), so a test cannot
// call its ExecAction from outside while it runs. A Script queues what the
// user would do; the tested host's RunModal hands each modal run to the
// current script, which carries the steps out one by one, the way the
// application hands a key's action to its active object, until the object
// closes or the program ends. No message loop runs:
//
//     lcdtest::Script s;                          // drops what an earlier test left
//     s.action(btnDown).action(btnDown).snapshot().action(btnEnter);
//     int id = s.run(*menu);                      // menu->ShowModal() with the steps inside
//     EXPECT_FALSE(s.hung());
//     EXPECT_EQ("...", s.shot(0).row(3));         // the LCD while the menu was open
//
// A run opened by a step (a box opened from a menu) takes the next steps from
// the same queue. After each action the LCD is painted as the application's
// paint does (the host's LCD cleared, then its active object's Refresh, which
// draws the open windows on top); repaint(false) turns that off.
//
// Bound: when a modal run needs a step and none is left (or maxSteps have
// been carried out), nothing more can end it: the script notes hung(), makes
// the host's Terminated() true (every modal run ends on it) and the test
// fails instead of hanging. Only one Script exists at a time; its destructor
// makes Terminated() false again and drops leftover steps.
class Script {
public:
    Script();
    ~Script();
    Script(Script const&) = delete;
    Script& operator=(Script const&) = delete;

    // An action for the host's active object, as a key press gives it.
    Script& action(TButtonAction a);
    Script& actions(std::initializer_list<TButtonAction> list);
    // An action for a given object instead.
    Script& actionTo(TCalcObject* target, TButtonAction a);
    // An action with the character typed on the keyboard for it, for the host's active object.
    Script& typed(TButtonAction a, char character);
    // InputChar of the host's active object, one call per character.
    Script& chars(std::string const& text);
    // Runs f inside the run (to look at the LCD or at objects while a box is open).
    Script& call(std::function<void()> f);
    // Keeps a Screen of the LCD as it is at this step; see shot().
    Script& snapshot();
    // The application starts closing (the host's Terminated() becomes true).
    Script& terminate();
    Script& repaint(bool on);

    // Runs object.ShowModal() with the steps and returns its result.
    int run(TCalcObject& object);
    // Runs f (for a function that shows a box itself).
    void runWith(std::function<void()> f);

    bool hung() const { return hung_; }
    // Actions that came back from ExecAction not consumed, in order.
    std::vector<TButtonAction> const& unconsumed() const { return unconsumed_; }
    // Snapshots in the order taken; an empty-canvas Screen when i is out of range.
    Screen const& shot(size_t i) const;
    size_t shots() const { return shots_.size(); }
    int delivered() const { return delivered_; }

    // The modal run of `object`, called by the tested host's RunModal: steps
    // until the object closes or the host's Terminated().
    void runModal(TCalcObject& object);

    static Script* current();
    static int const maxSteps = 10000;

private:
    struct Step {
        enum Kind { Action, Char, Call } kind;
        TAction action;
        TCalcObject* target;
        std::function<void()> f;
    };
    void add(Step step);
    void deliver();
    void paint();
    // Nothing more can end the runs that are open.
    void giveUp();

    std::deque<Step> steps_;
    std::vector<TButtonAction> unconsumed_;
    std::vector<std::unique_ptr<Screen>> shots_;
    bool repaint_ = true;
    bool hung_ = false;
    int delivered_ = 0;
};

// A plain screen to open windows over: it draws `marker` on text row
// markerRow and keeps the actions that reach it unconsumed in `received`.
class TestScreen : public TCalcObject {
public:
    explicit TestScreen(TCalcHost* calc, std::string marker = "SCREEN", int markerRow = 0);
    void Refresh() override;
    void Activate() override;
    void ExecAction(TAction& action) override;

    std::string marker;
    int markerRow;
    std::vector<TButtonAction> received;
    int refreshes = 0;
};

}  // namespace lcdtest
