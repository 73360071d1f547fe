// The calculator core on a fake shell, worked as a person would: the MODE
// menu to the algebraic mode, an expression, an application, a store, and a
// restart through the state file; the own actions, CLOSE and MINIMIZE, the
// header and the keys by the shift rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "calc/TCalcCore.h"
#include "core/astrings.h"
#include "core/codepage.h"
#include "engine/atom.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/THistory.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcModeKeys.h"
#include "modes/uCalcRPN.h"
#include "tests/calc/support/coretest.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/bytefiles.h"
#include "tests/support/clipboard.h"
#include "tests/support/msgbox.h"
#include "tests/support/tempfile.h"

using calctest::core;
using calctest::shell;

namespace {

class Core : public testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override
    {
        calctest::reset();
        lcd.reset();
        testsupport::removeTestClipboard();
    }
    // A new core on a new LCD, made as the program makes it.
    void start()
    {
        calctest::reset();
        lcd = lcdtest::makeLcd();
        ASSERT_TRUE(lcd);
        core().Create();
        testsupport::beeps().clear();
    }
    static bool press(TButtonAction a, char typed = 0)
    {
        TAction action(a, typed);
        return core().ExecAction(action);
    }
    static void type(std::string const& text)
    {
        for (char c : text)
            press(TypedCharAction(c), c);
    }
    // The steps go to the modal runs that `a` opens.
    static void pressWith(lcdtest::Script& s, TButtonAction a)
    {
        s.runWith([a] { press(a); });
        EXPECT_FALSE(s.hung()) << a;
    }
    std::string screenRow(int r)
    {
        core().DrawScreen(false);
        return lcdtest::Screen(*lcd).row(r);
    }
    double top() const
    {
        atom const& value = core().Stack()->peek(0);
        return value.isdouble() ? double(value) : -1;
    }

    lcdtest::LcdPtr lcd{nullptr, nullptr};
};

TEST_F(Core, WorkedAsAPersonWouldAndRestartedThroughTheStateFile)
{
    // MODE, 1.WORKING MODE, then ALGEBRAIC (the menu opens on RPN).
    ASSERT_EQ(core().ActiveObject(), static_cast<TCalcObject*>(core().RPN()));
    {
        lcdtest::Script s;
        s.action(btnEnter).action(btnUp).action(btnEnter);
        pressWith(s, btnMode);
    }
    EXPECT_EQ(algModeName, core().ModeName());
    ASSERT_EQ(core().ActiveObject(), static_cast<TCalcObject*>(core().Algebraic()));

    type("2*(3+4)");
    EXPECT_TRUE(press(btnEnter));
    EXPECT_EQ(14, top());
    ASSERT_GT(core().Algebraic()->History().count(), 0);

    // STO: the result under the name A.
    {
        lcdtest::Script s;
        s.typed(btnA, 'A').action(btnEnter);
        pressWith(s, btnSto);
    }
    atom const* stored = core().Variables()->atomByName("A");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(14, double(*stored));

    // The variables list shows A, then closes; the algebraic screen is back.
    {
        lcdtest::Script s;
        bool shown = false;
        s.call([&] {
            core().DrawScreen(false);
            lcdtest::Screen screen(*lcd);
            for (int r = 0; r < 8 && !shown; ++r)
                shown = screen.row(r).find("A") != std::string::npos;
        });
        s.action(btnCancel);
        pressWith(s, btnVar);
        EXPECT_TRUE(shown);
    }
    EXPECT_EQ(core().ActiveObject(), static_cast<TCalcObject*>(core().Algebraic()));

    // APPS, 1.CONSTANTS LIBRARY: its select key puts Pi into the line.
    {
        lcdtest::Script s;
        s.action(btnEnter).action(btnF6);
        pressWith(s, btnApps);
    }
    EXPECT_EQ(core().ActiveObject(), static_cast<TCalcObject*>(core().Algebraic()));
    EXPECT_EQ("3.141592653589793", lcdtest::str(lcd->inputLine->text));
    type("*2");
    EXPECT_TRUE(press(btnEnter));
    EXPECT_DOUBLE_EQ(2 * 3.141592653589793, top());
    type("A+1");

    // The state as the program writes it, read by a new core.
    TCalcSettings settings = core().CurrentSettings();
    settings.left = 12;
    std::unique_ptr<xmltree> doc = core().StateDocument(settings);
    std::string const file = "core_state_" + std::to_string(testsupport::processId()) + ".xml";
    ASSERT_TRUE(doc->saveToFile(file.c_str()));
    start();
    EXPECT_EQ(core().ActiveObject(), static_cast<TCalcObject*>(core().RPN())) << "a new core starts in the RPN mode";
    TCalcStateData data;
    readCalcState(fileload::flRead, testsupport::readAll(file), data);
    std::remove(file.c_str());
    ASSERT_EQ(ssRead, data.status) << lcdtest::str(data.problem());
    EXPECT_EQ(12, data.settings.left);
    EXPECT_EQ(0, core().ApplyState(data));
    EXPECT_EQ(algModeName, core().ModeName());
    EXPECT_DOUBLE_EQ(2 * 3.141592653589793, top());
    ASSERT_NE(core().Variables()->atomByName("A"), nullptr);
    EXPECT_EQ(14, double(*core().Variables()->atomByName("A")));
    EXPECT_EQ("A+1", lcdtest::str(lcd->inputLine->text));
    EXPECT_GT(core().Algebraic()->History().count(), 0);
}

TEST_F(Core, OwnActionsSetTheSettingsAndTheHeaderShowsThem)
{
    struct Case {
        TButtonAction action;
        std::string header;
    } const cases[] = {
        {btnAngleDeg, "Deg"},
        {btnFormatFixed, "Fix"},
        {btnFormatExp, "Exp"},
        {btnAngleRad, "Rad"},
        {btnFormatDefault, "Dfl"},
    };
    for (Case const& c : cases) {
        EXPECT_TRUE(press(c.action)) << c.header;
        core().DrawScreen(false);
        EXPECT_NE(lcdtest::Screen(*lcd).header().find(c.header), std::string::npos) << c.header;
    }
    EXPECT_EQ(amRad, core().Stack()->getanglemeasure());
    EXPECT_TRUE(testsupport::beeps().empty());
}

// The message box open over the active screen; null when none is.
TCalcMsgBox const* openMessageBox()
{
    TCalcObject* o = core().ActiveObject();
    return o ? dynamic_cast<TCalcMsgBox const*>(o->Innermost()) : nullptr;
}

// While a box waits for its answer, a key typed on the keyboard that the box
// does not take sounds the refused-key tone and changes nothing: the box
// stays open, the line and the stack as they were; its answers are its own.
TEST_F(Core, AKeyTypedWhileABoxWaitsBeepsAndChangesNothing)
{
    struct Case {
        char const* before;  // typed before the key that opens the box
        TButtonAction opener;
        char const* typed;   // while the box is open
        TButtonAction answer;
        char const* message;
        int depth;  // of the stack at the end
    } const cases[] = {
        {"1_H\r7", btnAdd, "5.5", btnEnter, "(+): A measured value and a number cannot be added!", 2},
        {"1\r2\r", btnClear, "2", btnF2, "Do you want to drop everything from stack?", 2},
        {"1\r2\r", btnClear, "25+", btnF1, "Do you want to drop everything from stack?", 0},
    };
    for (Case const& c : cases) {
        start();
        for (char const* t = c.before; *t; ++t)
            *t == '\r' ? press(btnEnter) : press(TypedCharAction(*t), *t);
        std::string message, lineBefore, lineWhileOpen;
        bool stillOpen = false;
        size_t beepsWhileOpen = 0;
        lcdtest::Script s;
        s.call([&] {
            TCalcMsgBox const* box = openMessageBox();
            message = box ? lcdtest::str(box->MessageText()) : "<no box>";
            lineBefore = lcdtest::str(lcd->inputLine->text);
            testsupport::beeps().clear();
            for (char const* t = c.typed; *t; ++t)
                core().TypeChar(*t);
            stillOpen = openMessageBox() == box && box;
            lineWhileOpen = lcdtest::str(lcd->inputLine->text);
            beepsWhileOpen = testsupport::beeps().size();
        });
        s.call([&] { core().NamedAction(c.answer); });
        s.runWith([&] { press(c.opener); });
        EXPECT_FALSE(s.hung()) << c.typed;
        EXPECT_EQ(c.message, message) << c.typed;
        EXPECT_TRUE(stillOpen) << c.typed;
        EXPECT_EQ(lineBefore, lineWhileOpen) << c.typed;
        ASSERT_EQ(std::strlen(c.typed), beepsWhileOpen) << c.typed;
        for (size_t i = 0; i < beepsWhileOpen; ++i) {
            EXPECT_EQ(refusedCharTone.hertz, testsupport::beeps()[i].hertz) << c.typed;
            EXPECT_EQ(refusedCharTone.ms, testsupport::beeps()[i].ms) << c.typed;
        }
        EXPECT_EQ(nullptr, openMessageBox()) << c.typed;
        EXPECT_EQ(c.depth, core().Stack()->count()) << c.typed;
    }
}

// The precision box takes 0 to 20; OK on anything else says so, and the box
// stays open with the text (CANCEL then keeps the precision).
TEST_F(Core, PrecisionBoxTakesZeroToTwentyAndSaysSoOtherwise)
{
    struct Case {
        char const* typed;
        char const* message;  // "" when taken
        int precision;
    } const cases[] = {
        {"7", "", 7},
        {"0", "", 0},
        {"20", "", 20},
        {"21", "21 is too large: the precision takes 0 to 20", 5},
        {"25", "25 is too large: the precision takes 0 to 20", 5},
        {"99999999999", "99999999999 is too large: the precision takes 0 to 20", 5},
        {"", "No precision typed: the precision takes 0 to 20", 5},
    };
    for (Case const& c : cases) {
        core().SetPrecision(5);
        std::string message = "<none>", kept;
        lcdtest::Script s;
        s.action(btnBackSpace).action(btnBackSpace);
        for (char const* t = c.typed; *t; ++t)
            s.typed(TypedCharAction(*t), *t);
        s.action(btnEnter);
        if (*c.message) {
            s.call([&] {
                TCalcObject* box = core().ActiveObject() ? core().ActiveObject()->GetChild() : nullptr;
                auto const* error = box ? dynamic_cast<TCalcMsgBox const*>(box->GetChild()) : nullptr;
                message = error ? lcdtest::str(error->MessageText()) : "<no message box>";
            });
            s.action(btnEnter).call([&] {
                auto const* box = core().ActiveObject() ? dynamic_cast<TInputBox const*>(core().ActiveObject()->GetChild()) : nullptr;
                kept = box ? lcdtest::str(box->GetText()) : "<no box>";
            });
            s.action(btnCancel);
        }
        pressWith(s, btnPrecision);
        EXPECT_EQ(c.precision, core().Stack()->getprecision()) << c.typed;
        if (*c.message) {
            EXPECT_EQ(c.message, message) << c.typed;
            EXPECT_EQ(c.typed, kept) << c.typed;
        }
    }
}

// The input box open over the active screen (under an error box over it); null when none is.
TInputBox const* openInputBox()
{
    TCalcObject* o = core().ActiveObject();
    return o ? dynamic_cast<TInputBox const*>(o->GetChild()) : nullptr;
}

// The precision box offers the precision selected, so the first key typed
// replaces it; it shows the text as typed on the keyboard, minus and point
// too, and OK on one it does not take says why, the text kept with the
// cursor at the fault.
TEST_F(Core, PrecisionBoxShowsWhatIsTypedAndRefusesItInWords)
{
    struct Case {
        char const* typed;
        char const* message;  // "" when taken
        int cursor;           // after the refusal
        int precision;
    } const cases[] = {
        {"25", "25 is too large: the precision takes 0 to 20", 2, 5},
        {"-1", "-1 is below 0: the precision takes 0 to 20", 0, 5},
        {"3.5", "3.5 is not a whole number: the precision takes 0 to 20", 1, 5},
        {"12", "", 0, 12},
        {"3.0", "", 0, 3},
    };
    for (Case const& c : cases) {
        core().SetPrecision(5);
        std::string offered, offeredMarks, shown, message, kept, keptShown;
        int cursor = -1;
        // The box's line as the LCD shows it, and '^' under its inverted cells.
        auto readLine = [&](std::string& text, std::string* marks) {
            core().DrawScreen(false);
            TInputBox const* box = openInputBox();
            if (!box) {
                text = "<no box>";
                return;
            }
            bool inverted[4] = {};
            TRect const r = box->Line()->rect;
            text = lcdtest::Screen(*lcd).cells(int(r.left), int(r.top), 4, false, inverted);
            for (int i = 0; marks && i < 4; ++i)
                *marks += inverted[i] ? '^' : '.';
        };
        lcdtest::Script s;
        s.call([&] {
            readLine(offered, &offeredMarks);
            for (char const* t = c.typed; *t; ++t)
                core().TypeChar(*t);
            readLine(shown, nullptr);
            core().NamedAction(btnEnter);
        });
        if (*c.message) {
            s.call([&] {
                TCalcMsgBox const* error = openMessageBox();
                message = error ? lcdtest::str(error->MessageText()) : "<no message box>";
                core().NamedAction(btnEnter);
            });
            s.call([&] {
                TInputBox const* box = openInputBox();
                kept = box ? lcdtest::str(box->GetText()) : "<no box>";
                cursor = box ? box->Line()->cursor : -1;
                readLine(keptShown, nullptr);
            });
            s.action(btnCancel);
        }
        pressWith(s, btnPrecision);
        EXPECT_EQ("5   ", offered) << c.typed;
        EXPECT_EQ("^...", offeredMarks) << c.typed;
        std::string const typed = (c.typed + std::string(4, ' ')).substr(0, 4);
        EXPECT_EQ(typed, shown) << c.typed;
        EXPECT_EQ(c.precision, core().Stack()->getprecision()) << c.typed;
        EXPECT_EQ(c.message, message) << c.typed;
        if (*c.message) {
            EXPECT_EQ(c.typed, kept) << c.typed;
            EXPECT_EQ(typed, keptShown) << c.typed;
            EXPECT_EQ(c.cursor, cursor) << c.typed;
        }
    }
}

TEST_F(Core, MenusOpenOnlyWhileEnabledAndWhatNobodyTakesBeeps)
{
    // An application disables the menus: MATH then beeps.
    core().SetMenusEnabled(false);
    EXPECT_FALSE(press(btnMathMenu));
    EXPECT_EQ(1u, testsupport::beeps().size());
    core().SetMenusEnabled(true);
    lcdtest::Script s;
    s.action(btnCancel);
    pressWith(s, btnMathMenu);
    EXPECT_EQ(1, s.delivered());
}

// The screen, then the core's table: who takes an action leaves it btnNone,
// and the answer is that; a refused one stays as it was and beeps.
TEST_F(Core, ATakenActionComesBackAsNoneARefusedOneAsItWas)
{
    core().SetMenusEnabled(false);
    struct Case {
        TButtonAction action;
        bool taken;
    } const cases[] = {
        {btnMathMenu, false},  // a menu while the menus are disabled
        {btn1, true},          // the screen's input line types it
        {btnModeAlg, true},    // the core's own (the menus on again)
        {btnNone, true},       // a release after a drag: nothing to do, no beep
        {btnMinimize, true},
    };
    for (Case const& c : cases) {
        testsupport::beeps().clear();
        TAction action(c.action, 0);
        EXPECT_EQ(c.taken, core().ExecAction(action)) << c.action;
        EXPECT_EQ(c.taken ? btnNone : c.action, TButtonAction(action)) << c.action;
        EXPECT_EQ(c.taken ? 0u : 1u, testsupport::beeps().size()) << c.action;
    }
}

TEST_F(Core, CloseEndsTheProgramAfterTheSaveAndMinimizeHides)
{
    EXPECT_TRUE(press(btnMinimize));
    EXPECT_EQ(1, shell().hides);
    EXPECT_EQ(0, shell().ends);
    core().SetCloseHides(true);
    press(btnClose);
    EXPECT_EQ(2, shell().hides);
    EXPECT_FALSE(core().Terminated());
    core().SetCloseHides(false);
    EXPECT_TRUE(press(btnClose));
    EXPECT_EQ(1, shell().ends);
    EXPECT_TRUE(shell().shownAtEnd);  // asked while the screen still shows
    EXPECT_TRUE(core().Terminated());
    EXPECT_EQ(nullptr, core().ActiveObject());
    core().SetTerminated(false);
    core().setActiveObject(core().RPN());
    press(btnClose);
    core().setActiveObject(core().RPN());
    press(btnClose);  // once ended, the end is not asked again
    EXPECT_EQ(2, shell().ends);
}

// The message of the box open innermost over the active screen; empty for none.
std::string innermostMessage()
{
    TCalcObject* active = core().ActiveObject();
    auto const* box = active ? dynamic_cast<TCalcMsgBox const*>(active->Innermost()) : nullptr;
    return box ? lcdtest::str(box->MessageText()) : "";
}

// Typed as the shell hands the keyboard's UTF-16 units on: joined into characters.
void typeUnits(std::u16string const& units)
{
    codepage::TUnitJoiner joiner;
    unsigned codes[2];
    for (char16_t unit : units)
        for (int i = 0, n = joiner.take(unit, codes); i < n; ++i)
            core().TypeCode(codes[i]);
}

std::string const outsideWords = " is not in the calculator's code page, so the LCD cannot show it!";

// A character the code page lacks, typed or pasted in either mode, is
// refused in words naming its code (never read as a look-alike: p for
// U+03C0, v for U+221A), the line and the stack as they were; the code
// page's own characters go in as themselves.
TEST_F(Core, ACharacterOutsideTheCodePageIsRefusedInWordsAndTheLineKept)
{
    testsupport::installTestClipboard();
    struct Case {
        TButtonAction mode;
        char const* before;  // the line typed first
        bool pasted;
        std::u16string text;  // typed unit by unit, or pasted
        char const* refused;  // the code named; null when taken
        char const* after;    // the line when taken
    } const cases[] = {
        {btnModeAlg, "2*", false, u"\u03C0", "U+03C0", nullptr},
        {btnModeAlg, "2*", true, u"\u03C0", "U+03C0", nullptr},
        {btnModeAlg, "", true, u"2*\u03C0", "U+03C0", nullptr},
        {btnModeAlg, "\"a", false, u"\U0001F600", "U+1F600", nullptr},  // a pair of halves, inside a string
        {btnModeAlg, "\"a", true, u"b\xD83D", "U+D83D", nullptr},        // a half without its other half
        {btnModeRPN, "1", false, u"\u221A", "U+221A", nullptr},
        {btnModeRPN, "", true, u"\u221A4", "U+221A", nullptr},
        {btnModeRPN, "", true, u"4\u00D7\u03C0", "U+03C0", nullptr},
        {btnModeAlg, "5_", false, u"\u00B0C", nullptr, "5_\xB0" "C"},
        {btnModeAlg, "", true, u"20_\u00B0F", nullptr, "20_\xB0" "F"},
        {btnModeAlg, "", true, u"\"\u00E4\u00A0\u20AC\"", nullptr, "\"\xE4\xA0\x80\""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.before + std::string(" then ") + (c.refused ? c.refused : "taken"));
        press(c.mode);
        core().Stack()->clear();
        lcd->inputLine->Clear();
        type(c.before);
        std::string const kept = lcdtest::str(lcd->inputLine->text);
        std::string message;
        lcdtest::Script s;
        s.call([&] { message = innermostMessage(); }).action(btnEnter);
        s.runWith([&] {
            if (!c.pasted) {
                typeUnits(c.text);
                return;
            }
            testsupport::putTestClipboardUnicode(c.text);
            press(btnPaste);
        });
        EXPECT_FALSE(s.hung());
        EXPECT_EQ(0, core().Stack()->count());
        if (!c.refused) {
            EXPECT_EQ("", message);
            EXPECT_EQ(c.after, lcdtest::str(lcd->inputLine->text));
            continue;
        }
        EXPECT_EQ((c.pasted ? "Not pasted: the character " : "Not typed: the character ") + std::string(c.refused) +
                      outsideWords,
                  message);
        EXPECT_EQ(kept, lcdtest::str(lcd->inputLine->text));
        EXPECT_EQ(nullptr, core().ActiveObject()->GetChild());
    }
}

// Typed or pasted into a box, the refusal opens over the box, which keeps its text.
TEST_F(Core, ACharacterOutsideTheCodePageLeavesTheBoxItWasTypedIntoAsItWas)
{
    testsupport::installTestClipboard();
    for (bool pasted : {false, true}) {
        std::string before, after, message;
        TCalcObject* box = nullptr;
        lcdtest::Script s;
        s.typed(btn1, '1').call([&] {
            box = core().ActiveObject()->Innermost();
            auto const* input = dynamic_cast<TInputBox const*>(box);
            before = input ? lcdtest::str(input->GetText()) : "<no box>";
        });
        if (pasted)
            s.call([] { testsupport::putTestClipboardUnicode(u"\u03C0"); }).action(btnPaste);
        else
            s.call([] { core().TypeCode(0x3C0); });
        s.call([&] { message = innermostMessage(); }).action(btnEnter).call([&] {
            auto const* input = dynamic_cast<TInputBox const*>(core().ActiveObject()->Innermost());
            after = input && input == box ? lcdtest::str(input->GetText()) : "<the box is gone>";
        });
        s.action(btnCancel);
        pressWith(s, btnPrecision);
        EXPECT_EQ((pasted ? "Not pasted: the character U+03C0" : "Not typed: the character U+03C0") + outsideWords,
                  message);
        EXPECT_NE("<no box>", before);
        EXPECT_EQ(before, after);
    }
}

TEST_F(Core, CopyPutsTheSelectedValueOnTheClipboard)
{
    testsupport::installTestClipboard();
    testsupport::testClipboard() = {};
    type("2");
    press(btnEnter);
    type("3");
    press(btnDiv);
    press(btnUp);
    EXPECT_TRUE(press(btnCopy));
    EXPECT_EQ("0.6666666666666666", testsupport::testClipboard().text);
    // Nothing selected: COPY beeps.
    testsupport::beeps().clear();
    press(btnCopy);
    EXPECT_EQ(1u, testsupport::beeps().size());
}

// The keyboard's copy keys copy the selection as COPY does; with nothing
// selected level 1 in the RPN mode and the newest result in the algebraic
// mode, in full, the screen as it was; with nothing to copy they beep.
TEST_F(Core, TheKeyboardsCopyWithNothingSelectedCopiesTheValueShown)
{
    testsupport::installTestClipboard();
    struct Step {
        char const* typed;      // typed first (\r is ENTER)
        TButtonAction key;      // then pressed; only the copy keys are checked
        char const* clipboard;  // after them; nullptr: a beep, the clipboard unchanged
    } const steps[] = {
        {"", btnCopyShown, nullptr},
        {"2\r3/", btnCopyShown, "0.6666666666666666"},
        {"7\r5", btnCopyShown, "7"},
        {"", btnClear, nullptr},
        {"\"ab", btnCopyShown, "7"},
        {"", btnClear, nullptr},
        {"", btnUp, nullptr},
        {"", btnUp, nullptr},
        {"", btnCopyShown, "0.6666666666666666"},
        {"", btnCopyShown, "7"},
        {"", btnCopy, nullptr},
    };
    for (Step const& c : steps) {
        testsupport::testClipboard() = {"before", true, {}};
        testsupport::beeps().clear();
        for (char const* t = c.typed; *t; ++t)
            *t == '\r' ? press(btnEnter) : press(TypedCharAction(*t), *t);
        int const depth = core().Stack()->count();
        std::string const typed = lcdtest::str(lcd->inputLine->text);
        press(c.key);
        if (c.key != btnCopy && c.key != btnCopyShown)
            continue;
        EXPECT_EQ(c.clipboard ? c.clipboard : "before", testsupport::testClipboard().text) << c.typed;
        EXPECT_EQ(c.clipboard ? 0u : 1u, testsupport::beeps().size()) << c.typed;
        EXPECT_EQ(depth, core().Stack()->count()) << c.typed;
        EXPECT_EQ(typed, lcdtest::str(lcd->inputLine->text)) << c.typed;
        EXPECT_EQ(core().RPN()->screenMode, rpnNormal) << c.typed;
    }
    // The level shows 5 digits; the copy has them all.
    EXPECT_NE(std::string::npos, screenRow(1).find("0.66667"));

    // The algebraic mode: the newest result, not the stack.
    core().SetWorkingMode(algModeName);
    lcd->inputLine->Clear();
    testsupport::testClipboard() = {"before", true, {}};
    testsupport::beeps().clear();
    press(btnCopyShown);
    EXPECT_EQ("before", testsupport::testClipboard().text);
    EXPECT_EQ(1u, testsupport::beeps().size());
    type("2/3");
    press(btnEnter);
    type("1+1");
    press(btnEnter);
    press(btnCopyShown);
    EXPECT_EQ("2", testsupport::testClipboard().text);
    // A selected entry goes as COPY takes it; the selection ends.
    press(btnUp);
    press(btnUp);
    press(btnUp);
    press(btnCopyShown);
    EXPECT_EQ("0.6666666666666666", testsupport::testClipboard().text);
    EXPECT_EQ(core().Algebraic()->screenMode, algNormal);
    EXPECT_EQ(1u, testsupport::beeps().size());
}

// EDIT is no key of the RPN mode: it beeps in every state of the line and in
// a selection, and changes nothing.
TEST_F(Core, EditBeepsInTheRPNMode)
{
    for (char const* typed : {"", "12", "\"ab", "'X", "1 2", "5_km", "\r\x01"}) {
        core().Stack()->clear();
        lcd->inputLine->Clear();
        std::string const t = typed;
        bool const select = t == "\r\x01";
        if (select) {
            type("4");
            press(btnEnter);
            press(btnUp);
        } else {
            type(t);
        }
        std::string const line = lcdtest::str(lcd->inputLine->text);
        std::string const row = screenRow(0);
        int const depth = core().Stack()->count();
        testsupport::beeps().clear();
        EXPECT_FALSE(press(btnEdit)) << t;
        EXPECT_EQ(1u, testsupport::beeps().size()) << t;
        EXPECT_EQ(line, lcdtest::str(lcd->inputLine->text)) << t;
        EXPECT_EQ(row, screenRow(0)) << t;
        EXPECT_EQ(depth, core().Stack()->count()) << t;
        EXPECT_EQ(select ? rpnSelect : rpnNormal, core().RPN()->screenMode) << t;
    }
}

// What COPY and ECHO give for each result of the history, newest first.
struct TakenResults {
    std::vector<std::string> copied, echoed;
};

TakenResults takeResults(TLCDDisplay& lcd)
{
    TakenResults taken;
    int const results = core().Algebraic()->History().count();
    for (int i = 0; i < results; ++i) {
        for (TButtonAction key : {btnCopy, btnEcho}) {
            lcd.inputLine->Clear();
            for (int up = 0; up <= 2 * i; ++up) {
                TAction action(btnUp);
                core().ExecAction(action);
            }
            TAction action(key);
            core().ExecAction(action);
            if (key == btnCopy)
                taken.copied.push_back(testsupport::testClipboard().text);
            else
                taken.echoed.push_back(lcdtest::str(lcd.inputLine->text));
        }
    }
    lcd.inputLine->Clear();
    return taken;
}

// The history's results keep their full values through the state file:
// COPY and ECHO give after a restart what they gave before it, and a result
// ECHOed and worked on computes as before (2/3 then *3 is 2).
TEST_F(Core, HistoryResultsKeepTheirFullValuesAcrossARestart)
{
    testsupport::installTestClipboard();
    core().SetWorkingMode(algModeName);
    struct Case {
        char const* expression;
        char const* copied;  // empty: only as before the restart
    } const cases[] = {
        {"2/3", "0.6666666666666666"},
        {"-1/3", "-0.3333333333333333"},
        {"1/7*1E-20", "1.4285714285714285E-21"},
        {"1E300*7/3", "2.3333333333333332E300"},
        {"SQRT(2)", "1.4142135623730951"},
        {"(1,2)/3", "(0.3333333333333333,0.6666666666666666)"},
        {"2_km/3", "0.6666666666666666_km"},
        {"[1 2]/3", "[0.3333333333333333 0.6666666666666666]"},
        {"#hFF", ""},
        {"2<3", ""},
        {"5", "5"},
    };
    for (Case const& c : cases) {
        lcd->inputLine->InsertText(c.expression);
        EXPECT_TRUE(press(btnEnter)) << c.expression;
        EXPECT_EQ("", lcdtest::str(lcd->inputLine->text)) << c.expression;
    }
    ASSERT_EQ(int(std::size(cases)), core().Algebraic()->History().count());
    TakenResults const before = takeResults(*lcd);
    for (size_t i = 0; i < std::size(cases); ++i) {
        Case const& c = cases[std::size(cases) - 1 - i];
        if (*c.copied) {
            EXPECT_EQ(c.copied, before.copied[i]) << c.expression;
        }
        EXPECT_EQ(before.copied[i], before.echoed[i]) << c.expression;
    }

    std::unique_ptr<xmltree> doc = core().StateDocument(core().CurrentSettings());
    std::string const file = "core_history_" + std::to_string(testsupport::processId()) + ".xml";
    ASSERT_TRUE(doc->saveToFile(file.c_str()));
    start();
    testsupport::installTestClipboard();
    TCalcStateData data;
    readCalcState(fileload::flRead, testsupport::readAll(file), data);
    std::remove(file.c_str());
    ASSERT_EQ(ssRead, data.status) << lcdtest::str(data.problem());
    core().ApplyState(data);
    EXPECT_EQ("", lcdtest::str(data.problem()));
    ASSERT_EQ(int(std::size(cases)), core().Algebraic()->History().count());
    TakenResults const after = takeResults(*lcd);
    EXPECT_EQ(before.copied, after.copied);
    EXPECT_EQ(before.echoed, after.echoed);

    // 2/3, the oldest result: ECHO, then *3.
    for (int up = 0; up <= 2 * (int(std::size(cases)) - 1); ++up)
        press(btnUp);
    press(btnEcho);
    type("*3");
    press(btnEnter);
    EXPECT_EQ(2, top());
}

TEST_F(Core, ShiftStateShowsInTheHeader)
{
    core().ShowShiftState(shiftAlpha);
    core().DrawScreen(false);
    EXPECT_NE(lcdtest::Screen(*lcd).header().find("ALPHA"), std::string::npos);
    core().SetShiftState(0);
    press(btnNone);
    core().DrawScreen(false);
    EXPECT_EQ(lcdtest::Screen(*lcd).header().find("ALPHA"), std::string::npos);
}

// Keys of a skin for the shift rule, one row a key: its three actions and its character.
struct KeyRow {
    TButtonAction actions[3];
    char character;
};
KeyRow const shiftKeys[] = {
    {{btnSin,   btnASin,  btnSinH}, 'G'},  // 0
    {{btnSin,   btnASin,  btnSinH}, '7'},  // 1
    {{btnSin,   btnASin,  btnSinH}, '.'},  // 2
    {{btnSin,   btnASin,  btnSinH}, 'A'},  // 3
    {{btnMode1, btnClear, btnDel},  '?'},  // 4
    {{btnMode2, btnNone,  btnNone}, '?'},  // 5
    {{btnAlpha, btnNone,  btnNone}, '?'},  // 6
};

void useShiftKeys()
{
    std::vector<TSkinKey> keys;
    for (KeyRow const& row : shiftKeys) {
        TSkinKey k;
        for (int i = 0; i < 3; ++i)
            k.actions[i] = row.actions[i];
        k.character = row.character;
        keys.push_back(k);
    }
    core().SetKeys(keys);
}

TEST_F(Core, AKeysActionFollowsTheShiftStateWhichLastsForOneKey)
{
    struct Case {
        int key;
        int state;
        TButtonAction action;
        int after;
    } const cases[] = {
        {0, 0, btnSin, 0},
        {0, shiftFirst, btnASin, 0},
        {0, shiftSecond, btnSinH, 0},
        {0, shiftAlpha, btnG, 0},
        {1, shiftAlpha, btn7, 0},
        {2, shiftAlpha, btnNone, 0},
        {3, shiftAlpha | shiftAlphaLock, btnA, shiftAlpha | shiftAlphaLock},
        {3, shiftAlphaLock, btnNone, shiftAlphaLock},
        {4, 0, btnNone, shiftFirst},
        {5, 0, btnNone, shiftSecond},
        {6, 0, btnNone, shiftAlpha},
        // A shift key under a shift is an ordinary key.
        {4, shiftFirst, btnClear, 0},
        {4, shiftSecond, btnDel, 0},
        {6, shiftFirst, btnNone, 0},
        // An index of no key gives nothing and keeps the shift.
        {-1, shiftFirst, btnNone, shiftFirst},
        {int(std::size(shiftKeys)), shiftSecond, btnNone, shiftSecond},
    };
    useShiftKeys();
    for (Case const& c : cases) {
        core().SetShiftState(c.state);
        EXPECT_EQ(core().KeyAction(c.key), c.action) << c.key << " " << c.state;
        EXPECT_EQ(core().ShiftState(), c.after) << c.key << " " << c.state;
    }
}

TEST_F(Core, APressedKeyActsByTheShiftRuleATypedCharacterOrNamedActionDropsTheShift)
{
    useShiftKeys();
    core().PressKey(4);  // the first shift
    EXPECT_EQ(core().ShiftState(), shiftFirst);
    EXPECT_TRUE(core().TypeChar('5'));
    EXPECT_EQ(core().ShiftState(), 0);
    EXPECT_EQ(lcdtest::str(lcd->inputLine->text), "5");
    core().PressKey(4);
    core().PressKey(4);  // CLEAR under the first shift: the line goes
    EXPECT_EQ(core().ShiftState(), 0);
    EXPECT_EQ(lcdtest::str(lcd->inputLine->text), "");
    core().PressKey(6);
    core().PressKey(3);  // A under alpha
    EXPECT_EQ(lcdtest::str(lcd->inputLine->text), "A");
    core().PressKey(5);
    EXPECT_TRUE(core().NamedAction(btnHome));
    EXPECT_EQ(core().ShiftState(), 0);
    EXPECT_FALSE(core().TypeChar('\x01'));  // no action: nothing done
    core().PressKey(5);
    EXPECT_FALSE(core().TypeChar('\x01'));
    EXPECT_EQ(core().ShiftState(), shiftSecond);
}

TEST_F(Core, ATypedCharacterActsAsTheKeyWhoseFirstActionItIs)
{
    std::vector<TSkinKey> keys(3);
    keys[0].actions[0] = btnSin;
    keys[1].actions[0] = btnMode1;
    keys[1].actions[1] = btn5;
    keys[2].actions[0] = btn7;
    core().SetKeys(keys);
    EXPECT_EQ(core().TypedKey('7'), 2);
    EXPECT_EQ(core().TypedKey('5'), -1);  // the first key with 5 has it shifted
    EXPECT_EQ(core().TypedKey('8'), -1);
    EXPECT_EQ(core().TypedKey('\x01'), -1);
}

// Steps: a digit or letter typed, ' ' for ENTER, or 'k' and a key index of
// shiftKeys pressed.
void typeSteps(char const* steps)
{
    for (char const* p = steps; *p; ++p) {
        if (*p == 'k' && p[1]) {
            core().PressKey(*++p - '0');
        } else if (*p == ' ') {
            core().NamedAction(btnEnter);
        } else {
            core().TypeChar(*p);
        }
    }
}

// The state file's bytes from the core are those the document's own save
// writes, and they read back into a core that gives the same bytes again.
TEST_F(Core, TheStateBytesAreTheSavedFilesBytesAndReadBackTheSame)
{
    struct Case {
        char const* typed;  // typeSteps
        char const* mode;
    } const cases[] = {
        {"", rpnModeName},
        {"12 3.5 ", rpnModeName},
        {"[1,2,3] \"text\" 4", rpnModeName},
        {"k4k02 k6k3", rpnModeName},
        {"2*(3+4)=1/3=", algModeName},
        {"k5k0", algModeName},
    };
    std::string const file = "core_bytes_" + std::to_string(testsupport::processId()) + ".xml";
    for (Case const& c : cases) {
        start();
        useShiftKeys();
        core().SetWorkingMode(c.mode);
        typeSteps(c.typed);
        std::string const bytes = core().StateBytes(core().CurrentSettings());
        ASSERT_TRUE(core().StateDocument(core().CurrentSettings())->saveToFile(file.c_str()));
        EXPECT_TRUE(bytes == testsupport::readAll(file)) << c.typed;
        EXPECT_NE(std::string::npos, bytes.find("\r\n")) << c.typed;
        start();
        TCalcStateData data;
        readCalcState(fileload::flRead, testsupport::readAll(file), data);
        EXPECT_EQ(ssRead, data.status) << c.typed;
        core().ApplyState(data);
        EXPECT_TRUE(bytes == core().StateBytes(core().CurrentSettings())) << c.typed;
        std::remove(file.c_str());
    }
}

// A state read from its bytes by the core (as the shell hands them over)
// gives a new core that writes the same bytes again: typed keys in both
// modes, values of every kind, variables, every setting and the window's place.
TEST_F(Core, TheStateReadFromItsBytesWritesTheSameBytes)
{
    struct Case {
        char const* typed;  // typeSteps, after the values and the settings
        char const* mode;
        int precision;
        int angle;
        unsigned char format;
        char const* variable;  // stored as A; null: none
        int left, top;
        bool stayOnTop;
    } const cases[] = {
        {"", rpnModeName, 12, amRad, formatDefault, nullptr, 0, 0, false},
        {"12 3.5 4", rpnModeName, 8, amDeg, aifFixed, "7.5", 12, 34, true},
        {"[1,2,3] \"text\" 1.5E-300 k4k02 k6k3", rpnModeName, 0, amRad, aifExp, "'X+1'", -40, 30000, false},
        {"2*(3+4)=1/3=", algModeName, 20, amDeg, formatDefault, "(1,2)", 5, 6, true},
        {"k5k0 1+", algModeName, 4, amRad, aifFixed, "25_\260C", 0, -7, false},
    };
    char const* const values[] = {"45.6", "5_m", "\"abc\"", "#hFF", "(1,2)", "[1 2]", "'X+1'", "True"};
    for (Case const& c : cases) {
        start();
        useShiftKeys();
        for (char const* v : values)
            core().Stack()->push(str2atom(v));
        if (c.variable)
            core().Variables()->addatom(new atom(str2atom(c.variable)), "A", nullptr);
        core().SetPrecision(c.precision);
        core().SetAngleMeasure(c.angle);
        core().SetDisplayFormat(c.format);
        core().SetWorkingMode(c.mode);
        typeSteps(c.typed);
        TCalcSettings settings = core().CurrentSettings();
        settings.left = c.left;
        settings.top = c.top;
        settings.stayOnTop = c.stayOnTop;
        std::string const bytes = core().StateBytes(settings);

        start();
        TCalcStateData data;
        data.settings = core().CurrentSettings();
        core().ReadState("kqcalc.xml", fileload::flRead, bytes, data);
        EXPECT_EQ(ssRead, data.status) << c.typed << ": " << lcdtest::str(data.problem());
        EXPECT_TRUE(shell().errors.empty()) << c.typed;
        EXPECT_EQ(c.left, data.settings.left) << c.typed;
        EXPECT_EQ(c.top, data.settings.top) << c.typed;
        EXPECT_EQ(c.stayOnTop, data.settings.stayOnTop) << c.typed;
        TCalcSettings again = core().CurrentSettings();
        again.left = data.settings.left;
        again.top = data.settings.top;
        again.stayOnTop = data.settings.stayOnTop;
        std::string const back = core().StateBytes(again);
        EXPECT_TRUE(bytes == back) << c.typed << "\n" << bytes << "\n" << back;
    }
}

}  // namespace
