// Function names the interpreter takes besides the catalogue's own: the
// command texts that spell a catalogue function another way.
#include <gtest/gtest.h>

#include "tests/engine/support/inter_rig.h"

using intertest::rig;

TEST(InterNames, CommandSpellingsCallTheirCatalogueFunctions)
{
    struct {
        char const* text;
        char const* same;
    } const rows[] = {
        {"D2R(180)", "Deg2Rad(180)"},
        {"d2r(90)", "DEG2RAD(90)"},
        {"R2D(1)", "Rad2Deg(1)"},
        {"XROOT(27,3)", "RootN(27,3)"},
        {"1+xroot(16,4)", "1+ROOTN(16,4)"},
        {"FACT(5)", "5!"},
    };
    for (auto const& r : rows) {
        rig a, b;
        ASSERT_TRUE(a.run(r.text)) << r.text << ": " << a.inter.errorText.c_str();
        ASSERT_TRUE(b.run(r.same)) << r.same;
        ASSERT_EQ(a.stack.count(), 1) << r.text;
        EXPECT_EQ(double(a.inter.Result()), double(b.inter.Result())) << r.text;
    }
}

TEST(InterNames, SpellingsWorkWithLetterCaseSensitivity)
{
    rig r;
    r.inter.setCaseSensitive(true);
    ASSERT_TRUE(r.run("D2R(180)"));
    EXPECT_DOUBLE_EQ(double(r.inter.Result()), 3.141592653589793);
    EXPECT_FALSE(r.inter.isfunc("XROOT"));  // the catalogue itself is unchanged
    EXPECT_EQ(r.stack.isfunc("D2R", false), -1);
}
