// The time-value-of-money solver, opened as the application's runner opens
// it: registers typed through its boxes, textbook problems solved, the error
// boxes, the select key and the registers in the saved state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/kqxml.h"
#include "engine/atomstack.h"
#include "lcd/TInputBox.h"
#include "lcd/TLCD.h"
#include "modes/uCalcTVM.h"
#include "tests/modes/support/apptest.h"
#include "tests/support/msgbox.h"

using apptest::fromALG;
using apptest::fromRPN;
using apptest::openApp;

namespace {

// The LCD in characters. Rows are read back from the bottom, so the title stands in row 7 and the
// last register in row 1.
int const ROWS = 8, COLS = 22;

// The LCD row of a register.
int rowOf(int reg)
{
    // PN, register 0, is in row 8 - 2 - 0 = 6 right under the title, and FV, register 5, in row 1.
    return ROWS - 2 - reg;
}

// The register's row as the screen draws it: label, value right-aligned.
std::string registerRow(char const* label, char const* value)
{
    std::string row = label;
    std::string v = value;
    // Five characters of label, a blank and 16 columns for the value make the 22 of the row:
    // "12.00" gets 11 blanks of padding. A value longer than 16 would wrap the unsigned
    // subtraction, so callers must stay within that width.
    return row + " " + std::string(COLS - 6 - v.size(), ' ') + v;
}

// Holds one solver wired to the fake host's engine. A test fills a script first; openApp then
// plays it against the open solver, so checks inside call() see the solver at that moment and
// those after openApp see what it left behind.
class Tvm : public modestest::CalcTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it creates the stack and the interpreter that are
        // handed to the solver below.
        modestest::CalcTest::SetUp();
        tvm = std::make_unique<TCalcTVM>(&lcdtest::host());
        tvm->assignStack(lcdtest::host().stack);
        tvm->assignInter(lcdtest::host().inter);
    }
    void TearDown() override
    {
        // The solver goes before the engine: the base TearDown deletes the stack and the
        // interpreter it was given.
        tvm.reset();
        modestest::CalcTest::TearDown();
    }

    // Types a number into the register at the highlight the way a user
    // does: its first key opens the box, ENTER accepts and moves on.
    static void typeValue(lcdtest::Script& s, std::string const& text)
    {
        // The minus is mapped here to the subtract key, which also opens the box when it is the
        // first key; the other characters go through the common table.
        for (char c : text)
            s.action(c == '-' ? btnSub : TButtonAction(modestest::actionOfChar(c)));
        s.action(btnEnter);
    }
    // All six registers from PN on; an empty text skips the register.
    static void typeRegisters(lcdtest::Script& s, std::vector<std::string> const& texts)
    {
        // Either branch leaves the highlight one register further down, so six texts bring it
        // round to PN again. That is what lets moveTo follow this call and count from PN.
        for (std::string const& t : texts) {
            if (t.empty())
                s.action(btnDown);
            else
                typeValue(s, t);
        }
    }
    // Moves the highlight from PN down to the register.
    static void moveTo(lcdtest::Script& s, int reg)
    {
        // Only queues the presses. The count holds when the highlight is on PN at the time they
        // are played; the solver keeps its row between openings, so a test that opens it again has
        // to mind where it was left.
        for (int i = 0; i < reg; ++i)
            s.action(btnDown);
    }

    std::unique_ptr<TCalcTVM> tvm;
};

// ---- layout and keys

TEST_F(Tvm, FreshSolverShowsTwelvePeriodsAYearAndHighlightsPN)
{
    // The snapshot is queued before Cancel so that it catches the solver while it is still open. A
    // script that did not end by closing the solver would run out of steps and be reported as
    // hung.
    lcdtest::Script s;
    s.snapshot().action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    lcdtest::Screen const& shot = s.shot(0);
    std::string title = shot.row(ROWS - 1);
    // 5 + 12 + 5 characters: the title fills the 22 columns exactly.
    EXPECT_EQ(std::string(5, char(31)) + "[TVM SOLVER]" + std::string(5, char(31)), title);
    char const* labels[] = {"PN  :", "P/Y :", "I%YR:", "PV  :", "PMT :", "FV  :"};
    for (int i = 0; i < tvmRegisterCount; ++i)
        EXPECT_EQ(registerRow(labels[i], i == tvmPY ? "12.00" : "0.00"), shot.row(rowOf(i))) << i;
    // A highlighted row reads as a mark in each of its 22 columns, the row of another register as
    // no marks at all.
    EXPECT_EQ(std::string(COLS, '^'), shot.marks(rowOf(tvmN)));
    EXPECT_EQ("", shot.marks(rowOf(tvmPY)));
    EXPECT_FALSE(lcdtest::host().menusEnabled);
}

TEST_F(Tvm, SelectKeyTellsWhereTheSolverWasOpenedFrom)
{
    struct Case {
        char const* parent;
        std::string label;
    } const cases[] = {
        {fromRPN, apptest::glyph(16) + "STCK"},
        {fromALG, apptest::glyph(16) + "EXPR"},
    };
    for (Case const& c : cases) {
        lcdtest::Script s;
        // The key labels are asked for from within the script, while the solver is open and knows
        // its parent. The captured references stay valid because openApp plays the script before
        // the loop body ends.
        s.call([&] {
            EXPECT_EQ("EDIT", apptest::keyLabel(*tvm, 1));
            EXPECT_EQ("SOLVE", apptest::keyLabel(*tvm, 2));
            EXPECT_EQ("", apptest::keyLabel(*tvm, 3));
            EXPECT_EQ("CANCL", apptest::keyLabel(*tvm, 5));
            EXPECT_EQ(c.label, apptest::keyLabel(*tvm, 6));
        });
        s.action(btnCancel);
        openApp(*tvm, c.parent, s);
        EXPECT_FALSE(s.hung());
    }
}

TEST_F(Tvm, UpAndDownWrapAroundTheSixRegisters)
{
    lcdtest::Script s;
    // From PN, register 0, Up wraps to FV, register 5, and the Down after it wraps back. Two more
    // Downs then reach I%YR, register 2, which the snapshot checks.
    s.action(btnUp).call([&] { EXPECT_EQ(tvmFV, tvm->row); });
    s.action(btnDown).call([&] { EXPECT_EQ(tvmN, tvm->row); });
    s.action(btnDown).action(btnDown).snapshot().action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(std::string(COLS, '^'), s.shot(0).marks(rowOf(tvmIYR)));
}

TEST_F(Tvm, KeysWithoutActionAreSilentAndOthersAreLeftUnconsumed)
{
    lcdtest::Script s;
    // F3 and F4 have no function here but are still consumed, so of the four keys only the
    // multiplication turns up among the unconsumed ones.
    s.action(btnF3).action(btnF4).action(btnMul).action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    ASSERT_EQ(1u, s.unconsumed().size());
    EXPECT_EQ(btnMul, s.unconsumed()[0]);
}

TEST_F(Tvm, RowHighlightedAtCloseIsHighlightedAtTheNextOpening)
{
    lcdtest::Script first;
    moveTo(first, tvmPMT);
    first.action(btnCancel);
    openApp(*tvm, fromRPN, first);
    // The second script does not move the highlight: the row it finds can only come from the
    // solver object, which outlives its closing.
    lcdtest::Script second;
    second.snapshot().action(btnCancel);
    openApp(*tvm, fromRPN, second);
    ASSERT_FALSE(second.hung());
    EXPECT_EQ(std::string(COLS, '^'), second.shot(0).marks(rowOf(tvmPMT)));
}

// ---- editing

TEST_F(Tvm, DigitKeyOpensTheBoxWithThatDigitAndOkMovesToTheNextRegister)
{
    lcdtest::Script s;
    moveTo(s, tvmPV);
    // The key that opens the box is also its first character, so the box already holds "7" before
    // anything else is typed.
    s.action(btn7).call([&] {
        EXPECT_EQ("Value of PV  :", apptest::childCaption(*tvm));
        EXPECT_EQ("7", apptest::boxText(*tvm));
    });
    s.actions({btnDot, btn5, btnEnter});
    s.call([&] { EXPECT_EQ(tvmPMT, tvm->row); });
    // ENTER has moved the highlight from PV to PMT; Down goes on to FV, where the 1 is entered,
    // and that ENTER wraps to PN.
    s.action(btnDown).action(btn1).action(btnEnter);
    s.call([&] { EXPECT_EQ(tvmN, tvm->row); });
    s.action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(7.5, tvm->values[tvmPV]);
    EXPECT_EQ(1, tvm->values[tvmFV]);
}

TEST_F(Tvm, MinusKeysStartANegativeEntry)
{
    for (TButtonAction minus : {btnSub, btnNeg}) {
        // Cleared in each round, or the -250 left by the first minus key would let the second one
        // pass without working.
        tvm->values[tvmPMT] = 0;
        lcdtest::Script s;
        moveTo(s, tvmPMT);
        s.action(minus).call([&] { EXPECT_EQ("-", apptest::boxText(*tvm)); });
        // The three digits follow the minus already in the box, ENTER accepts -250, and Cancel
        // then closes the solver itself.
        s.actions({btn2, btn5, btn0, btnEnter, btnCancel});
        // The first round leaves the highlight below PMT, and moveTo counts from PN. Setting it
        // after the script is filled is early enough, since the presses are played by openApp.
        tvm->row = tvmN;
        openApp(*tvm, fromRPN, s);
        ASSERT_FALSE(s.hung());
        EXPECT_EQ(-250, tvm->values[tvmPMT]);
    }
}

TEST_F(Tvm, BoxOpenedByADigitOrMinusAsksForAPaintBeforeItWaits)
{
    for (TButtonAction key : {btn7, btnSub, btnEdit}) {
        int before = 0;
        lcdtest::Script s;
        // The count is taken by the script right before the key, so paints asked for by the
        // opening of the solver do not count. It must have risen by the time the box is open and
        // waiting.
        s.call([&] { before = modestest::invalidations; });
        s.action(key).call([&] {
            EXPECT_NE("<none>", apptest::boxText(*tvm)) << key;
            EXPECT_GT(modestest::invalidations, before) << key;
        });
        // The first Cancel closes the box, the second the solver.
        s.actions({btnCancel, btnCancel});
        openApp(*tvm, fromRPN, s);
        ASSERT_FALSE(s.hung()) << key;
    }
}

TEST_F(Tvm, EditStartsFromTheRegisterOrEmptyForZero)
{
    tvm->values[tvmPV] = 2.5;
    lcdtest::Script s;
    // PN is highlighted and zero, so the box starts empty and a number can be typed without
    // deleting a 0 first.
    s.action(btnEdit).call([&] { EXPECT_EQ("", apptest::boxText(*tvm)); }).action(btnCancel);
    moveTo(s, tvmPV);
    // F1 is the EDIT key and does the same as the edit action. The text is the register's value,
    // 2.5, and not the 2.50 of the screen.
    s.action(btnF1).call([&] { EXPECT_EQ("2.5", apptest::boxText(*tvm)); }).action(btnCancel);
    s.action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(2.5, tvm->values[tvmPV]);
    EXPECT_EQ(tvmPV, tvm->row);  // a cancelled box keeps the row
}

// ---- solving: textbook problems

struct Problem {
    char const* name;
    std::vector<std::string> registers;  // PN, P/Y, I%YR, PV, PMT, FV; "" keeps the register
    // Index of the register to solve, which is also the number of Downs from PN to it.
    int solve;
    char const* shown;  // the solved register on the screen
    double value;       // and its value, to the cent or better
};

// Combines the solver fixture with a table row as parameter: each problem runs as a test of its
// own, on a fresh solver with P/Y at 12.
class TvmProblems : public Tvm, public ::testing::WithParamInterface<Problem> {};

TEST_P(TvmProblems, SolvedRegisterIsTheTextbookAnswer)
{
    Problem const& p = GetParam();
    lcdtest::Script s;
    typeRegisters(s, p.registers);
    moveTo(s, p.solve);
    // F2 is the SOLVE key and works on the highlighted register. The snapshot comes after it and
    // before Cancel, so it shows the solved value.
    s.action(btnF2).snapshot().action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    char const* labels[] = {"PN  :", "P/Y :", "I%YR:", "PV  :", "PMT :", "FV  :"};
    EXPECT_EQ(registerRow(labels[p.solve], p.shown), s.shot(0).row(rowOf(p.solve)));
    // The screen row only proves two decimals; the register itself is held to half a cent, so
    // 60.0000055 periods and a rate of exactly 6 both fit their entries.
    EXPECT_NEAR(p.value, tvm->values[p.solve], 0.005);
    EXPECT_EQ(p.solve, tvm->row);
    EXPECT_TRUE(testsupport::beeps().empty());  // no error box
}

// Monthly payments unless P/Y says otherwise; a payment out of the pocket is negative.
INSTANTIATE_TEST_SUITE_P(Textbook, TvmProblems, ::testing::Values(
                                                    // 25000 over 5 years at 6 %: 25000 * 0.005 / (1 - 1.005^-60)
                                                    Problem{"CarLoanPayment", {"60", "", "6", "25000", "", "0"}, tvmPMT, "-483.32", -483.3200382},
                                                    // 200000 over 30 years at 6.5 %
                                                    Problem{"MortgagePayment", {"360", "", "6.5", "200000", "", ""}, tvmPMT, "-1264.14", -1264.1360470},
                                                    // 200 a month for 10 years at 5 %: 200 * (1.0041667^120 - 1) / 0.0041667
                                                    Problem{"SavingsPlanFutureValue", {"120", "", "5", "0", "-200", ""}, tvmFV, "31056.46", 31056.4558891},
                                                    // 10000 in 10 years at 8 % a year: 10000 / 1.08^10
                                                    Problem{"PresentValue", {"10", "1", "8", "", "0", "10000"}, tvmPV, "-4631.93", -4631.9348808},
                                                    // The car loan's term from its payment
                                                    Problem{"NumberOfPeriods", {"", "", "6", "25000", "-483.32", "0"}, tvmN, "60.00", 60.0000055},
                                                    // The car loan's rate from its payment
                                                    Problem{"LoanRate", {"60", "", "", "25000", "-483.32", "0"}, tvmIYR, "6.00", 6.0},
                                                    // The savings plan's rate from its future value
                                                    Problem{"SavingsPlanRate", {"120", "", "", "0", "-200", "31056.46"}, tvmIYR, "5.00", 5.0},
                                                    // 1000 doubling in 10 years: 100 * (2^(1/10) - 1)
                                                    Problem{"LumpSumRate", {"10", "1", "", "-1000", "0", "2000"}, tvmIYR, "7.18", 7.1773463},
                                                    // 1200 paid back in 12 months without interest
                                                    Problem{"ZeroRateLoan", {"12", "", "0", "1200", "", "0"}, tvmPMT, "-100.00", -100.0},
                                                    // 10000 over 20 quarters at 8 % a year: the rate per period is I%YR / P/Y
                                                    Problem{"QuarterlyLoanPayment", {"20", "4", "8", "10000", "", "0"}, tvmPMT, "-611.57", -611.5671813}),
                         [](::testing::TestParamInfo<Problem> const& info) { return std::string(info.param.name); });

TEST_F(Tvm, ZeroRateGivesTheLimitsOfTheOtherRegisters)
{
    struct Case {
        int solve;
        double expected;
    } const cases[] = {
        {tvmN, 12},     // (1200 - 0) / 100
        {tvmPV, 1200},  // 12 * 100
        {tvmFV, 0},
        {tvmPMT, -100},
    };
    for (Case const& c : cases) {
        // A consistent set at zero rate: 1200 - 100 * 12 + 0 = 0. The general formula divides by
        // the rate, so these answers have to come from its limit.
        double r[tvmRegisterCount] = {12, 12, 0, 1200, -100, 0};
        // A wrong starting value, so that a register left untouched is noticed.
        r[c.solve] = 777;
        ASSERT_EQ(tvmSolved, SolveTVM(r, c.solve)) << c.solve;
        EXPECT_NEAR(c.expected, r[c.solve], 1e-9) << c.solve;
        // -0 compares equal to 0 and passes the check above; only its sign bit tells it apart. The
        // future value is the case here whose answer is zero.
        EXPECT_FALSE(std::signbit(r[c.solve]) && r[c.solve] == 0) << "no -0 for " << c.solve;
    }
}

// ---- solving: refusals

// Registers of either sign; the answers from the equation
// PV (1 + i)^N + PMT ((1 + i)^N - 1) / i + FV = 0 with i = I%YR / 100 / P/Y,
// solved in 30 digits (mpmath).
struct SignedProblem {
    char const* name;
    double registers[tvmRegisterCount];  // PN, P/Y, I%YR, PV, PMT, FV; the solved one 0
    int solve;
    // Given to about 15 digits, since it is compared with a relative tolerance of 1e-10.
    double answer;
};

// Covers the five registers that can be solved; P/Y is not one of them. For the first row i = 5 /
// 100 / 12, the growth is 500 / (500 - 10000 * i) = 1.0909, and ln 1.0909 / ln(1 + i) gives the
// 20.93 periods.
SignedProblem const signedProblems[] = {
    {"periods of a loan given, paid back",        {0, 12, 5, -10000, 500, 0},     tvmN,   20.9262060164989},
    {"periods of payments received into a debt",  {0, 12, 6, 0, 100, -1500},      tvmN,   14.5002625882024},
    {"periods of a loan with a balloon",          {0, 4, 8, 2000, -150, -500},     tvmN,   12.1782859016598},
    {"rate of a loan given",                      {24, 12, 0, -10000, 450, 0},     tvmIYR, 7.50089583466342},
    {"rate of a bond bought",                     {10, 1, 0, 1000, -50, -1200},    tvmIYR, 6.48326257809462},
    {"rate of payments received and a rest",      {36, 12, 0, -5000, 100, 2000},   tvmIYR, 5.58132588833166},
    {"present value of payments received",        {36, 12, 4, 0, 300, 0},          tvmPV,  -10161.2299264635},
    {"present value of a plan",                   {20, 2, 7, 0, -250, 8000},       tvmPV,  -467.426249965286},
    {"payment received on a loan given",          {48, 12, 9, -15000, 0, 0},       tvmPMT, 373.275635609013},
    {"payment into a savings goal",               {10, 1, 3, 1000, 0, -5000},      tvmPMT, 318.922026420638},
    {"future value of a loan and receipts",       {60, 12, 5, 1000, 100, 0},       tvmFV,  -8083.96696258782},
    {"future value of savings",                   {120, 12, 4.5, -2000, -100, 0},  tvmFV,  18253.792920078},
};

// What is left of the equation with the registers.
double tvmResidual(double const (&r)[tvmRegisterCount])
{
    double const i = r[tvmIYR] / 100 / r[tvmPY];
    double const growth = std::pow(1 + i, r[tvmN]);
    // Divides by the rate per period, so it is for registers with neither I%YR nor P/Y at zero;
    // the problems above keep to that once they are solved.
    return r[tvmPV] * growth + r[tvmPMT] * (growth - 1) / i + r[tvmFV];
}

TEST_F(Tvm, EveryRegisterIsSolvedForPaymentsAndValuesOfEitherSign)
{
    for (SignedProblem const& p : signedProblems) {
        double r[tvmRegisterCount];
        // SolveTVM writes its answer into the array it is given, so it works on a copy and the
        // table stays as the reference for the registers that must not change.
        std::copy(std::begin(p.registers), std::end(p.registers), r);
        ASSERT_EQ(tvmSolved, SolveTVM(r, p.solve)) << p.name;
        EXPECT_NEAR(p.answer, r[p.solve], 1e-10 * std::fabs(p.answer)) << p.name;
        // The sum of the magnitudes that cancel in the equation. For the first row it is 10000 +
        // 500 * 20.93 + 0, about 20463, which allows a rest of some 2e-8; a fixed limit would be
        // too strict for large amounts or too loose for small ones.
        double scale = std::fabs(r[tvmPV]) + std::fabs(r[tvmPMT] * r[tvmN]) + std::fabs(r[tvmFV]);
        EXPECT_NEAR(0, tvmResidual(r), 1e-12 * scale) << p.name;
        for (int i = 0; i < tvmRegisterCount; ++i) {
            if (i != p.solve) {
                EXPECT_EQ(p.registers[i], r[i]) << p.name << ", register " << i;
            }
        }
    }
}

TEST_F(Tvm, PeriodsOfALoanPaidBackByPositivePaymentsAreShown)
{
    lcdtest::Script s;
    typeRegisters(s, {"", "12", "5", "-10000", "500", "0"});
    // No moveTo is needed: the six entries have wrapped the highlight round to PN, the register to
    // solve.
    s.action(btnF2).snapshot().action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(registerRow("PN  :", "20.93"), s.shot(0).row(rowOf(tvmN)));
    EXPECT_TRUE(testsupport::beeps().empty());  // no error box
}

TEST_F(Tvm, ZeroPaymentPassesThePeriodsCheck)
{
    // With no payment the equation is -1000 * g + 2000 = 0, so the growth g is 2 at 1 % a period,
    // and the term is ln 2 / ln 1.01, about 69.66 periods.
    double r[tvmRegisterCount] = {0, 12, 12, -1000, 0, 2000};
    ASSERT_EQ(tvmSolved, SolveTVM(r, tvmN));
    EXPECT_NEAR(std::log(2.0) / std::log(1.01), r[tvmN], 1e-9);
}

// A problem without a solution, and one whose PV or FV exists but is beyond
// the largest number, each say so; the registers stay as they were.
TEST_F(Tvm, ProblemWithoutSolutionShowsAnErrorAndKeepsTheRegister)
{
    char const* const none = "No solution for these values!";
    char const* const beyond = "The result is beyond the largest number!";
    // Why some rows fail: two receipts would need a growth of -1; receipts only, 10000 and 500 at
    // 5 %, lead to a growth of 0.923 and so to about -19 periods; over no periods the payment has
    // nothing to be multiplied by; and -1200 / 12 is -100 % a period, which makes the growth zero
    // and leaves no present value that could matter.
    struct Case {
        char const* name;
        double registers[tvmRegisterCount];
        int solve;
        char const* message;
    } const cases[] = {
        {"periods of nothing paid at 0 %", {5, 12, 0, 1000, 0, 0}, tvmN, none},
        {"rate of two receipts", {10, 12, 5, 1000, 0, 1000}, tvmIYR, none},
        {"rate of nothing at all", {10, 12, 5, 0, 0, 0}, tvmIYR, none},
        {"payment over no periods", {0, 12, 5, 1000, 0, 0}, tvmPMT, none},
        {"periods of receipts only", {0, 12, 5, 10000, 500, 0}, tvmN, none},
        {"rate of receipts only", {10, 1, 0, 1000, 100, 0}, tvmIYR, none},
        {"rate of payments only", {10, 12, 0, -1000, -100, -50}, tvmIYR, none},
        {"present value at -100 %", {5, 12, -1200, 0, 0, 1000}, tvmPV, none},
        // about 1E4321, 1E4365 and 1E4364
        {"future value of a deposit", {1000000, 12, 12, -1, 0, 0}, tvmFV, beyond},
        {"present value at a negative rate", {1000000, 12, -12, 0, 0, -1}, tvmPV, beyond},
        {"future value of payments", {1000000, 12, 12, 0, -1, 0}, tvmFV, beyond},
    };
    for (Case const& c : cases) {
        for (int i = 0; i < tvmRegisterCount; ++i)
            tvm->values[i] = c.registers[i];
        // SOLVE takes its register from the highlight, so setting the row replaces the walk down
        // from PN.
        tvm->row = c.solve;
        lcdtest::Script s;
        s.action(btnSolve).call([&] { EXPECT_EQ(c.message, apptest::boxMessage(*tvm)) << c.name; });
        // OK closes the error box, Cancel the solver.
        s.action(btnOk).action(btnCancel);
        openApp(*tvm, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.name;
        // The register asked for is compared too: the 5 that stood in PN in the first row must
        // still be there after the refusal.
        for (int i = 0; i < tvmRegisterCount; ++i)
            EXPECT_EQ(c.registers[i], tvm->values[i]) << c.name << ", register " << i;
    }
}

// Next to the largest number: a future value of about 1E304 is solved, one
// of about 1E313 is beyond it (1% a period, 100 paid in).
TEST_F(Tvm, FutureValueNextToTheLargestNumber)
{
    double r[tvmRegisterCount] = {70000, 12, 12, -100, 0, 0};
    ASSERT_EQ(tvmSolved, SolveTVM(r, tvmFV));
    // Comparing logarithms makes the tolerance a relative one; an absolute one would mean nothing
    // at 1E304. The logarithm also needs a positive result, which the negative PV provides.
    EXPECT_NEAR(70000 * std::log(1.01) + std::log(100.0), std::log(r[tvmFV]), 1e-9);
    double far[tvmRegisterCount] = {72000, 12, 12, -100, 0, 0};
    EXPECT_EQ(tvmBeyondLargest, SolveTVM(far, tvmFV));
    // The refusal leaves the register at its old value instead of an infinity.
    EXPECT_EQ(0, far[tvmFV]);
}

TEST_F(Tvm, ZeroPeriodsAYearIsRefusedWithAMessage)
{
    lcdtest::Script s;
    // The second text sets P/Y to zero, by which the rate per period would be divided. The empty
    // fifth one leaves PMT at 0, the value checked at the end.
    typeRegisters(s, {"12", "0", "12", "1000", "", "0"});
    moveTo(s, tvmPMT);
    s.action(btnSolve).call([&] { EXPECT_EQ("P/Y should not be zero!", apptest::boxMessage(*tvm)); });
    s.action(btnOk).action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(0, tvm->values[tvmPMT]);
    // A solve that ends in a message still counts as consumed, unlike the one on the P/Y row in
    // the next test.
    EXPECT_TRUE(s.unconsumed().empty());
}

TEST_F(Tvm, SolveOnThePeriodsAYearRowIsLeftUnconsumed)
{
    lcdtest::Script s;
    moveTo(s, tvmPY);
    s.action(btnF2).action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    ASSERT_EQ(1u, s.unconsumed().size());
    // F2 was pressed, but what is left over is the action it stands for, not the key.
    EXPECT_EQ(btnSolve, s.unconsumed()[0]);
    EXPECT_EQ(12, tvm->values[tvmPY]);
}

// OK on a text that is no number, or one beyond the largest double, says
// what is wrong with it; the box stays open with the text and the cursor at
// the fault, and the register changes only when a number is typed there.
TEST_F(Tvm, WrongValueIsRefusedInWordsAndTheBoxKeepsIt)
{
    struct Case {
        std::string typed;
        std::string message;
        // Counted from 0, while the message counts from 1: the second point of 1.2.3 is at
        // position 4 and the cursor at 3. Where something is missing at the end, or the whole
        // number is too large, the cursor is behind the last character, as the 401 for 401 digits.
        int cursor;
    } const cases[] = {
        {"1.2.3", "1.2.3 is not a number: a second decimal point at position 4", 3},
        {"1E-5-", "1E-5- is not a number: a misplaced minus sign at position 5", 4},
        {"1E2.5", "1E2.5 is not a number: a decimal point in the exponent at position 4", 3},
        {"1-2", "1-2 is not a number: a misplaced minus sign at position 2", 1},
        {"-", "- is not a number: no digits", 1},
        {"2E", "2E is not a number: no digits after the exponent mark", 2},
        {"1" + std::string(400, '0'),
         "1" + std::string(400, '0') + " is out of range: the largest number is 1.7976931348623157E308", 401},
    };
    for (Case const& c : cases) {
        // The cases share one solver: the 7 and the moved highlight of the round before are undone
        // here.
        tvm->values[tvmN] = 0;
        tvm->row = tvmN;
        std::string message, kept;
        int cursor = -1;
        lcdtest::Script s;
        // The ENTER at the end of the typing is the OK that gets refused, so the error box is
        // already open at the next step.
        typeValue(s, c.typed);
        s.call([&] { message = apptest::boxMessage(*tvm); });
        s.action(btnOk).call([&] {
            kept = apptest::boxText(*tvm);
            // With the message gone the solver's child is the input box again. The -1 for no box
            // matches none of the expected cursors.
            auto const* box = dynamic_cast<TInputBox const*>(tvm->GetChild());
            cursor = box ? box->Line()->cursor : -1;
        });
        // Without this the 7 would be added to the refused text still in the box.
        s.action(btnClear);
        typeValue(s, "7");
        s.action(btnCancel);
        openApp(*tvm, fromRPN, s);
        ASSERT_FALSE(s.hung()) << c.typed;
        EXPECT_EQ(c.message, message) << c.typed;
        EXPECT_EQ(c.typed, kept) << c.typed;
        EXPECT_EQ(c.cursor, cursor) << c.typed;
        EXPECT_EQ(7, tvm->values[tvmN]) << c.typed;
    }
}

// ---- the select key

TEST_F(Tvm, SelectKeyPushesTheHighlightedRegisterOnlyFromRPN)
{
    tvm->values[tvmPV] = 1234.5;
    tvm->row = tvmPV;
    lcdtest::Script s;
    // No Cancel follows: the select key has to close the solver by itself, or the script runs out
    // of steps and hangs.
    s.action(btnF6);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    ASSERT_EQ(1, depth());
    EXPECT_EQ(aDouble, lcdtest::host().stack->peek(0).type());
    EXPECT_EQ(1234.5, double(lcdtest::host().stack->peek(0)));
    EXPECT_TRUE(tvm->IsClosed());

    lcdtest::Script alg;
    alg.action(btnF6);
    openApp(*tvm, fromALG, alg);
    ASSERT_FALSE(alg.hung());
    // Still the one value from the first opening. The highlight is on the same register, so only
    // the parent makes the difference.
    EXPECT_EQ(1, depth());
    EXPECT_TRUE(tvm->IsClosed());
}

// ---- drawing of large values

TEST_F(Tvm, HugeRegisterFitsItsRow)
{
    // With two decimals 1e300 would take 304 characters. In exponent form it is cut to the 16
    // columns of the value, and the minus sign of the other register costs it one decimal.
    tvm->values[tvmPV] = 1e300;
    tvm->values[tvmFV] = -1.5e300;
    lcdtest::Script s;
    s.snapshot().action(btnCancel);
    openApp(*tvm, fromRPN, s);
    ASSERT_FALSE(s.hung());
    EXPECT_EQ(registerRow("PV  :", "1.000000000E+300"), s.shot(0).row(rowOf(tvmPV)));
    EXPECT_EQ(registerRow("FV  :", "-1.50000000E+300"), s.shot(0).row(rowOf(tvmFV)));
}

TEST_F(Tvm, ValueThatRoundsToZeroShowsWithoutSign)
{
    // The sign goes by the rounded value: -0.004 becomes 0.00 and loses it, -0.005 becomes -0.01
    // and keeps it. The -0.0 is there because it equals zero yet carries a sign bit.
    struct {
        double value;
        char const* shown;
    } const cases[] = {
        {-1e-10, "0.00"},
        {-0.004, "0.00"},
        {-0.0, "0.00"},
        {1e-10, "0.00"},
        {-0.005, "-0.01"},
        {-0.5, "-0.50"},
    };
    for (auto const& c : cases) {
        tvm->values[tvmPV] = c.value;
        lcdtest::Script s;
        s.snapshot().action(btnCancel);
        openApp(*tvm, fromRPN, s);
        ASSERT_FALSE(s.hung());
        EXPECT_EQ(registerRow("PV  :", c.shown), s.shot(0).row(rowOf(tvmPV))) << c.value;
    }
}

// ---- saved state

class TvmState : public Tvm {
protected:
    std::string saved()
    {
        xmltree doc("KQCalc");
        xmlnode* node = doc.addNode("TVM", "", nullptr);
        tvm->SaveState(node);
        // The returned std::string copies the characters before the temporary that owns them is
        // destroyed.
        return doc.saveToString().c_str();
    }
    void load(char const* text)
    {
        xmltree doc;
        doc.loadFromBuffer(text);
        // A text that gives no root is passed on as a null node, which LoadState has to accept.
        tvm->LoadState(doc.getRoot() ? doc.getRoot()->getNodeByName("TVM") : nullptr);
    }
};

TEST_F(TvmState, RegistersAreWrittenInRowOrderUnderRegisters)
{
    tvm->values[tvmN] = 360;
    tvm->values[tvmPV] = 12.5;
    std::string text = saved();
    // Registers still at zero are written as well, as "0.". The tags PY and IYR drop the slash and
    // the percent sign of the screen labels, which XML names cannot contain.
    std::string expected = "<TVM>\r\n      <Registers>\r\n         <PN>360</PN>\r\n         <PY>12</PY>\r\n"
                           "         <IYR>0.</IYR>\r\n         <PV>12.5</PV>\r\n         <PMT>0.</PMT>\r\n"
                           "         <FV>0.</FV>\r\n      </Registers>\r\n   </TVM>";
    EXPECT_NE(std::string::npos, text.find(expected)) << text;
}

TEST_F(TvmState, EveryValueReadsBack)
{
    // Picked to strain the text form: a third needs 17 digits, and there are a tiny negative and a
    // huge value. P/Y is 4 so that it differs from the default, and not 0, which would load as 12.
    double const values[tvmRegisterCount] = {1.0 / 3, 4, -1e-12, 1e300, -483.3200382357068, 31056.455889133};
    for (int i = 0; i < tvmRegisterCount; ++i)
        tvm->values[i] = values[i];
    xmltree doc("KQCalc");
    xmlnode* node = doc.addNode("TVM", "", nullptr);
    tvm->SaveState(node);
    std::string written = doc.saveToString().c_str();
    // A second solver at its defaults, so that the values compared below can only come from the
    // written text.
    TCalcTVM other(&lcdtest::host());
    xmltree back;
    back.loadFromBuffer(written.c_str());
    other.LoadState(back.getRoot()->getNodeByName("TVM"));
    // Compared exactly: the text must carry enough digits to give back the same double.
    for (int i = 0; i < tvmRegisterCount; ++i)
        EXPECT_EQ(values[i], other.values[i]) << i << " in " << written;
}

TEST_F(TvmState, MissingRegistersKeepTheirDefaults)
{
    // Put there to be replaced by the 5 of the document. The registers it does not name still hold
    // their starting values, 12 for P/Y and 0 for the others.
    tvm->values[tvmPV] = 99;
    load("<KQCalc><TVM><Registers><PN>12</PN><PV>5</PV></Registers></TVM></KQCalc>");
    EXPECT_EQ(12, tvm->values[tvmN]);
    EXPECT_EQ(12, tvm->values[tvmPY]);
    EXPECT_EQ(0, tvm->values[tvmIYR]);
    EXPECT_EQ(5, tvm->values[tvmPV]);
    EXPECT_EQ(0, tvm->values[tvmFV]);
}

TEST_F(TvmState, ZeroPeriodsAYearLoadsAsTwelve)
{
    // A zero would leave the rate per period undefined, so it is replaced on loading; the rate
    // next to it is read as usual.
    load("<KQCalc><TVM><Registers><PY>0</PY><IYR>3</IYR></Registers></TVM></KQCalc>");
    EXPECT_EQ(12, tvm->values[tvmPY]);
    EXPECT_EQ(3, tvm->values[tvmIYR]);
}

TEST_F(TvmState, NothingIsReadWithoutRegistersOrWithoutADocument)
{
    tvm->values[tvmPV] = 99;
    // The PV stands directly under TVM and not under Registers, so it is not taken and the 99
    // stays.
    load("<KQCalc><TVM><PV>5</PV></TVM></KQCalc>");
    EXPECT_EQ(99, tvm->values[tvmPV]);
    tvm->LoadState(nullptr);
    // A node that belongs to no document: loading from it changes nothing, and saving to it adds
    // no children.
    xmlnode loose("TVM", "");
    tvm->LoadState(&loose);
    tvm->SaveState(&loose);
    EXPECT_FALSE(loose.hasChildren());
    EXPECT_EQ(99, tvm->values[tvmPV]);
}

}  // namespace
