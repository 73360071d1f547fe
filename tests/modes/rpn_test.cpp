// The RPN screen on the test LCD: keys as the dispatch gives them, the stack,
// the input line and the LCD read back.
#include "modes/uCalcRPN.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcConst.h"
#include "tests/modes/support/modestest.h"
#include "tests/support/msgbox.h"

using modestest::CalcTest;

// Each test puts values on the host's stack or text in the input line, sends keys to the active
// RPN screen, and reads back the stack levels, the line, the LCD rows and the message boxes. The
// stack and the line live outside the screen object, so a loop over cases has to clear them
// itself. A key that opens a box goes through pressAnswering with the keys that close it.
class RPNTest : public CalcTest {
protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        rpn.reset(new TCalcRPN(&lcdtest::host()));
        setActive(rpn.get());
    }
    // The screen is destroyed before the base fixture is taken down, the reverse of the order in
    // SetUp.
    void TearDown() override
    {
        rpn.reset();
        CalcTest::TearDown();
    }
    // The last text ends up on level 1. The values go straight to the stack without a key press,
    // so the LCD is redrawn here for row() to show them.
    void pushValues(std::initializer_list<char const*> texts)
    {
        for (char const* t : texts)
            lcdtest::host().stack->push(str2atom(t));
        repaint();
    }
    // The count may not be negative, since the cast to size_t would turn it into a huge length.
    std::string cols(int n, char c = ' ') const { return std::string(size_t(n), c); }

    std::unique_ptr<TCalcRPN> rpn;
};

// ---- activation and drawing

TEST_F(RPNTest, ActivationSetsHeaderKeysStyleAndMenus)
{
    // No key has been pressed yet: everything checked here comes from making the screen active in
    // SetUp.
    EXPECT_EQ(screen().header().substr(0, 3), "RPN");
    EXPECT_EQ(lcd->inputLine->style, 0x3FF);
    EXPECT_TRUE(lcdtest::host().menusEnabled);
    EXPECT_EQ(screen().funcKey(5), "PASTE");
    EXPECT_EQ(screen().funcKey(6), "CLEAR");
    // GetFunc takes the same key number as the label, so CLEAR on key 6 gives btnClear, and a key
    // without a function gives btnNone.
    EXPECT_EQ(rpn->GetFunc(6), btnClear);
    EXPECT_EQ(rpn->GetFunc(1), btnNone);
    EXPECT_EQ(rpn->GetName(), "CalcRPN");
}

// Row 0 is the bottom row and shows level 1, so the label is the row number plus one.
TEST_F(RPNTest, EmptyStackShowsEveryLabel)
{
    int rows = lcd->TextRows();
    ASSERT_GE(rows, 2);
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(row(r), std::to_string(r + 1) + ":") << "row " << r;
}

// With text in the line, row 0 belongs to it and level n moves from row n - 1 to row n. The top
// row then shows one level less than there are rows.
TEST_F(RPNTest, TypedTextTakesRowZeroAndLevelsMoveUp)
{
    pushValues({"7", "8"});
    type("12");
    int rows = lcd->TextRows(), width = lcd->TextColumns();
    EXPECT_EQ(row(0).substr(0, 2), "12");
    // Two columns for the label and one for the digit leave width - 3 blanks.
    EXPECT_EQ(row(1), "1:" + cols(width - 3) + "8");
    EXPECT_EQ(row(2), "2:" + cols(width - 3) + "7");
    EXPECT_EQ(row(rows - 1), std::to_string(rows - 1) + ":");
}

TEST_F(RPNTest, ValueTextsAreRightAlignedOrCut)
{
    int width = lcd->TextColumns();
    // The label takes two columns, so width - 2 characters just fit. The string is one longer once
    // its quotes are counted, the shortest text that has to be cut, and its last column becomes
    // glyph 127.
    std::string fits(size_t(width - 2), 'a');
    std::string longer(size_t(width - 1), 'b');
    lcdtest::host().stack->push(atom(("\"" + longer.substr(2) + "\"").c_str()));  // width - 1 with quotes
    lcdtest::host().stack->push(str2atom(fits.c_str()));                          // a symbol of width - 2
    repaint();
    EXPECT_EQ(row(0), "1:" + fits);
    std::string cut = row(1);
    ASSERT_EQ(cut.size(), size_t(width));
    EXPECT_EQ(cut.substr(0, 3), "2:\"");
    EXPECT_EQ(cut.back(), char(127));
}

// Small and large values in every format at the precisions 0, 6, 12 and 20
// on the test LCD's row: what does not fit, or shows no digit in the plain
// or fixed form, shows its exponent.
TEST_F(RPNTest, SmallAndLargeValuesShowTheirMagnitude)
{
    int const width = lcd->TextColumns();
    // The expected texts are worked out for a value field of 20 columns, so any other width must
    // stop the test here.
    ASSERT_EQ(width, 22);  // 20 columns for the value
    double const values[] = {1e-20, 3.3e-7, std::ldexp(1.0, 100), 7.257415615307999e306, 1e20, 2 * 6.62607015e-34};
    unsigned char const formats[] = {0, aifFixed, aifExp};
    int const precisions[] = {0, 6, 12, 20};
    // texts[value][format][precision]; the last value is h*2 with its unit J*s.
    // A fixed form of only zeros shows the exponent form; no form shows more
    // than 15 significant digits.
    char const* const texts[6][3][4] = {
        {{"1E-20", "1E-20", "1E-20", "1E-20"},
         {"1E-20", "1E-20", "1E-20", "1E-20"},
         {"1E-20", "1E-20", "1E-20", "1E-20"}},
        {{"3E-7", "3.3E-7", "0.00000033", "0.00000033"},
         {"3E-7", "3.3E-7", "0.000000330000", "3.3E-7"},
         {"3E-7", "3.3E-7", "3.3E-7", "3.3E-7"}},
        {{"1E30", "1.267651E30", "1.267650600228E30", "1.26765060022823E30"},
         {"1E30", "1.267651E30", "1.267650600228E30", "1.26765060022823E30"},
         {"1E30", "1.267651E30", "1.267650600228E30", "1.26765060022823E30"}},
        {{"7E306", "7.257416E306", "7.257415615308E306", "7.257415615308E306"},
         {"7E306", "7.257416E306", "7.257415615308E306", "7.257415615308E306"},
         {"7E306", "7.257416E306", "7.257415615308E306", "7.257415615308E306"}},
        {{"1E20", "1E20", "1E20", "1E20"},
         {"1E20", "1E20", "1E20", "1E20"},
         {"1E20", "1E20", "1E20", "1E20"}},
        {{"1E-33_J*s", "1.325214E-33_J*s", "1.32521403E-33_J*s", "1.32521403E-33_J*s"},
         {"1E-33_J*s", "1.325214E-33_J*s", "1.32521403E-33_J*s", "1.32521403E-33_J*s"},
         {"1E-33_J*s", "1.325214E-33_J*s", "1.32521403E-33_J*s", "1.32521403E-33_J*s"}},
    };
    // For 3.3e-7 in the fixed form, precision 6 would show only zeros and gives "3.3E-7";
    // precision 12 gives "0.000000330000"; precision 20 would need 22 columns and falls back to
    // "3.3E-7".
    for (int v = 0; v < 6; ++v)
        for (int f = 0; f < 3; ++f)
            for (int p = 0; p < 4; ++p) {
                lcdtest::host().stack->clear();
                lcdtest::host().stack->set_precision(precisions[p]);
                lcdtest::host().stack->set_displayformat(formats[f]);
                // The last value needs its unit, which also takes room from the digits: "_J*s"
                // leaves 16 of the 20 columns.
                if (v == 5)
                    lcdtest::host().stack->push(atom(CMeasure(values[v], XString("J*s"))));
                else
                    lcdtest::host().stack->push(atom(values[v]));
                repaint();
                std::string const text = texts[v][f][p];
                EXPECT_EQ(row(0), "1:" + cols(width - 2 - int(text.size())) + text)
                    << values[v] << " format " << int(formats[f]) << " at " << precisions[p];
            }
    // The format is a setting of the host's stack, not of the screen, so it is put back to plain
    // for whatever uses that stack next.
    lcdtest::host().stack->set_displayformat(0);
}

// At every precision from 0 to 20 and in every format the row holds the
// whole text, uncut, and a text in exponent form keeps the magnitude.
TEST_F(RPNTest, EveryPrecisionFitsTheRowAndKeepsTheMagnitude)
{
    int const width = lcd->TextColumns();
    double const values[] = {1e-20, -3.3e-7, std::ldexp(1.0, 100), -7.257415615307999e306, 1e20, 123.456};
    // No texts are listed here, only two rules to hold for each combination: the row is full width
    // without a cut mark, and an exponent still has all its digits.
    for (double x : values)
        for (unsigned char format : {0, int(aifFixed), int(aifExp)})
            for (int p = 0; p <= maxPrecision; ++p) {
                lcdtest::host().stack->clear();
                lcdtest::host().stack->set_precision(p);
                lcdtest::host().stack->set_displayformat(format);
                lcdtest::host().stack->push(atom(x));
                repaint();
                std::string const r = row(0);
                std::string const where = r + " at " + std::to_string(p) + " format " + std::to_string(format);
                ASSERT_EQ(r.size(), size_t(width)) << where;
                ASSERT_EQ(r.find(char(127)), std::string::npos) << where;
                // The search starts after the two characters of the label "1:", so it finds the
                // first character of the value.
                std::size_t const start = r.find_first_not_of(' ', 2);
                ASSERT_NE(start, std::string::npos) << where;
                std::string const text = r.substr(start);
                if (text.find('E') != std::string::npos) {
                    // The ratio allows for rounding to one digit, as 1.27E30 shown as 1E30 is off
                    // by about a fifth. A lost exponent digit or a lost sign goes far beyond one
                    // half.
                    ASSERT_LT(std::fabs(std::strtod(text.c_str(), nullptr) / x - 1), 0.5) << where;
                }
            }
    lcdtest::host().stack->set_displayformat(0);
}

// A value shown with fewer digits than the precision asks, to fit its row,
// ends in the cut mark, at a level of one digit or of two, as a value the
// row cuts does; at the precision 0 nothing is shortened.
TEST_F(RPNTest, AValueShortenedToFitItsRowEndsInTheCutMark)
{
    atomlist library;
    AddBuiltinConstants(&library);
    // Copied out of the list together with its name, because the name is part of what has to fit
    // the row.
    atom const G = *library.getAtom(library.findAtom("G", true));
    ASSERT_STREQ(G.name(), "G");
    std::string const cut(1, char(127));
    struct Case { int precision; char const* level1; char const* level21; };
    // At level 1 the label, name, one digit, exponent and unit take 21 columns, so the mark fits
    // after the whole unit. The label "21:" takes one more, and the mark replaces the last
    // character of the unit. At precision 0 a single digit is all that was asked for, so the 22
    // columns are used without a mark.
    Case const cases[] = {
        {6, "1:G: 7E-11_m^3/kg*s^2\x7F", "21:G: 7E-11_m^3/kg*s^\x7F"},
        {2, "1:G: 7E-11_m^3/kg*s^2\x7F", "21:G: 7E-11_m^3/kg*s^\x7F"},
        {0, "1: G: 7E-11_m^3/kg*s^2", "21:G: 7E-11_m^3/kg*s^2"},
    };
    for (Case const& c : cases) {
        lcdtest::host().stack->clear();
        lcdtest::host().stack->set_precision(c.precision);
        lcdtest::host().stack->push(G);
        // Nineteen values between the two copies put the first copy on level 21 and the second on
        // level 1.
        for (int i = 0; i < 19; ++i)
            lcdtest::host().stack->push(atom(1.0));
        lcdtest::host().stack->push(G);
        repaint();
        EXPECT_EQ(row(0), c.level1) << c.precision;
        // These presses bring level 21 onto the LCD. Which row it lands on is not assumed; the
        // loop below finds it by its label.
        for (int i = 0; i < 21; ++i)
            press(btnUp);
        std::string found;
        for (int r = 0; r < lcd->TextRows(); ++r)
            if (row(r).compare(0, 3, "21:") == 0)
                found = row(r);
        EXPECT_EQ(found, c.level21) << c.precision;
        // Ends the browsing, so the next case finds level 1 on row 0 again.
        press(btnCancel);
    }
}

// FIX and EXP show every part of a complex value and of a vector's cells in
// their form, as they show a real.
TEST_F(RPNTest, DisplayFormatsApplyToComplexValuesAndCells)
{
    int const width = lcd->TextColumns();
    CComplex const cells[] = {CComplex(1, 2), CComplex(3, 0)};
    struct Case { unsigned char format; int precision; atom value; char const* text; };
    // The fixed form keeps its trailing zeros, as in 42.00000, while the exponent form drops them,
    // as in 1.5E0. A cell whose imaginary part is 0 is shown as a real one, so 3+0i reads 3.00.
    Case const cases[] = {
        {aifFixed, 5, atom(CComplex(42, 42)), "(42.00000,42.00000i)"},
        {aifFixed, 5, atom(42.0), "42.00000"},
        {aifFixed, 2, atom(CVector(cells, 2)), "[(1.00,2.00i) 3.00]"},
        {aifFixed, 6, atom(999999999.9999996), "1000000000.00000"},  // 15 digits where the rounding carries
        {aifExp, 5, atom(CComplex(1.5, 2.25)), "(1.5E0,2.25E0i)"},
        {aifExp, 5, atom(CVector(cells, 2)), "[(1E0,2E0i) 3E0]"},
        {0, 5, atom(CComplex(42, 42)), "(42,42i)"},
    };
    for (Case const& c : cases) {
        lcdtest::host().stack->clear();
        lcdtest::host().stack->set_precision(c.precision);
        lcdtest::host().stack->set_displayformat(c.format);
        lcdtest::host().stack->push(c.value);
        repaint();
        std::string const text = c.text;
        EXPECT_EQ(row(0), "1:" + cols(width - 2 - int(text.size())) + text) << text;
    }
    lcdtest::host().stack->set_displayformat(0);
}

// The quotient would show no digit in six decimals, so the row must change to the exponent form,
// whose text is 11 characters long.
TEST_F(RPNTest, OneByThreeMillionShowsItsDigits)
{
    lcdtest::host().stack->set_precision(6);
    type("1");
    press(btnEnter);
    type("3000000");
    press(btnDiv);
    EXPECT_EQ(row(0), "1:" + cols(lcd->TextColumns() - 2 - 11) + "3.333333E-7");
}

// A typed variable name pushes its value with the name attached; X holds 0 here, and the row shows
// both.
TEST_F(RPNTest, NamedValueShowsItsName)
{
    type("X");
    press(btnEnter);
    ASSERT_EQ(depth(), 1);
    EXPECT_STREQ(lcdtest::host().stack->peek(0).name(), "X");
    EXPECT_NE(row(0).find("X: 0"), std::string::npos) << row(0);
}

// ---- typing, push and evaluation

TEST_F(RPNTest, TypedNumbersArePushedAndAdded)
{
    // The operator key pushes the typed 3 before it adds, so the second number needs no ENTER of
    // its own.
    type("2");
    press(btnEnter);
    type("3");
    press(btnAdd);
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0), "5");
    EXPECT_EQ(line(), "");
    EXPECT_EQ(row(0), "1:" + cols(lcd->TextColumns() - 3) + "5");
}

// With nothing to duplicate, ENTER is still consumed: it leaves no box and no action for the
// application.
TEST_F(RPNTest, EnterOnEmptyLineDuplicatesOrDoesNothing)
{
    press(btnEnter);
    EXPECT_EQ(depth(), 0);
    EXPECT_TRUE(modestest::leftActions.empty());
    pushValues({"1", "2"});
    press(btnEnter);
    ASSERT_EQ(depth(), 3);
    EXPECT_EQ(level(0), "2");
    EXPECT_EQ(level(1), "2");
    EXPECT_EQ(level(2), "1");
}

// The 3 is pushed before the addition finds a single argument. The push is not undone, so the
// number ends on the stack and not in the line.
TEST_F(RPNTest, FailedFunctionShowsTheStackErrorAndKeepsTheArgument)
{
    type("3");
    ASSERT_TRUE(pressAnswering(btnAdd, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "*** ERROR ***|(+): Not enough arguments on stack!");
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0), "3");
    EXPECT_EQ(line(), "");
}

// The symbolic functions of the menus say they are not computed, not that the
// stack does not know them; the values stay.
TEST_F(RPNTest, SymbolicFunctionsSayTheyAreNotComputed)
{
    struct Case {
        int key;
        char const* label;
    } const cases[] = {{btnDeriv, "Deriv"}, {btnInteg, "Integ"}, {btnSolve, "Solve"}};
    for (Case const& c : cases) {
        lcdtest::host().stack->clear();
        boxes.clear();
        // An expression and a variable are the two arguments these functions need, so the refusal
        // cannot come from a missing value.
        pushValues({"'X^2'", "X"});
        ASSERT_TRUE(pressAnswering(c.key, {btnEnter}));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], std::string("*** ERROR ***|(") + c.label +
                                "): Symbolic functions are not computed!");
        EXPECT_EQ(depth(), 2);
    }
    // Too few values are still named as such.
    lcdtest::host().stack->clear();
    // With one value only, the count of arguments is reported first, before the message that the
    // function is not computed.
    boxes.clear();
    pushValues({"X"});
    ASSERT_TRUE(pressAnswering(btnDeriv, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "*** ERROR ***|(Deriv): Not enough arguments on stack!");
}

// The quote key enters both quotes and leaves the cursor between them, so what follows goes
// inside. Within a string, + is a character and neither pushes nor adds.
TEST_F(RPNTest, StringEntryTypesOperatorTexts)
{
    press(btnQuotas);
    type("AB");
    press(btnAdd);
    EXPECT_EQ(line(), "\"AB+\"");
    EXPECT_EQ(depth(), 0);
    press(btnEnter);
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(lcdtest::host().stack->peek(0).type(), aString);
    EXPECT_EQ(level(0), "\"AB+\"");
}

// While the line holds a unit mark the operator keys type their texts, as
// the keyboard's do (ENTER computes the line); any other key pushes the
// measured value and acts.
TEST_F(RPNTest, MeasuredEntryTakesTheOperatorKeysAndOtherKeysAct)
{
    struct {
        char const* below;  // on the stack first ("" for nothing)
        char const* entry;
        TButtonAction key;
        char const* typed;  // the line after the key; nullptr: the key acts
        char const* top;    // level 1 once the key has acted
        bool refused;       // the key's error box is answered; the entry stays pushed
    } const cases[] = {
        {"", "5_km", btnMul, "5_km*", nullptr, false},
        {"", "5_km", btnDiv, "5_km/", nullptr, false},
        {"", "5_km", btnYpowX, "5_km^", nullptr, false},
        {"", "5_m^", btnSub, "5_m^-", nullptr, false},
        {"1_km", "500_m", btnAdd, "500_m+", nullptr, false},
        {"1_km", "500_m", btnSub, "500_m-", nullptr, false},
        {"1_m^2", "5_m^2", btnSub, "5_m^2-", nullptr, false},
        {"2", "5_km", btnAdd, "5_km+", nullptr, false},
        {"", "5_km", btnConvert, nullptr, "5_km", true},
        {"", "2_m", btnXpow2, nullptr, "2_m", true},
        {"", "2_m", btnSin, nullptr, "2_m", true},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        if (*c.below)
            pushValues({c.below});
        // Remembered because a case may start with a value already on the stack; while the key
        // only types, that depth must not change.
        int const before = depth();
        lcd->inputLine->InsertText(c.entry);
        if (c.typed) {
            press(c.key);
            EXPECT_EQ(line(), c.typed) << c.entry;
            EXPECT_EQ(depth(), before) << c.entry;
            continue;
        }
        ASSERT_TRUE(pressAnswering(c.key, c.refused ? std::initializer_list<TButtonAction>{btnEnter}
                                                    : std::initializer_list<TButtonAction>{}))
            << c.entry << " " << c.key;
        EXPECT_EQ(line(), "") << c.entry;
        // The entry is pushed before the function refuses it, so it stays on the stack as one
        // value more than before.
        ASSERT_EQ(depth(), c.refused ? before + 1 : 1) << c.entry;
        EXPECT_EQ(level(0), c.top) << c.entry << " " << c.key;
    }
}

// "-" typed after a number's exponent mark is its sign; elsewhere it subtracts.
TEST_F(RPNTest, MinusAfterAnExponentMarkIsItsSign)
{
    struct {
        char const* entry;
        char const* typed;  // the line after the key; nullptr: the key acts
        char const* value;  // what the key leaves on level 1 when it acts
    } const cases[] = {
        {"1E", "1E-", nullptr},
        {"2.5e", "2.5e-", nullptr},
        {"[3E", "[3E-", nullptr},
        {"4.E", "4.E-", nullptr},
        {"E", nullptr, "1E1-E"},
        {"XE", nullptr, "1E1-XE"},
        {"7", nullptr, "3"},
    };
    // The E counts as an exponent mark only behind a digit or a point that belongs to a number.
    // "E" and "XE" are names, so the key pushes them and subtracts from the 10 below, which the
    // resulting expression writes as 1E1; "7" gives 10 - 7 = 3.
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        pushValues({"10"});
        lcd->inputLine->InsertText(c.entry);
        press(btnSub);
        if (c.typed) {
            EXPECT_EQ(line(), c.typed) << c.entry;
            EXPECT_EQ(depth(), 1) << c.entry;
        } else {
            EXPECT_EQ(line(), "") << c.entry;
            EXPECT_EQ(depth(), 1) << c.entry;
            EXPECT_EQ(level(0), c.value) << c.entry;
        }
    }
}

TEST_F(RPNTest, ConvertEvaluatesAfterTheMeasuredEntry)
{
    type("5");
    lcd->inputLine->InsertText("_km");
    // The expected result is computed by a second stack given the same two values, so the test
    // checks that the key pushes the entry and then evaluates, whatever the conversion gives.
    atomstack reference(4);
    reference.push(str2atom("1_m"));
    reference.push(str2atom("5_km"));
    bool ok = reference.eval(sfConv);
    pushValues({"1_m"});
    // If the reference stack fails, the key must open a box as well, and only then is there an
    // answer to give.
    ASSERT_TRUE(pressAnswering(btnConvert, ok ? std::initializer_list<TButtonAction>{}
                                              : std::initializer_list<TButtonAction>{btnEnter}));
    EXPECT_EQ(line(), "");
    ASSERT_EQ(depth(), reference.count());
    for (int i = 0; i < depth(); ++i)
        EXPECT_EQ(level(i), reference.peek(i).getstring(-1));
}

// A typed name that is a function is applied on ENTER and not pushed as a symbol, in capitals or
// in small letters.
TEST_F(RPNTest, FunctionNameTypedAndEnteredIsApplied)
{
    for (char const* name : {"SQRT", "sqrt"}) {
        lcdtest::host().stack->clear();
        pushValues({"9"});
        type(name);
        press(btnEnter);
        ASSERT_EQ(depth(), 1) << name;
        EXPECT_EQ(level(0), "3") << name;
        EXPECT_EQ(line(), "") << name;
    }
}

// Pi then stands both for the constant and for a variable of 42; the lookup has to find the
// constant first.
TEST_F(RPNTest, ConstantWinsOverVariableOfTheSameName)
{
    lcdtest::host().variables->addatom(new atom(42.0), "Pi", nullptr);
    lcd->inputLine->InsertText("Pi");
    press(btnEnter);
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0, 5), "3.14159");
}

// EEX without digits before it starts with "1E", and a second EEX is ignored. NEG changes the sign
// of the part the cursor is in: in "2E3" that is the exponent, until two Lefts put the cursor
// behind the 2. Once Right has left the bracket of "[1 2]", NEG pushes the vector and negates all
// of it.
TEST_F(RPNTest, EexAndNegActOnTheNumberAtTheCursor)
{
    struct {
        std::vector<int> keys;
        char const* line;   // after the keys; "" when they pushed
        char const* value;  // level 1 after ENTER, read as a typed text would be
    } const cases[] = {
        {{btnEex, btn3}, "1E3", "1000"},
        {{btn2, btnEex, btn3}, "2E3", "2000"},
        {{btn2, btnEex, btnEex, btn3}, "2E3", "2000"},
        {{btn2, btnEex, btnNeg, btn3}, "2E-3", "0.002"},
        {{btn2, btnEex, btn3, btnNeg}, "2E-3", "0.002"},
        {{btn2, btnEex, btnNeg, btnNeg, btn3}, "2E3", "2000"},
        {{btn2, btnEex, btn3, btnLeft, btnLeft, btnNeg}, "-2E3", "-2000"},
        {{btn5, btnNeg}, "-5", "-5"},
        {{btnRndBracket, btn1, btnSeparator, btn2, btnNeg}, "(1,-2)", "(1,-2)"},
        {{btnRndBracket, btn1, btnNeg, btnSeparator, btn2}, "(-1,2)", "(-1,2)"},
        {{btnRndBracket, btn1, btnSeparator, btn2, btnEex, btnNeg, btn1}, "(1,2E-1)", "(1,0.2)"},
        {{btnRndBracket, btn1, btnSeparator, btnEex, btn2}, "(1,1E2)", "(1,100)"},
        {{btnSqrBracket, btn1, btnSpace, btn2, btnNeg}, "[1 -2]", "[1 -2]"},
        {{btnSqrBracket, btn1, btnSpace, btn2, btnRight, btnNeg}, "", "[-1 -2]"},
        {{btnSqrBracket, btn1, btnSpace, btn2, btnLeft, btnLeft, btnNeg}, "[-1 2]", "[-1 2]"},
        {{btnExpression, btnX, btnNeg, btnMul, btn2}, "'-X*2'", "'-X*2'"},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        for (int key : c.keys)
            press(key);
        EXPECT_EQ(line(), c.line) << c.value;
        // An empty expected line means that the keys have already pushed the value; ENTER would
        // then duplicate it and the depth would be 2.
        if (*c.line)
            press(btnEnter);
        EXPECT_EQ(line(), "") << c.value;
        ASSERT_EQ(depth(), 1) << c.value;
        atom const want = str2atom(c.value);
        atom const& got = lcdtest::host().stack->peek(0);
        ASSERT_EQ(got.type(), want.type()) << c.value;
        // Numbers are compared as exact values, so the display settings play no part. The other
        // types are compared by their text.
        if (want.isdouble() || want.type() == aComplex)
            EXPECT_EQ(static_cast<CComplex>(got), static_cast<CComplex>(want)) << c.value;
        else
            EXPECT_EQ(level(0), want.getstring(-1)) << c.value;
        EXPECT_TRUE(boxes.empty()) << c.value;
    }
}

// The number already has an exponent, or the cursor stands behind a name, a unit or a closed
// bracket. The key must neither edit the line nor push it.
TEST_F(RPNTest, EexWhereNoExponentCanStartChangesNothing)
{
    for (char const* text : {"1E3", "X", "5_m", "(1,2)"}) {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(text);
        press(btnEex);
        EXPECT_EQ(line(), text);
        EXPECT_EQ(depth(), 0) << text;
    }
}

// With text in the line the key edits its sign and leaves the stack alone; with an empty line it
// negates level 1.
TEST_F(RPNTest, NegChangesTheTypedSignOrEvaluates)
{
    type("5");
    press(btnNeg);
    EXPECT_EQ(line(), "-5");
    EXPECT_EQ(depth(), 0);
    lcd->inputLine->Clear();
    pushValues({"4"});
    press(btnNeg);
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0), "-4");
}

// The same key drops level 1 while the line is empty and deletes the last typed character
// otherwise.
TEST_F(RPNTest, BackSpaceEditsOrDrops)
{
    pushValues({"1", "2"});
    press(btnBackSpace);
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(level(0), "1");
    type("34");
    press(btnBackSpace);
    EXPECT_EQ(line(), "3");
    EXPECT_EQ(depth(), 1);
}

TEST_F(RPNTest, BackSpaceOnEmptyStackShowsTheDropError)
{
    ASSERT_TRUE(pressAnswering(btnBackSpace, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "*** ERROR ***|(DROP): Empty stack!");
}

// Only Yes drops the values; Cancel counts as No.
TEST_F(RPNTest, ClearAsksBeforeDroppingEverything)
{
    struct {
        TButtonAction answer;
        int left;
    } const cases[] = {{btnNo, 2}, {btnCancel, 2}, {btnYes, 0}};
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        pushValues({"1", "2"});
        boxes.clear();
        ASSERT_TRUE(pressAnswering(btnClear, {c.answer}));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "*** CONFIRMATION ***|Do you want to drop everything from stack?");
        EXPECT_EQ(depth(), c.left) << "answer " << c.answer;
    }
    // The last case answered Yes, so the stack is empty and this value is the only one. It must
    // survive, because CLEAR with text in the line touches only the text.
    pushValues({"1"});
    type("12");
    press(btnF6);  // CLEAR with text: only the line
    EXPECT_EQ(line(), "");
    EXPECT_EQ(depth(), 1);
}

// The typed number goes below the value of the key, so 2 and then Pi leave Pi on level 1 and the 2
// on level 2.
TEST_F(RPNTest, ValueKeysPushTheTypedNumberFirst)
{
    type("2");
    press(btnPi);
    ASSERT_EQ(depth(), 2);
    EXPECT_EQ(level(1), "2");
    EXPECT_EQ(level(0, 5), "3.14159");
    type("3");
    press(btnComplexI);
    ASSERT_EQ(depth(), 4);
    EXPECT_EQ(level(1), "3");
    EXPECT_EQ(lcdtest::host().stack->peek(0).type(), aComplex);
    EXPECT_EQ(line(), "");
}

// The stack starts as 2, 1, 3 from level 1 down. A typed 4 goes on top first, giving 4, 2, 1, 3,
// so SWAP leaves 2, 4, 1, 3 and DROP removes the 4 again.
TEST_F(RPNTest, SwapAndDropActOnLevelOneAfterTheTypedNumber)
{
    struct {
        char const* typed;
        TButtonAction key;
        std::vector<std::string> after;  // from level 1 down
    } const cases[] = {
        {"", btnSwap, {"1", "2", "3"}},
        {"4", btnSwap, {"2", "4", "1", "3"}},
        {"", btnDrop, {"1", "3"}},
        {"4", btnDrop, {"2", "1", "3"}},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        pushValues({"3", "1", "2"});
        type(c.typed);
        press(c.key);
        std::vector<std::string> levels;
        for (int i = 0; i < depth(); ++i)
            levels.push_back(level(i));
        EXPECT_EQ(levels, c.after) << c.typed << " " << c.key;
        EXPECT_EQ(line(), "");
        EXPECT_TRUE(modestest::leftActions.empty());
    }
}

// SWAP tells one value from none in its message. A failed swap must leave the single value where
// it was.
TEST_F(RPNTest, SwapAndDropWithTooFewValuesShowTheStackError)
{
    struct {
        char const* pushed;
        TButtonAction key;
        char const* box;
    } const cases[] = {
        {"7", btnSwap, "*** ERROR ***|(SWAP): Index out of bounds!"},
        {nullptr, btnSwap, "*** ERROR ***|(SWAP): Empty stack!"},
        {nullptr, btnDrop, "*** ERROR ***|(DROP): Empty stack!"},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        if (c.pushed)
            pushValues({c.pushed});
        boxes.clear();
        ASSERT_TRUE(pressAnswering(c.key, {btnEnter}));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.box);
        EXPECT_EQ(depth(), c.pushed ? 1 : 0);
    }
}

// Unit names depend on case: m is known and M is not. The refused entry is not pushed even as a
// plain number, and it stays in the line to be corrected.
TEST_F(RPNTest, UnknownUnitIsRefusedAndKeptInTheLine)
{
    lcd->inputLine->InsertText("1E20_M");
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "*** ERROR ***|(PUSH): Unknown unit M!");
    EXPECT_EQ(line(), "1E20_M");
    EXPECT_EQ(depth(), 0);
    lcd->inputLine->Clear();
    lcd->inputLine->InsertText("1E20_m");
    press(btnEnter);
    ASSERT_EQ(depth(), 1);
    EXPECT_EQ(lcdtest::host().stack->peek(0).type(), aMeasure);
}

// What the box says for a typed text the reader refuses, or a key whose
// function refuses a value: the fault in words; the text stays in the line.
TEST_F(RPNTest, RefusalsNameTheFault)
{
    struct {
        char const* typed;
        TButtonAction key;
        char const* box;
    } const cases[] = {
        {"1E400", btnEnter, "*** ERROR ***|(PUSH): Number out of range!"},
        {"5_Mm", btnEnter, "*** ERROR ***|(PUSH): Unknown unit Mm!"},
        {"2_", btnEnter, "*** ERROR ***|(PUSH): Missing unit after _!"},
        {"#h10000000000000000", btnEnter, "*** ERROR ***|(PUSH): Number out of range!"},
        {"3_m", btnXpow2, "*** ERROR ***|(^2): Powers and roots of measured values are not computed!"},
        {"4294967297", btnIsPrime, "*** ERROR ***|(IsPrime): IsPrime takes whole numbers from -2147483648 to 2147483647!"},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.typed);
        boxes.clear();
        ASSERT_TRUE(pressAnswering(c.key, {btnEnter})) << c.typed;
        ASSERT_EQ(boxes.size(), 1u) << c.typed;
        EXPECT_EQ(boxes[0], c.box) << c.typed;
        // ENTER fails while the text is being read, so nothing is pushed. The other keys fail
        // after the push, and their argument is on the stack.
        if (c.key == btnEnter) {
            EXPECT_EQ(line(), c.typed);
            EXPECT_EQ(depth(), 0) << c.typed;
        } else {
            EXPECT_EQ(depth(), 1) << c.typed;  // the argument stays
        }
    }
}

// A function that refuses what is on the stack says what it does not take;
// the values stay.
TEST_F(RPNTest, RefusalsNameTheKindsRefused)
{
    // Levels in the messages count from the top: with 1, 2, "a", 3 pushed in that order, the
    // string is on level 2. A typed entry is pushed last and becomes level 1.
    struct {
        std::initializer_list<char const*> stack;
        char const* typed;
        TButtonAction key;
        char const* box;
    } const cases[] = {
        {{"\"abc\""}, "1", btnAdd, "(+): A string and a number cannot be added!"},
        {{"[1 2]", "5_m"}, "", btnAdd, "(+): A vector and a measured value cannot be added!"},
        {{"1", "2", "\"a\"", "3"}, "", btnAvg, "(Avg): Avg takes numbers: level 2 is a string!"},
        {{"1", "[1 2]"}, "", btnSum, "(Sum): Sum takes numbers: level 1 is a vector!"},
        {{"1", "\"a\""}, "", btnMax, "(Max): Max takes one kind: level 2 is a number, level 1 a string!"},
        {{}, "-5_m", btnAbs, "(Abs): Abs takes no measured value!"},
        {{"[1 2]"}, "", btnLn, "(Ln): Ln takes no vector!"},
        {{"1_m", "1_s"}, "", btnSub, "(-): A value in s cannot be subtracted from a value in m!"},
        {{"[1 2]", "[1 2 3]"}, "", btnAdd, "(+): A vector of 2 cells and a vector of 3 cells cannot be added!"},
        {{"1", "[1 2]"}, "", btnDiv, "(/): A number cannot be divided by a vector!"},
        {{"\"a\"", "\"b\""}, "", btnMul, "(*): Two strings cannot be multiplied!"},
        {{"1"}, "0", btnDiv, "(/): Division by zero!"},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        pushValues(c.stack);
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.typed);
        boxes.clear();
        ASSERT_TRUE(pressAnswering(c.key, {btnEnter})) << c.box;
        ASSERT_EQ(boxes.size(), 1u) << c.box;
        EXPECT_EQ(boxes[0], std::string("*** ERROR ***|") + c.box);
        // All the arguments must be back after the refusal, together with the entry that the key
        // pushed itself.
        EXPECT_EQ(depth(), int(c.stack.size()) + (*c.typed ? 1 : 0)) << c.box;
    }
}

// Three ways to push onto a full stack: a value key with text in the line, ENTER with text, and
// ENTER as duplicate. Each gives a single box; the typed text is lost in none of them, and the
// depth stays at the capacity.
TEST_F(RPNTest, FullStackKeepsTheTypedText)
{
    // Starts from the current count, so it fills the stack exactly whatever is already on it.
    for (int i = lcdtest::host().stack->count(); i < lcdtest::host().stack->getcapacity(); ++i)
        lcdtest::host().stack->push(atom(i));
    type("5");
    ASSERT_TRUE(pressAnswering(btnPi, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "*** ERROR ***|(PUSH): Stack is full!");
    EXPECT_EQ(line(), "5");
    boxes.clear();
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(line(), "5");
    lcd->inputLine->Clear();
    boxes.clear();
    ASSERT_TRUE(pressAnswering(btnEnter, {btnEnter}));  // duplicate
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(depth(), lcdtest::host().stack->getcapacity());
}

// The key first enters the text, which here means applying Sin to an empty stack. When that fails
// the multiplication is not tried, so there is only one box and the text can be changed.
TEST_F(RPNTest, TypedTextThatFailsStaysInTheLine)
{
    lcd->inputLine->InsertText("Sin");  // a function name on an empty stack
    ASSERT_TRUE(pressAnswering(btnMul, {btnEnter}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Not enough arguments"), std::string::npos) << boxes[0];
    EXPECT_EQ(line(), "Sin");
    EXPECT_EQ(depth(), 0);
}

// Every key of the function table evaluates its function as the stack would.
TEST_F(RPNTest, FunctionKeysEvaluateTheirStackFunction)
{
    atomstack reference(16);
    int keys = 0;
    // Walks the range of actions and not a list of keys, so a key newly tied to a stack function
    // is tested without a change here. A function of 0 marks a key that has none.
    for (int a = btnNone + 1; a <= btnEntry; ++a) {
        TStackFunc f = RPNStackFunc(TButtonAction(a));
        if (!f)
            continue;
        ++keys;
        // Two values are enough for functions of one and of two arguments. A function that refuses
        // them is covered too, as the reference stack then fails in the same way.
        char const* args[] = {"0.5", "0.25"};
        lcdtest::host().stack->clear();
        reference.clear();
        for (char const* t : args) {
            lcdtest::host().stack->push(str2atom(t));
            reference.push(str2atom(t));
        }
        // Evaluated on the reference first, because its outcome decides whether the key press has
        // to be answered with ENTER.
        bool ok = reference.eval(f);
        ASSERT_TRUE(runAnswering(
            [a]() {
                TAction action = TButtonAction(a);
                lcdtest::host().ExecAction(action);
            },
            ok ? std::initializer_list<TButtonAction>{} : std::initializer_list<TButtonAction>{btnEnter}))
            << "action " << a;
        ASSERT_EQ(depth(), reference.count()) << "action " << a;
        for (int i = 0; i < depth(); ++i)
            EXPECT_EQ(level(i), reference.peek(i).getstring(-1)) << "action " << a;
    }
    // Keeps the test from passing on an almost empty function table, where the loop would skip
    // nearly every action.
    EXPECT_GT(keys, 90);
}

// The x-root key: the real root of a negative number with an odd index, the
// principal value with an even one.
TEST_F(RPNTest, XRootKeyGivesTheRealOddRootOfANegativeNumber)
{
    struct {
        char const* x;
        char const* n;
        double re, im;
    } const cases[] = {
        {"-8", "3", -2, 0}, {"-27", "3", -3, 0}, {"-0.008", "3", -0.2, 0}, {"-32", "-5", -0.5, 0},
        {"-4", "2", 0, 2},
    };
    for (auto const& c : cases) {
        lcdtest::host().stack->clear();
        pushValues({c.x, c.n});
        TAction action = btnXRoot;
        lcdtest::host().ExecAction(action);
        ASSERT_EQ(1, depth()) << c.x << " " << c.n;
        atom const& r = lcdtest::host().stack->peek(0);
        // An odd root must come back as a plain real, not as a complex value with imaginary part
        // 0; the square root of -4 is the complex 2i.
        EXPECT_EQ(c.im == 0 ? aDouble : aComplex, r.type()) << c.x << " " << c.n;
        CComplex const z = static_cast<CComplex>(r);
        // Compared without a tolerance, so -27 with index 3 must give exactly -3 and -32 with
        // index -5 exactly -0.5.
        EXPECT_EQ(c.re, z.real()) << c.x << " " << c.n;
        EXPECT_EQ(c.im, z.imag()) << c.x << " " << c.n;
    }
}

// ENTER and Pi are handled by the screen without a stack function, so their entry must be 0, as it
// is for btnNone.
TEST_F(RPNTest, KeysMapToTheirCatalogueFunctions)
{
    struct {
        TButtonAction action;
        TStackFunc func;
    } const cases[] = {
        {btnAdd, sfAdd}, {btnYpowX, sfPow}, {btnXpow2, sfSquare}, {btn1perX, sfInverse},
        {btnTahH, sfTanH}, {btnArgCscH, sfACscH}, {btnLess, sfLt}, {btnGreatEq, sfGe},
        {btn2Bin, sfBin}, {btnConvert, sfConv}, {btnPsi, sfPsi}, {btnNorm, sfNorm}, {btnALog, sfALog},
        {btnEnter, TStackFunc(0)}, {btnPi, TStackFunc(0)}, {btnNone, TStackFunc(0)},
    };
    for (auto const& c : cases)
        EXPECT_EQ(RPNStackFunc(c.action), c.func) << c.action;
}

// Keys that neither edit the line nor name a stack function are passed on in the order they were
// pressed, and the screen stays in its normal mode.
TEST_F(RPNTest, UnknownKeysAreLeftForTheApplication)
{
    press({btnUp, btnHist, btnModeAlg, btnCat});
    EXPECT_EQ(modestest::leftActions, (std::vector<int>{btnUp, btnHist, btnModeAlg, btnCat}));
    EXPECT_EQ(rpn->screenMode, rpnNormal);
}

// F1 and F4 have no function here, so the key itself is passed on and nothing reaches the line.
TEST_F(RPNTest, EmptyFunctionKeyIsLeftToBeep)
{
    press({btnF1, btnF4});
    EXPECT_EQ(modestest::leftActions, (std::vector<int>{btnF1, btnF4}));
    EXPECT_EQ(line(), "");
}

// A vector wider than its row keeps every cell's digits at the precision and
// ends in the cut mark; it follows the exponent and fixed formats as reals do.
TEST_F(RPNTest, WideVectorShowsItsCellsAtThePrecisionAndTheCutMark)
{
    int const width = lcd->TextColumns();
    struct Case { unsigned char format; char const* text; };
    Case const cases[] = {
        {0, "[1.2345 2.3456 3.4567 4.5678]"},
        {aifExp, "[1.2345E0 2.3456E0 3.4567E0 4.5678E0]"},
        {aifFixed, "[1.23450000 2.34560000 3.45670000 4.56780000]"},
    };
    lcdtest::host().stack->set_precision(8);
    for (Case const& c : cases) {
        lcdtest::host().stack->clear();
        lcdtest::host().stack->set_displayformat(c.format);
        type("[1.2345,2.3456,3.4567,4.5678]");
        press(btnEnter);
        ASSERT_EQ(depth(), 1) << c.text;
        // Of the 22 columns the label takes two and the mark one, which leaves 19 for the text:
        // the plain form shows as "[1.2345 2.3456 3.45" followed by the mark.
        std::string const shown = std::string(c.text).substr(0, size_t(width - 3)) + char(127);
        EXPECT_EQ(row(0), "1:" + shown) << int(c.format);
    }
    lcdtest::host().stack->set_displayformat(0);
}
