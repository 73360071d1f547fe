// The ASCII case of names: only a to z have capitals.
#include <gtest/gtest.h>

#include "engine/asciicase.h"

TEST(AsciiCase, OnlyAToZHaveCapitals)
{
    EXPECT_EQ('A', asciiupper('a'));
    EXPECT_EQ('Z', asciiupper('z'));
    EXPECT_EQ('A', asciiupper('A'));
    for (char c : {'0', '^', '@', '[', '`', '{', '\0', '\xe9', '\xff'})
        EXPECT_EQ(c, asciiupper(c));
}

TEST(AsciiCase, NameAgainstCapitals)
{
    EXPECT_TRUE(equalsupper("sinH", "SINH"));
    EXPECT_TRUE(equalsupper("D2R", "D2R"));
    EXPECT_TRUE(equalsupper("", ""));
    // The capitals are taken as they are.
    EXPECT_FALSE(equalsupper("SINH", "SinH"));
    EXPECT_FALSE(equalsupper("sin", "SINH"));
    EXPECT_FALSE(equalsupper("sinh", "SIN"));
    EXPECT_FALSE(equalsupper("\xe9", "\xc9"));
}
