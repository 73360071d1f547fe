// The evaluation stack: storage, levels, settings, error state and the
// catalogue lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "tests/engine/support/stack_values.h"

using namespace stacktest;

namespace {

// [a, b, c] with c on top.
void abc(atomstack& s)
{
    s.push(Y("a"));
    s.push(Y("b"));
    s.push(Y("c"));
}

// Walks from the deepest level, count - 1, to level 0, so the text reads bottom to top: after abc
// it is "abc", with the top value last.
std::string letters(atomstack const& s)
{
    std::string t;
    for (int level = s.count() - 1; level >= 0; --level)
        t += s.peek(level).getstring();
    return t;
}

}  // namespace

TEST(AtomStack, NewStack)
{
    atomstack s(1024);
    EXPECT_EQ(0, s.count());
    EXPECT_TRUE(s.isempty());
    EXPECT_STREQ("", s.errmsg());
    EXPECT_EQ(seOk, s.errorcode());
    // The settings a fresh start shows, the same a fresh state record holds.
    TCalcSettings const fresh;
    // The defaults are checked against literals and against a fresh TCalcSettings, so changing the
    // default on one side only makes the test fail.
    EXPECT_EQ(5, s.getprecision());
    EXPECT_EQ(amRad, s.getanglemeasure());
    EXPECT_EQ(0, s.getdisplayformat());
    EXPECT_EQ(fresh.precision, s.getprecision());
    EXPECT_EQ(fresh.angleMeasure, s.getanglemeasure());
    EXPECT_EQ(fresh.displayFormat, s.getdisplayformat());
    EXPECT_EQ(nullptr, s.getinter());
    EXPECT_EQ(nullptr, s.getconstants());
    EXPECT_EQ(nullptr, s.getvariables());
}

TEST(AtomStack, PopAndGetOnEmptyStackGiveTheNullValue)
{
    atomstack s(4);
    s.drop(0);  // leaves an error behind
    // pop and get answer an empty stack with a null value and set no error of their own; the one
    // from the drop above is still there at the end.
    atom const p = s.pop();
    EXPECT_TRUE(p.isnull());
    EXPECT_EQ(aUnknown, p.type());
    EXPECT_TRUE(s.get(0).isnull());
    EXPECT_EQ(0, s.count());
    EXPECT_EQ(seEmptyStack, s.errorcode());
    EXPECT_STREQ("(DROP): Empty stack!", s.errmsg());
}

TEST(AtomStack, PushCopiesAndPopReturnsTheNewest)
{
    atomstack s(4);
    atom v = Named(R(2.5), "v");
    s.push(v);
    // Assigning to v after the push must not reach the stored value, which shows that the stack
    // holds its own copy, name included.
    v = R(9);
    EXPECT_EQ("D/1/1 v: 2.5", show(s.get(0)));
    s.push(I(7));
    EXPECT_EQ("I/1/1 7", show(s.pop()));
    EXPECT_EQ(1, s.count());
    EXPECT_EQ("D/1/1 v: 2.5", show(s.pop()));
    EXPECT_TRUE(s.isempty());
}

TEST(AtomStack, LevelsCountFromTheTop)
{
    atomstack s(8);
    abc(s);
    EXPECT_EQ("c", std::string(s.get(0).getstring()));
    EXPECT_EQ("a", std::string(s.get(2).getstring()));
    EXPECT_TRUE(s.get(3).isnull());
    EXPECT_TRUE(s.get(-1).isnull());
    // The addresses are compared: peek returns a reference, and outside the stack that is the
    // shared nullatom rather than a temporary.
    EXPECT_EQ(&nullatom, &s.peek(3));
}

TEST(AtomStack, Drop)
{
    atomstack s(8);
    abc(s);
    // Level 1 of abc is the b in the middle; the values around it close up to "ac".
    EXPECT_TRUE(s.drop(1));
    EXPECT_EQ("ac", letters(s));
    EXPECT_FALSE(s.drop(5));
    EXPECT_EQ(seOutOfBounds, s.errorcode());
    EXPECT_STREQ("(DROP): Index out of bounds!", s.errmsg());
    EXPECT_FALSE(s.drop(-1));
    EXPECT_EQ(seOutOfBounds, s.errorcode());
    // A drop that succeeds also wipes the error left by the failed ones, both code and text.
    EXPECT_TRUE(s.drop(0));
    EXPECT_EQ(seOk, s.errorcode());
    EXPECT_STREQ("", s.errmsg());
    EXPECT_EQ("a", letters(s));
}

TEST(AtomStack, DropOnEmptyStack)
{
    atomstack s(8);
    EXPECT_FALSE(s.drop(0));
    EXPECT_EQ(seEmptyStack, s.errorcode());
    EXPECT_STREQ("(DROP): Empty stack!", s.errmsg());
}

TEST(AtomStack, ToTop)
{
    atomstack s(8);
    abc(s);
    // The value at the given level moves to the top and those above it sink by one: level 2 of abc
    // is a, giving "bca", and then level 1 is c, giving "bac".
    EXPECT_TRUE(s.totop(2));
    EXPECT_EQ("bca", letters(s));
    EXPECT_TRUE(s.totop(1));
    EXPECT_EQ("bac", letters(s));
    EXPECT_FALSE(s.totop(3));
    EXPECT_STREQ("(2TOP): Index out of bounds!", s.errmsg());
    // Level 0 is already on top. The call returns false but reports nothing, so a caller cannot
    // take false alone as a sign of a new error.
    EXPECT_FALSE(s.totop(0));  // keeps the previous error
    EXPECT_STREQ("(2TOP): Index out of bounds!", s.errmsg());
    EXPECT_EQ("bac", letters(s));
    atomstack e(8);
    EXPECT_FALSE(e.totop(1));
    EXPECT_STREQ("(2TOP): Empty stack!", e.errmsg());
}

TEST(AtomStack, Swap)
{
    atomstack s(8);
    abc(s);
    // Levels 0 and 1 are c and b, which gives "acb"; then levels 2 and 0, a and b, give "bca". The
    // order of the two arguments does not matter.
    EXPECT_TRUE(s.swap(0, 1));
    EXPECT_EQ("acb", letters(s));
    EXPECT_TRUE(s.swap(2, 0));
    EXPECT_EQ("bca", letters(s));
    EXPECT_FALSE(s.swap(0, 3));
    EXPECT_EQ(seOutOfBounds, s.errorcode());
    EXPECT_STREQ("(SWAP): Index out of bounds!", s.errmsg());
    // Two equal levels inside the stack return false without touching the error, as totop(0) does.
    EXPECT_FALSE(s.swap(1, 1));  // keeps the previous error
    EXPECT_STREQ("(SWAP): Index out of bounds!", s.errmsg());
    EXPECT_EQ("bca", letters(s));
    atomstack e(8);
    EXPECT_FALSE(e.swap(0, 1));
    EXPECT_STREQ("(SWAP): Empty stack!", e.errmsg());
}

// Runs the refused levels of three operations over a fresh abc, one just below and one just above
// the valid range of 0 to 2. The swap of 3 with 3 shows that the range is checked before equality:
// equal levels inside the stack would fail silently.
TEST(AtomStack, LevelsOutsideTheStackFailAndChangeNothing)
{
    enum op { opDrop, opToTop, opSwap };
    struct {
        op what;
        int level1, level2;
        char const* text;
    } const cases[] = {
        {opDrop, -1, 0, "(DROP): Index out of bounds!"},
        {opDrop, 3, 0, "(DROP): Index out of bounds!"},
        {opToTop, -1, 0, "(2TOP): Index out of bounds!"},
        {opToTop, 3, 0, "(2TOP): Index out of bounds!"},
        {opSwap, -1, 0, "(SWAP): Index out of bounds!"},
        {opSwap, 0, -1, "(SWAP): Index out of bounds!"},
        {opSwap, 3, 3, "(SWAP): Index out of bounds!"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text + std::string(" ") + std::to_string(c.level1));
        // A new stack for each row starts without an error, so the text checked below comes from
        // this call and not from the row before.
        atomstack s(8);
        abc(s);
        bool const done = c.what == opDrop    ? s.drop(c.level1)
                          : c.what == opToTop ? s.totop(c.level1)
                                              : s.swap(c.level1, c.level2);
        EXPECT_FALSE(done);
        EXPECT_EQ(seOutOfBounds, s.errorcode());
        EXPECT_STREQ(c.text, s.errmsg());
        EXPECT_EQ("abc", letters(s));
    }
}

TEST(AtomStack, ClearClearsTheErrorEvenWhenEmpty)
{
    atomstack s(8);
    // Leaves an error on a stack that holds nothing, so clear may not return early just because
    // there are no values to remove.
    s.drop(0);
    s.clear();
    EXPECT_EQ(seOk, s.errorcode());
    EXPECT_STREQ("", s.errmsg());
    abc(s);
    s.clear();
    EXPECT_EQ(0, s.count());
    s.push(Y("d"));
    EXPECT_EQ("d", letters(s));
}

TEST(AtomStack, FullStackRefusesPushesWithAnError)
{
    atomstack s(1024);
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(s.push(I(i)));
    EXPECT_EQ(seOk, s.errorcode());
    // A named value and a temporary are both tried, since a push that copies and one that takes
    // over must refuse alike.
    atom const more = I(1024);
    EXPECT_FALSE(s.push(more));
    EXPECT_FALSE(s.push(I(1025)));
    EXPECT_EQ(1024, s.count());
    EXPECT_EQ("I/1/1 1023", show(s.get(0)));
    EXPECT_EQ(seStackFull, s.errorcode());
    EXPECT_STREQ("(PUSH): Stack is full!", s.errmsg());
    // A word of a line that does not fit stops the line before anything
    // is computed from it.
    s.drop(0);
    EXPECT_FALSE(s.evalcmd("1 2 +", false));
    EXPECT_EQ(seStackFull, s.errorcode());
    EXPECT_EQ("D/1/1 1", show(s.get(0)));
    EXPECT_EQ("I/1/1 1022", show(s.get(1)));
    // A negative size gives a stack with no room at all: the push fails and the count stays 0.
    atomstack none(-3);
    EXPECT_FALSE(none.push(I(1)));
    EXPECT_EQ(0, none.count());
}

TEST(AtomStack, ValuesSetAsideComeBackUnderTheNewOnes)
{
    atomstack s(4);
    s.push(Y("a"));
    s.push(Y("b"));
    atomstack::block below;
    // Moves the values out into the block and leaves the stack empty, so work can go on without
    // reaching them. putback later slides them in below whatever has been pushed meanwhile.
    s.setaside(below);
    EXPECT_EQ(0, s.count());
    s.push(Y("c"));
    ASSERT_TRUE(s.putback(below));
    EXPECT_EQ("abc", letters(s));
    // Values that do not fit under the new ones leave the stack as it is.
    s.setaside(below);
    s.push(Y("d"));
    s.push(Y("e"));
    // Three values set aside and two new ones need five places of four. The refusal must also keep
    // the block intact, because the same block is put back after the clear.
    EXPECT_FALSE(s.putback(below));
    EXPECT_EQ("de", letters(s));
    s.clear();
    ASSERT_TRUE(s.putback(below));
    EXPECT_EQ("abc", letters(s));
}

TEST(AtomStack, DisplayFormatStampsRealsComplexAndMeasuredValues)
{
    atomstack s(16);
    s.set_displayformat(aifFixed);
    s.push(R(1.5));
    s.push(C(1, 2));
    s.push(M(2, "m"));
    s.push(I(255, aifHex));
    s.push(I(3));
    s.push(B(true));
    s.push(S("t"));
    // The format is stamped at the push, so going back to the default affects only the real pushed
    // next; the three stamped before it keep aifFixed.
    s.set_displayformat(0);
    s.push(R(2.5));
    // Eight values are on the stack by now, so level 7 is the first real and level 0 the last one.
    EXPECT_EQ(aifFixed, s.peek(7).format());
    EXPECT_EQ(aifFixed, s.peek(6).format());
    EXPECT_EQ(aifFixed, s.peek(5).format());
    EXPECT_EQ(aifHex, s.peek(4).format());  // a based integer keeps its base
    EXPECT_EQ(aifDec, s.peek(3).format());
    EXPECT_EQ(aifDec, s.peek(2).format());
    EXPECT_EQ(aifDec, s.peek(1).format());
    EXPECT_EQ(aifDec, s.peek(0).format());
    s.set_displayformat(aifExp);
    s.push(R(1500));
    EXPECT_EQ("1.5E3", std::string(s.peek(0).getstring()));
    s.set_displayformat(3);  // other values act as the default
    s.push(R(1));
    EXPECT_EQ(aifDec, s.peek(0).format());
}

TEST(AtomStack, SettingsAreStored)
{
    atomstack s(4);
    s.set_precision(12);
    EXPECT_EQ(12, s.getprecision());
    s.set_anglemeasure(amDeg);
    EXPECT_EQ(amDeg, s.getanglemeasure());
    // The angle measure is stored as given, even a value of 0, whereas the precision is held
    // within limits.
    s.set_anglemeasure(static_cast<TStackAngleMeasure>(0));
    EXPECT_EQ(0, s.getanglemeasure());
    atomlist consts, vars;
    s.assignConstants(&consts);
    s.assignVariables(&vars);
    // The same addresses come back, so the stack refers to the caller's lists and does not copy
    // them.
    EXPECT_EQ(&consts, s.getconstants());
    EXPECT_EQ(&vars, s.getvariables());
}

TEST(AtomStack, PrecisionStaysInTheRenderableRange)
{
    atomstack s(4);
    // Values out of range are moved to the nearest limit rather than ignored: -4 gives 0 and
    // 100000 gives maxPrecision, while 0 itself is allowed.
    s.set_precision(-4);
    EXPECT_EQ(0, s.getprecision());
    s.set_precision(100000);
    EXPECT_EQ(maxPrecision, s.getprecision());
    s.set_precision(0);
    EXPECT_EQ(0, s.getprecision());
}

TEST(AtomStack, ErrorTextIsBounded)
{
    atomstack s(4);
    std::string const label(1000, 'L');
    s.create_errmsg(label.c_str());
    // The limit of 255 characters covers the whole message with its opening bracket. A label of
    // 1000 fills it, so the rest of the label and the error text are cut off.
    EXPECT_EQ(255u, std::string(s.errmsg()).size());
    EXPECT_EQ("(LLL", std::string(s.errmsg()).substr(0, 4));
}

TEST(AtomStack, ErrorLabelsFromTheCatalogue)
{
    atomstack s(4);
    s.drop(0);  // code 6
    // Only the label changes; the words after it follow the current error code, which the drop has
    // set. A function number without a label falls back to STACK.
    s.create_errmsg(sfSum);
    EXPECT_STREQ("(Sum): Empty stack!", s.errmsg());
    s.create_errmsg(static_cast<TStackFunc>(47));
    EXPECT_STREQ("(STACK): Empty stack!", s.errmsg());
}

TEST(AtomStackCatalogue, ArgumentCounts)
{
    atomstack s(4);
    // -1 stands for a function without a fixed number of arguments, so callers must not use the
    // result as a count before testing for it.
    EXPECT_EQ(-1, s.getargc(sfSum));
    EXPECT_EQ(3, s.getargc(sfR2V3));
    EXPECT_EQ(4, s.getargc(sfPV));
    EXPECT_EQ(2, s.getargc(sfAdd));
    // Numbers that belong to no function answer 0, not -1, which keeps them apart from the
    // functions of variable length.
    EXPECT_EQ(0, s.getargc(static_cast<TStackFunc>(47)));
    EXPECT_EQ(0, s.getargc(static_cast<TStackFunc>(0)));
    EXPECT_EQ(0, s.getargc(static_cast<TStackFunc>(110)));
}

TEST(AtomStackCatalogue, NameLookup)
{
    atomstack s(4);
    int const cosh = s.isfunc("CosH", true);
    // With true, a name matches as the table spells it or entirely in capitals: CosH and COSH are
    // found, cosh and cOSH are not. With false, case is ignored.
    ASSERT_GE(cosh, 0);
    EXPECT_EQ(sfCosH, _funcs[cosh].func);
    EXPECT_EQ(cosh, s.isfunc("cosh", false));
    EXPECT_EQ(-1, s.isfunc("cosh", true));
    EXPECT_EQ(cosh, s.isfunc("COSH", true));
    EXPECT_EQ(-1, s.isfunc("cOSH", true));
    int const pv = s.isfunc("PV", false);
    ASSERT_GE(pv, 0);
    EXPECT_EQ(sfPV, _funcs[pv].func);
    EXPECT_EQ(pv, s.isfunc("pv", false));
    EXPECT_EQ(-1, s.isfunc("", false));
    EXPECT_EQ(-1, s.isfunc(nullptr, false));
    EXPECT_EQ(-1, s.isfunc("Sinus", false));
    int const sin = s.isfunc("sIn", false);
    ASSERT_GE(sin, 0);
    EXPECT_EQ(sfSin, _funcs[sin].func);
    int const le = s.isfunc("<=", true);
    ASSERT_GE(le, 0);
    EXPECT_EQ(sfLe, _funcs[le].func);
    // Row 0 is a valid hit, so callers must test for a negative result and not for zero.
    EXPECT_EQ(0, s.isfunc("+", false));
    EXPECT_EQ(sfPercentCH, _funcs[s.isfunc("%ch", false)].func);
}

TEST(AtomStackCatalogue, EveryNameFindsItsOwnRow)
{
    atomstack s(4);
    // The table ends at the row whose func is 0. Finding the same index in three ways also proves
    // that no earlier row hides a later one, even when case is ignored.
    for (int i = 0; _funcs[i].func != 0; ++i) {
        EXPECT_EQ(i, s.isfunc(_funcs[i].name, true)) << _funcs[i].name;
        EXPECT_EQ(i, s.isfunc(_funcs[i].name, false)) << _funcs[i].name;
        EXPECT_EQ(i, s.isfunc(XString(_funcs[i].name).UpperCase().c_str(), true)) << _funcs[i].name;
    }
}

// A name one character shorter or longer than a row's (or with another
// second character) finds only a row of exactly that name, in any case.
TEST(AtomStackCatalogue, ANameOfAnotherLengthFindsNoOtherRow)
{
    atomstack s(4);
    for (int i = 0; _funcs[i].func != 0; ++i) {
        std::string const name = _funcs[i].name;
        // For Sin these are Si, SinH, Sinx and S#in. A name of one character, such as +, gives an
        // empty first entry, which must find nothing.
        std::vector<std::string> const near = {name.substr(0, name.size() - 1), name + "H", name + "x",
                                               name.substr(0, 1) + "#" + name.substr(1)};
        for (std::string const& other : near) {
            int const row = s.isfunc(other.c_str(), false);
            // A near name may be a function in its own right, so a hit is allowed, but only on a
            // row whose name equals it apart from case.
            if (row >= 0) {
                EXPECT_EQ(XString(other.c_str()).UpperCase(), XString(_funcs[row].name).UpperCase()) << other;
            }
        }
        EXPECT_EQ(i, s.isfunc(XString(_funcs[i].name).LowerCase().c_str(), false)) << _funcs[i].name;
    }
}

TEST(AtomStackCatalogue, ConstantLookup)
{
    atomstack s(4);
    // Without an assigned list the lookup answers -1 instead of failing.
    EXPECT_EQ(-1, s.isconst("Pi", false));
    atomlist consts;
    consts.addatom(new atom(2.72, aifDec), "e", nullptr);
    consts.addatom(new atom(3.14, aifDec), "Pi", nullptr);
    s.assignConstants(&consts);
    // The result is the position in the list, in the order of adding: e is 0 and Pi is 1. The case
    // rule is that of isfunc, so PI passes the strict lookup and pi does not.
    EXPECT_EQ(1, s.isconst("Pi", true));
    EXPECT_EQ(1, s.isconst("PI", true));
    EXPECT_EQ(-1, s.isconst("pi", true));
    EXPECT_EQ(1, s.isconst("pi", false));
    EXPECT_EQ(0, s.isconst("E", false));
    EXPECT_EQ(-1, s.isconst(nullptr, false));
    EXPECT_EQ(-1, s.isconst("Tau", false));
}
