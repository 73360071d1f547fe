// The frame the four application screens share: a value chosen in one that
// was opened from the RPN mode goes onto the stack after the number still
// typed in the input line, as the RPN screen's own value keys do; opened
// from the algebraic mode, its text goes into the line at the cursor.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcApp.h"
#include "modes/uCalcConst.h"
#include "modes/uCalcRPN.h"
#include "modes/uCalcTVM.h"
#include "modes/uCalcUnitConv.h"
#include "modes/uCalcVar.h"
#include "tests/modes/support/apptest.h"

using apptest::fromALG;
using apptest::fromRPN;
using apptest::openApp;

namespace {

// An application as the application object builds it, holding a value to choose.
std::unique_ptr<TCalcApp> constants()
{
    auto lib = std::make_unique<TCalcConstLib>(&lcdtest::host());
    lib->assignConstants(lcdtest::host().constants);
    lib->assignStack(lcdtest::host().stack);
    return lib;
}

std::unique_ptr<TCalcApp> variables()
{
    lcdtest::host().variables->addatom(new atom(7.0), "A", nullptr);
    auto vars = std::make_unique<TCalcVarList>(&lcdtest::host());
    vars->assignVariables(lcdtest::host().variables);
    vars->assignConstants(lcdtest::host().constants);
    vars->assignStack(lcdtest::host().stack);
    return vars;
}

std::unique_ptr<TCalcApp> tvm()
{
    auto solver = std::make_unique<TCalcTVM>(&lcdtest::host());
    solver->assignStack(lcdtest::host().stack);
    solver->values[tvmPV] = 1234.5;
    solver->row = tvmPV;
    return solver;
}

std::unique_ptr<TCalcApp> negativeRegister()
{
    auto solver = std::make_unique<TCalcTVM>(&lcdtest::host());
    solver->assignStack(lcdtest::host().stack);
    solver->values[tvmPMT] = -483.3200382497;
    solver->row = tvmPMT;
    return solver;
}

std::unique_ptr<TCalcApp> unitConverter()
{
    auto conv = std::make_unique<TCalcUnitConv>(&lcdtest::host());
    conv->assignStack(lcdtest::host().stack);
    conv->value = 1;
    conv->Calculate();
    return conv;
}

struct ChosenCase {
    char const* name;
    std::function<std::unique_ptr<TCalcApp>()> make;
    std::vector<TButtonAction> keys;  // in the open screen, the last one selects
};

ChosenCase const chosenCases[] = {
    {"constant", constants, {btnDown, btnF6}},
    {"variable", variables, {btnDown, btnEnter}},
    {"tvm", tvm, {btnF6}},
    {"unitconv", unitConverter, {btnDown, btnF6}},
};

// A value's number in 17 digits, its text besides.
std::string numberOf(atom const& a)
{
    double x = a.type() == aMeasure ? a.asmeasure()->GetValue() : a.type() == aDouble ? double(a) : 0;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", x);
    return std::string(buffer) + " '" + a.getstring(-1) + "'";
}

// Two values the same: type, number or numbers, unit.
::testing::AssertionResult sameValue(atom const& a, atom const& b)
{
    bool same = a.type() == b.type();
    if (same && a.type() == aMeasure)
        same = a.asmeasure()->GetValue() == b.asmeasure()->GetValue() && a.asmeasure()->Unit().ToString() == b.asmeasure()->Unit().ToString();
    else if (same && a.type() == aComplex)
        same = static_cast<CComplex>(a) == static_cast<CComplex>(b);
    else if (same)
        same = double(a) == double(b);
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << numberOf(a) << " (type " << a.type() << ") is not " << numberOf(b) << " (type " << b.type() << ")";
}

class AppChosenValue : public modestest::CalcTest {
protected:
    void SetUp() override
    {
        modestest::CalcTest::SetUp();
        rpn = std::make_unique<TCalcRPN>(&lcdtest::host());
        // The application's answer: the RPN screen pushes what is typed in it.
        lcdtest::host().pushTyped = [this] { return rpn->pushTyped(); };
        setActive(rpn.get());
    }
    void TearDown() override
    {
        lcdtest::host().pushTyped = nullptr;
        rpn.reset();
        modestest::CalcTest::TearDown();
    }
    // Opens the application from a mode with the keys; false when a box hung.
    bool choose(TCalcApp& app, std::vector<TButtonAction> const& keys, char const* mode = fromRPN)
    {
        lcdtest::Script s;
        for (TButtonAction k : keys)
            s.action(k);
        openApp(app, mode, s);
        lcdtest::host().activeObject = rpn.get();
        return !s.hung();
    }
    // What the text inserted between "2*(" and ")" of the line reads as;
    // false with the text when the interpreter refuses the line.
    ::testing::AssertionResult insertedReadsAs(atom const& expected)
    {
        std::string text = line();
        if (text.size() < 4 || text.compare(0, 3, "2*(") != 0 || text.back() != ')')
            return ::testing::AssertionFailure() << "the line is '" << text << "'";
        std::string inserted = text.substr(3, text.size() - 4);
        if (!lcdtest::host().inter->fromString(inserted.c_str()) || !lcdtest::host().inter->calcExp(false))
            return ::testing::AssertionFailure() << "'" << inserted << "' does not read: " << lcdtest::host().inter->errorText.c_str();
        return sameValue(lcdtest::host().inter->Result(), expected) << " for '" << inserted << "'";
    }
    // The line "2*()" with the cursor inside the brackets.
    void bracketsTyped()
    {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText("2*()");
        lcd->inputLine->SetCursorPos(3);
    }

    std::unique_ptr<TCalcRPN> rpn;
};

TEST_F(AppChosenValue, GoesOnTheStackAfterTheTypedNumber)
{
    for (ChosenCase const& c : chosenCases) {
        SCOPED_TRACE(c.name);
        lcdtest::host().stack->clear();
        std::unique_ptr<TCalcApp> app = c.make();
        // The value the screen pushes with nothing typed.
        ASSERT_TRUE(choose(*app, c.keys));
        ASSERT_EQ(1, depth());
        std::string chosen = level(0);
        lcdtest::host().stack->clear();

        type("5");
        ASSERT_TRUE(choose(*app, c.keys));
        ASSERT_EQ(2, depth());
        EXPECT_EQ("5", level(1));
        EXPECT_EQ(chosen, level(0));
        EXPECT_EQ("", line());
        EXPECT_TRUE(app->IsClosed());
    }
}

TEST_F(AppChosenValue, FromTheAlgebraicModeItsTextGoesIntoTheLineAtTheCursor)
{
    std::vector<ChosenCase> cases(std::begin(chosenCases), std::end(chosenCases));
    cases.push_back({"negative register", negativeRegister, {btnF6}});
    for (ChosenCase const& c : cases) {
        SCOPED_TRACE(c.name);
        lcdtest::host().stack->clear();
        std::unique_ptr<TCalcApp> app = c.make();
        ASSERT_TRUE(choose(*app, c.keys));
        ASSERT_EQ(1, depth());
        atom chosen = lcdtest::host().stack->peek(0);
        lcdtest::host().stack->clear();

        bracketsTyped();
        ASSERT_TRUE(choose(*app, c.keys, fromALG));
        EXPECT_EQ(0, depth());
        EXPECT_TRUE(insertedReadsAs(chosen));
        EXPECT_TRUE(app->IsClosed());
        lcd->inputLine->Clear();
    }
}

TEST_F(AppChosenValue, EveryConstantInsertedReadsBackToItsValue)
{
    lcdtest::host().constants->clear();
    AddBuiltinConstants(lcdtest::host().constants);
    std::unique_ptr<TCalcApp> app = constants();
    for (int i = 0; i < lcdtest::host().constants->count(); ++i) {
        atom const& constant = *lcdtest::host().constants->getAtom(i);
        SCOPED_TRACE(constant.name());
        std::vector<TButtonAction> keys(size_t(i), btnDown);
        keys.push_back(btnF6);
        bracketsTyped();
        ASSERT_TRUE(choose(*app, keys, fromALG));
        EXPECT_TRUE(insertedReadsAs(constant));
    }
}

TEST_F(AppChosenValue, TypedTextThatDoesNotPushStaysAndNothingIsPushed)
{
    std::unique_ptr<TCalcApp> app = constants();
    // A function name on an empty stack: the error box, the text kept.
    lcd->inputLine->InsertText("SIN");
    lcdtest::Script s;
    s.actions({btnF6, btnOk});
    openApp(*app, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(0, depth());
    EXPECT_EQ("SIN", line());
    EXPECT_TRUE(app->IsClosed());
}

// On a full stack the chosen value is refused with the stack's message;
// the values there stay as they were.
TEST_F(AppChosenValue, FullStackRefusesTheValueWithAMessage)
{
    int const capacity = lcdtest::host().stack->getcapacity();
    for (ChosenCase const& c : chosenCases) {
        SCOPED_TRACE(c.name);
        lcdtest::host().stack->clear();
        for (int k = 0; k < capacity; ++k)
            ASSERT_TRUE(lcdtest::host().stack->push(atom(double(k), aifDec)));
        std::unique_ptr<TCalcApp> app = c.make();
        lcdtest::Script s;
        for (TButtonAction k : c.keys)
            s.action(k);
        std::string shown;
        s.call([&shown]() { shown = modestest::openBox(); }).action(btnOk);
        openApp(*app, fromRPN, s);
        lcdtest::host().activeObject = rpn.get();
        ASSERT_FALSE(s.hung());
        EXPECT_NE(shown.find("(PUSH): Stack is full!"), std::string::npos) << shown;
        ASSERT_EQ(capacity, depth());
        EXPECT_EQ(std::to_string(capacity - 1), level(0));
        EXPECT_TRUE(app->IsClosed());
    }
}

}  // namespace

// The applications' number texts: the fewest digits that read back (the
// sign of -0 too), fewer where the room or the cap asks; the state's texts
// of the registers keep the bytes they always had.
TEST(AppNumberText, ShortestDigitsRoomAndCap)
{
    struct Case {
        double x;
        unsigned char format;
        int room;
        int maxDigits;
        char const* text;
    } const cases[] = {
        {-0.0, aifDec, 1 << 30, 17, "-0"},
        {0.0, aifDec, 1 << 30, 17, "0"},
        {1234567.891, aifDec, 1 << 30, 17, "1234567.891"},
        {6.62607015e-34, aifDec, 1 << 30, 17, "6.62607015E-34"},
        {1.0 / 3, aifDec, 1 << 30, 17, "0.3333333333333333"},
        {1.0 / 3, aifDec, 8, 17, "0.333333"},
        {1.0 / 3, aifDec, 1 << 30, 15, "0.333333333333333"},
        {2.0 / 3, aifExp, 1 << 30, 15, "6.66666666666667E-1"},
        {1e20, aifDec, 1 << 30, 17, "1E20"},
        {-2.5e-7, aifDec, 1 << 30, 17, "-2.5E-7"},
    };
    for (Case const& c : cases)
        EXPECT_STREQ(c.text, NumberText(c.x, c.format, c.room, c.maxDigits).chars()) << c.x;
    struct StateCase {
        double x;
        char const* text;
    } const states[] = {
        {0.125, "0.125"},
        {1e-20, "1.00000000000000E-20"},
        {1.0 / 3, "3.333333333333333E-01"},
        {-2.0 / 3 * 1e-300, "-6.666666666666667E-301"},
        {1e23, "99999999999999991611392"},
    };
    for (StateCase const& c : states)
        EXPECT_STREQ(c.text, StateDoubleText(c.x).chars()) << c.x;
}

// What the number boxes say of a text that is no number they take, and where
// the cursor goes; nothing for a number.
TEST(AppNumberFault, NamesTheFaultAndItsPlace)
{
    struct Case {
        char const* text;
        char const* words;  // "" for a number
        int cursor;
    } const cases[] = {
        {"2.5", "", 0},
        {"-1.5E-3", "", 0},
        {" 7 ", "", 0},
        {"", "", 0},
        {"1e5", "", 0},
        {".5", "", 0},
        {"1.2.3", "1.2.3 is not a number: a second decimal point at position 4", 3},
        {"1E-5-", "1E-5- is not a number: a misplaced minus sign at position 5", 4},
        {"1E5E2", "1E5E2 is not a number: a second exponent mark at position 4", 3},
        {"E5", "E5 is not a number: an exponent mark before any digit at position 1", 0},
        {"1E2.5", "1E2.5 is not a number: a decimal point in the exponent at position 4", 3},
        {"1 2", "1 2 is not a number: a blank at position 2", 1},
        {"12x", "12x is not a number: the character x at position 3", 2},
        {"+-1", "+-1 is not a number: a misplaced minus sign at position 2", 1},
        {".", ". is not a number: no digits", 1},
        {"5E", "5E is not a number: no digits after the exponent mark", 2},
        {"1E400", "1E400 is out of range: the largest number is 1.7976931348623157E308", 5},
        {"-1E400", "-1E400 is out of range: the largest number is 1.7976931348623157E308", 6},
    };
    for (Case const& c : cases) {
        TTextFault const fault = NumberFault(c.text);
        EXPECT_EQ(std::string(c.words), fault.words.chars()) << c.text;
        if (*c.words) {
            EXPECT_EQ(c.cursor, fault.cursor) << c.text;
        }
    }
}
