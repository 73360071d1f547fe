// Text commands on the stack: splitting a line into words, functions by
// name, lines of words, and expression values run by the interpreter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/astrings.h"
#include "tests/engine/support/inter_rig.h"

using intertest::rig;

namespace {

std::vector<std::string> words(char const* text)
{
    TStringList list;
    int const n = split2strings(text, &list, false);
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i].c_str() ? list[i].c_str() : "");
    EXPECT_EQ(n, list.Count()) << text;
    return out;
}

typedef std::vector<std::string> W;

TEST(SplitWords, Table)
{
    EXPECT_EQ(words("  sin  "), W({"sin"}));
    EXPECT_EQ(words(""), W());
    EXPECT_EQ(words("    "), W());
    EXPECT_EQ(words("1 [2 3] +"), W({"1", "[2 3]", "+"}));
    EXPECT_EQ(words("[1 2] [3 4] +"), W({"[1 2]", "[3 4]", "+"}));
    EXPECT_EQ(words("'a b' \"c d\""), W({"'a b'", "\"c d\""}));
    EXPECT_EQ(words("\"it's\" x"), W({"\"it's\" x"}));  // the flags are independent
    EXPECT_EQ(words("] 1 2"), W({"] 1 2"}));
    EXPECT_EQ(words("1  2"), W({"1", " 2"}));
    EXPECT_EQ(words("a\tb c"), W({"a\tb", "c"}));
}

TEST(SplitWords, AppendsToTheListAndNeedsOne)
{
    TStringList list;
    list.Add("old");
    EXPECT_EQ(split2strings("1 2", &list, true), 2);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(split2strings("1 2", nullptr, false), 0);
    EXPECT_EQ(split2strings(nullptr, &list, false), 0);
}

TEST(TextCommands, EvalByName)
{
    rig t;
    t.stack.set_anglemeasure(amRad);
    t.stack.push(atom(0.5, aifDec));
    EXPECT_TRUE(t.stack.eval("SIN", false));
    EXPECT_NEAR(static_cast<double>(t.stack.get(0)), std::sin(0.5), 1e-15);
    EXPECT_FALSE(t.stack.eval("sin", true));
    EXPECT_TRUE(t.stack.eval("NEG", true));

    // A name without a function leaves the last error as it was.
    t.stack.clear();
    EXPECT_FALSE(t.stack.eval("+", true));
    EXPECT_STREQ(t.stack.errmsg(), "(+): Not enough arguments on stack!");
    EXPECT_FALSE(t.stack.eval("nosuch", false));
    EXPECT_EQ(t.stack.errorcode(), seTooFewArgs);
    EXPECT_STREQ(t.stack.errmsg(), "(+): Not enough arguments on stack!");
    EXPECT_FALSE(t.stack.eval(nullptr, false));
}

TEST(TextCommands, Lines)
{
    rig t;
    EXPECT_TRUE(t.stack.evalcmd("2 3 *", false));
    ASSERT_EQ(t.stack.count(), 1);
    EXPECT_EQ(static_cast<double>(t.stack.get(0)), 6);

    t.stack.clear();
    t.stack.set_anglemeasure(amRad);
    t.stack.push(atom(0.5, aifDec));
    EXPECT_TRUE(t.stack.evalcmd("sin", false));
    EXPECT_NEAR(static_cast<double>(t.stack.get(0)), std::sin(0.5), 1e-15);

    t.stack.clear();
    EXPECT_FALSE(t.stack.evalcmd("1 + 5", false));
    EXPECT_EQ(t.stack.errorcode(), seTooFewArgs);
    EXPECT_STREQ(t.stack.errmsg(), "(+): Not enough arguments on stack!");
    ASSERT_EQ(t.stack.count(), 1);  // the 1 stays, the 5 never ran

    t.stack.clear();
    EXPECT_TRUE(t.stack.evalcmd("[1 2] [3 4] + x", false));
    ASSERT_EQ(t.stack.count(), 2);
    EXPECT_EQ(t.stack.get(1).type(), aVector);
    EXPECT_EQ(t.stack.get(0).type(), aSymbol);

    EXPECT_FALSE(t.stack.evalcmd("   ", false));
    EXPECT_EQ(t.stack.count(), 2);
}

TEST(TextCommands, AWordThatDoesNotReadEndsTheLine)
{
    rig t;
    EXPECT_FALSE(t.stack.evalcmd("1 1E20_M 2", false));
    EXPECT_EQ(t.stack.errorcode(), seInvalidArgs);
    EXPECT_STREQ(t.stack.errmsg(), "(PUSH): Unknown unit M!");
    ASSERT_EQ(t.stack.count(), 1);  // the 1 stays, the 2 never ran
    atom value;
    EXPECT_TRUE(t.stack.readvalue("5_km", value));
    EXPECT_EQ(value.type(), aMeasure);
    EXPECT_FALSE(t.stack.evalcmd("1E400 0 *", false));
    EXPECT_EQ(t.stack.count(), 1);
}

// A text the reader refuses says what it refuses: numbers beyond the largest
// double (not pushed as infinities) and based integers beyond 32 bits (not
// cut), a unit mark without a unit, the unit symbol the table lacks.
TEST(TextCommands, RefusedTextsSayWhy)
{
    std::string const ones(32, '1');
    struct {
        std::string text;
        char const* message;  // nullptr: read
    } const rows[] = {
        {"1E400", "(PUSH): Number out of range!"},
        {"(1,1E400)", "(PUSH): Number out of range!"},
        {"[1E400 2]", "(PUSH): Number out of range!"},
        {"-1E400_m", "(PUSH): Number out of range!"},
        {"#h10000000000000000", "(PUSH): Number out of range!"},
        {"#h100000000", "(PUSH): Number out of range!"},
        {"#o40000000000", "(PUSH): Number out of range!"},
        {"#b1" + ones, "(PUSH): Number out of range!"},
        {"#hFFFFFFFF", nullptr},
        {"#h00000000FFFFFFFF", nullptr},
        {"#o37777777777", nullptr},
        {"#b" + ones, nullptr},
        {"2_", "(PUSH): Missing unit after _!"},
        {"-1.5E3_", "(PUSH): Missing unit after _!"},
        {"5_M", "(PUSH): Unknown unit M!"},
        {"5_Mm", "(PUSH): Unknown unit Mm!"},
        {"5_km*Q/s^2", "(PUSH): Unknown unit Q!"},
        {"5_m/s/Qx^2", "(PUSH): Unknown unit Qx!"},
        {"5_m^x", "(PUSH): Bad unit m^x!"},
        {"5_km", nullptr},
        {"_m", nullptr},
    };
    rig t;
    for (auto const& r : rows) {
        atom value;
        bool const read = t.stack.readvalue(r.text.c_str(), value);
        EXPECT_EQ(r.message == nullptr, read) << r.text;
        if (r.message) {
            EXPECT_EQ(seInvalidArgs, t.stack.errorcode()) << r.text;
            EXPECT_STREQ(r.message, t.stack.errmsg()) << r.text;
        }
    }
    atom value;
    ASSERT_TRUE(t.stack.readvalue("#hFFFFFFFF", value));
    EXPECT_EQ(-1, static_cast<int>(value));
    // The words go with the error they explain, not with the next one.
    EXPECT_FALSE(t.stack.drop(0));
    EXPECT_STREQ("", t.stack.errwords());
    EXPECT_STREQ("(DROP): Empty stack!", t.stack.errmsg());
}

// A typed word: one value as the reader reads it; several values joined by
// operators computed by the interpreter, the stack left as it was; a word
// neither takes refused in the interpreter's words.
TEST(TypedWords, OneValueReadSeveralComputedTheRestRefusedInWords)
{
    struct {
        char const* text;
        char const* value;  // its text; nullptr: refused
        char const* message;
    } const rows[] = {
        {"5_km", "5_km", nullptr},
        {"5_km/h", "5_km/h", nullptr},
        {"5_km^-2", "5_1/km^2", nullptr},
        {"-5", "-5", nullptr},
        {"'2+3'", "'2+3'", nullptr},
        {"abc", "abc", nullptr},
        {"5_km+3_m", "5.003_km", nullptr},
        {"2_m*3", "6_m", nullptr},
        {"6_m/2", "3_m", nullptr},
        {"2+3", "5", nullptr},
        {"X+1", "6", nullptr},
        {"[1 2]+[3 4]", "[4 6]", nullptr},
        {"2_", nullptr, "(PUSH): Missing unit after _!"},
        {"_", nullptr, "(PUSH): Missing unit after _!"},
        {"1_m+_", nullptr, "(PUSH): Missing unit after _!"},
        {"5_Mm", nullptr, "(PUSH): Unknown unit Mm!"},
        {"1E400", nullptr, "(PUSH): Number out of range!"},
        {"5_km+", nullptr, "(PUSH): Missing operand!"},
        {"2+", nullptr, "(PUSH): Missing operand!"},
        {"2~3", nullptr, "(PUSH): Unknown character ~!"},
    };
    rig t;
    t.stack.push(atom(9.0, aifDec));
    for (auto const& r : rows) {
        atom value;
        bool const read = t.stack.readtyped(r.text, value);
        EXPECT_EQ(r.value != nullptr, read) << r.text;
        ASSERT_EQ(1, t.stack.count()) << r.text;
        if (r.value) {
            EXPECT_EQ(str2atom(r.value).getstring(-1), std::string(value.getstring(-1))) << r.text;
            continue;
        }
        EXPECT_TRUE(value.isnull()) << r.text;
        EXPECT_EQ(seInvalidArgs, t.stack.errorcode()) << r.text;
        EXPECT_STREQ(r.message, t.stack.errmsg()) << r.text;
    }
    // Without an interpreter the reader alone.
    atomstack alone(16);
    atom value;
    EXPECT_TRUE(alone.readtyped("2+3", value));
    EXPECT_EQ(aExpression, value.type());
    EXPECT_FALSE(alone.readtyped("5_km+3_m", value));
    EXPECT_STREQ("(PUSH): Unknown unit km+3_m!", alone.errmsg());
}

TEST(ExpressionValues, EvaluatedThroughTheInterpreter)
{
    rig t;
    t.stack.push(atom(9.0, aifDec));
    atom const sum = t.stack.evalexpint(atom("'2+3'"));
    EXPECT_EQ(sum.type(), aDouble);
    EXPECT_EQ(static_cast<double>(sum), 5);
    ASSERT_EQ(t.stack.count(), 1);  // the stack as it was
    EXPECT_TRUE(t.stack.evalexpint(atom("\"2+3\"")).isnull());
    EXPECT_TRUE(t.stack.evalexpint(atom("''")).isnull());
    EXPECT_TRUE(t.stack.evalexpint(atom("'2~3'")).isnull());
    EXPECT_EQ(t.inter.errorCode, ieBadCharacter);  // the interpreter keeps its error

    atomstack alone(16);
    EXPECT_TRUE(alone.evalexpint(atom("'1'")).isnull());
}

TEST(ExpressionValues, EvalAndNumOnTheStack)
{
    rig t;
    t.stack.push(atom(3.0, aifDec));
    t.stack.push(atom("'2*'"));
    // An expression value works only on its own values: the 3 below is out
    // of its reach, and both stay as they were.
    EXPECT_FALSE(t.stack.eval(sfEval));
    EXPECT_EQ(t.stack.errorcode(), seInvalidArgs);
    ASSERT_EQ(t.stack.count(), 2);
    EXPECT_EQ(static_cast<double>(t.stack.get(1)), 3);
    t.stack.drop(0);
    t.stack.push(atom("'2*4'"));
    EXPECT_TRUE(t.stack.eval(sfEval));
    ASSERT_EQ(t.stack.count(), 2);
    EXPECT_EQ(static_cast<double>(t.stack.get(0)), 8);
    EXPECT_EQ(static_cast<double>(t.stack.get(1)), 3);

    t.stack.push(atom("'SIN(30)'"));
    EXPECT_TRUE(t.stack.eval(sfNum));
    EXPECT_NEAR(static_cast<double>(t.stack.get(0)), 0.5, 1e-15);

    t.stack.clear();
    t.stack.push(atom(4.0, aifDec));
    EXPECT_FALSE(t.stack.eval(sfEval));
    EXPECT_EQ(t.stack.errorcode(), seInvalidArgs);
    EXPECT_STREQ(t.stack.errmsg(), "(Eval): Invalid argument(s)!");
    EXPECT_EQ(static_cast<double>(t.stack.get(0)), 4);

    // A failed expression leaves nothing of its own: only the restored
    // argument is back.
    t.stack.clear();
    t.stack.push(atom("'7*(1/0)'"));
    EXPECT_FALSE(t.stack.eval(sfEval));
    ASSERT_EQ(t.stack.count(), 1);
    EXPECT_EQ(t.stack.get(0).type(), aExpression);
}

TEST(ExpressionValues, ArgumentsOfWholeStackFunctions)
{
    rig t;
    t.stack.push(atom(1.0, aifDec));
    t.stack.push(atom(2.0, aifDec));
    t.stack.push(atom(3.0, aifDec));
    auto row = [&t](char const* name) { return t.stack.isfunc(name, false); };
    EXPECT_TRUE(t.stack.evalrow(row("Sum"), 2));
    ASSERT_EQ(t.stack.count(), 2);
    EXPECT_EQ(static_cast<double>(t.stack.get(0)), 5);
    EXPECT_EQ(static_cast<double>(t.stack.get(1)), 1);
    EXPECT_TRUE(t.stack.evalrow(row("Max"), 2));
    EXPECT_EQ(static_cast<double>(t.stack.get(0)), 5);
    EXPECT_EQ(t.stack.count(), 1);
    EXPECT_TRUE(t.stack.evalrow(row("Neg"), 1));
    EXPECT_EQ(static_cast<double>(t.stack.get(0)), -5);
    EXPECT_FALSE(t.stack.evalrow(row("nosuch"), 1));
}

}  // namespace
