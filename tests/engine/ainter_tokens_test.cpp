// The interpreter's tokenizer: token types, texts and positions, bracket
// groups, and the tokenizer errors with their codes, positions and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/support/inter_rig.h"

using intertest::rig;
using intertest::shape;

namespace {

// "text:tag@pos" for each top-level token.
std::string tokens(atominter const& in)
{
    std::string s;
    // Walks the top-level chain alone, so what stands inside a bracket group does not show here;
    // the bracket test uses shape() for that.
    for (pnode* n = in.getTokens()->getfirst(); n; n = n->getnext()) {
        if (!s.empty())
            s += " ";
        // A blank is a token with its own text, so it adds a second space behind the separator: "1
        // , 2" begins "1:1@1  :98@2".
        s += std::string(n->getText()) + ":" + std::to_string(n->gettag()) + "@" +
             std::to_string(atominter::positionOf(n));
    }
    return s;
}

// Positions count from 1. A token ends where its kind can take no more: "#b102" gives "#b10" and
// then the integer 2 at 5, while "5_km/h" stays one token, unit included. A string without its
// closing quote and a lone "#" are tokens, not errors. Names of functions match in any case ("sin"
// has tag 15), those of constants in exact case: "Pi" has tag 17, "pi" is a plain symbol with tag
// 12.
TEST(InterTokens, TypesTextsAndPositions)
{
    struct {
        char const* text;
        char const* want;
    } const rows[] = {
        {"12", "12:1@1"},
        {"1.5", "1.5:5@1"},
        {".5", ".5:5@1"},
        {"1.5e-3", "1.5e-3:6@1"},
        {"1.5e+3", "1.5e+3:6@1"},
        {"2E3", "2E3:6@1"},
        {"1e5_m", "1e5_m:8@1"},
        {"#h1F", "#h1F:4@1"},
        {"#o17", "#o17:3@1"},
        {"#b102", "#b10:2@1 2:1@5"},
        {"5_km/h", "5_km/h:8@1"},
        {"5_N", "5_N:8@1"},
        {"_m", "_m:8@1"},
        {"'a+b'", "'a+b':11@1"},
        {"\"abc", "\"abc:10@1"},
        {"\"a b\"+1", "\"a b\":10@1 +:13@6 1:1@7"},
        {"X1$", "X1$:12@1"},
        {"sin", "sin:15@1"},
        {"Pi", "Pi:17@1"},
        {"pi", "pi:12@1"},
        {"X", "X:16@1"},
        {"x", "x:12@1"},
        {"1 , 2;3", "1:1@1  :98@2 ,:14@3  :98@4 2:1@5 ;:14@6 3:1@7"},
        {"1<=2", "1:1@1 <=:13@2 2:1@4"},
        {"1>=2", "1:1@1 >=:13@2 2:1@4"},
        {"1==1", "1:1@1 ==:13@2 1:1@4"},
        {"1<>2", "1:1@1 <>:13@2 2:1@4"},
        {"2*-3", "2:1@1 *:13@2 -:13@3 3:1@4"},
        {"5!%", "5:1@1 !:13@2 %:13@3"},
        {"a&b|c:d=e", "a:12@1 &:13@2 b:12@3 |:13@4 c:12@5 ::13@6 d:12@7 =:13@8 e:17@9"},
        {"#", "#:97@1"},
        {"", ""},
    };
    for (auto const& r : rows) {
        rig t;
        EXPECT_TRUE(t.inter.makeTokens(r.text)) << r.text;
        EXPECT_EQ(tokens(t.inter), r.want) << r.text;
    }
}

TEST(InterTokens, BracketsHoldTheirTokens)
{
    rig t;
    ASSERT_TRUE(t.inter.makeTokens("2*SIN(30)"));
    // In the text from shape() a group is its opening bracket followed by its children in square
    // brackets. The closing bracket is the last child, so "(30)" reads "([30 )]".
    EXPECT_EQ(shape(t.inter), "2 * SIN ([30 )]");
    // The fourth top-level token: 2, *, SIN, then the group. Its first child stands at 7 of the
    // whole line, not at 1 of the group.
    pnode* group = t.inter.getTokens()->getfirst()->getnext()->getnext()->getnext();
    ASSERT_EQ(group->gettag(), ttLParenth);
    EXPECT_EQ(group->getfirstch()->gettag(), ttInteger);
    EXPECT_EQ(atominter::positionOf(group->getfirstch()), 7);
    EXPECT_EQ(group->getlastch()->gettag(), ttRParenth);

    // A second makeTokens on the same interpreter replaces the earlier tokens. A group left open
    // is accepted here; it then has no closing bracket as last child.
    ASSERT_TRUE(t.inter.makeTokens("[1 {2 (3)}]"));
    EXPECT_EQ(shape(t.inter), "[[1   {[2   ([3 )] }] ]]");
    ASSERT_TRUE(t.inter.makeTokens("2*(3"));  // left open
    EXPECT_EQ(shape(t.inter), "2 * ([3]");
}

TEST(InterTokens, CaseSensitivityOfFunctionNames)
{
    rig t;
    t.inter.setCaseSensitive(true);
    ASSERT_TRUE(t.inter.makeTokens("sin SIN Sin"));
    pnode* n = t.inter.getTokens()->getfirst();
    EXPECT_EQ(n->gettag(), ttSymbol);
    // The blanks between the names are tokens, so SIN is two steps from sin. With case sensitivity
    // on, the lower-case name becomes a symbol while SIN and Sin remain functions.
    EXPECT_EQ(n->getnext()->getnext()->gettag(), ttFunction);
    EXPECT_EQ(t.inter.getTokens()->getlast()->gettag(), ttFunction);
}

TEST(InterTokens, VariablesAndConstantsInExactCase)
{
    rig t;
    // A name is tagged as a variable (16) once it is in the table; without this entry X1$ would be
    // a symbol (12), as in the first test.
    t.variables.addatom(new atom(1.0, aifDec), "X1$", nullptr);
    ASSERT_TRUE(t.inter.makeTokens("X1$ x1$ E"));
    EXPECT_EQ(tokens(t.inter), "X1$:16@1  :98@4 x1$:12@5  :98@8 E:12@9");
}

TEST(InterTokens, NonAsciiCharactersFormSymbols)
{
    rig t;
    // Bytes above ASCII are refused until setNonAscii(true). Each counts as one position, so the +
    // after the two-byte name is at 3.
    EXPECT_FALSE(t.inter.makeTokens("a\xE9"));
    t.inter.setNonAscii(true);
    ASSERT_TRUE(t.inter.makeTokens("a\xE9+1"));
    EXPECT_EQ(tokens(t.inter), "a\xE9:12@1 +:13@3 1:1@4");
}

TEST(InterTokens, Errors)
{
    // Here pos is the place at fault, from 1, and last is the text of the token read so far. In
    // "1.2.3" the second point is at 4 and already in last. A number too large is reported at its
    // first digit, a bad unit at the character after the underscore: 8 in "2*1E20_M". A wrong
    // closing bracket takes the code of its own kind, not that of the group it meets: "(1,2]"
    // gives ieBracket.
    struct {
        char const* text;
        int code;
        int pos;
        char const* last;
    } const rows[] = {
        {"1.2.3", ieBadNumber, 4, "1.2."},
        {".5.3", ieBadNumber, 3, ".5."},
        {"#x1", ieBadNumber, 2, "#x"},
        // a missing part is at fault where it would begin
        {"1e", ieBadNumber, 3, "1e"},
        {"2*1e+", ieBadNumber, 6, "1e+"},
        {"1e+x", ieBadNumber, 4, "1e+"},
        {"3E-_m", ieBadNumber, 4, "3E-"},
        {"#b", ieBadNumber, 3, "#b"},
        {"#h+1", ieBadNumber, 3, "#h"},
        {"#hG", ieBadNumber, 3, "#h"},
        {"2*1E20_M", ieBadNumber, 8, "1E20_M"},  // at the unit
        {"5_m/Q+1", ieBadNumber, 3, "5_m/Q"},
        // numbers beyond the largest double
        {"1E400", ieBadNumber, 1, "1E400"},
        {"2*1.797693134862316E308", ieBadNumber, 3, "1.797693134862316E308"},
        {"(1,-1E999)", ieBadNumber, 5, "1E999"},
        {"[1 1E400]", ieBadNumber, 4, "1E400"},
        {"1E400_m+1", ieBadNumber, 1, "1E400_m"},
        {")", ieParenthesis, 1, ")"},
        {"[)", ieParenthesis, 2, ")"},
        {"(1,2]", ieBracket, 5, "]"},
        {"1}", ieCurly, 2, "}"},
        {"2 ~ 3", ieBadCharacter, 3, "~"},
        {"30\xB0", ieBadCharacter, 3, "\xB0"},
        {"1\t2", ieBadCharacter, 2, "\t"},
    };
    for (auto const& r : rows) {
        rig t;
        EXPECT_FALSE(t.inter.makeTokens(r.text)) << r.text;
        EXPECT_EQ(t.inter.errorCode, r.code) << r.text;
        EXPECT_EQ(t.inter.errorPos, r.pos) << r.text;
        EXPECT_EQ(std::string(t.inter.lastToken.c_str()), r.last) << r.text;
    }
}

TEST(InterTokens, LongLinesAreRefusedBeforeTokens)
{
    // The length is checked before anything else. A line of exactly max characters passes, one
    // more is refused. The half-and-half row is short enough and so gets as far as the nesting
    // check, while a million open brackets give ieTooLong and not ieTooDeep.
    int const max = atominter::maxLine;
    struct {
        std::string text;
        int code;  // 0: tokens made
    } const rows[] = {
        {"1" + std::string(max - 1, ' '), 0},
        {"1" + std::string(max, ' '), ieTooLong},
        {std::string(max / 2, '(') + std::string(max / 2, ')'), ieTooDeep},
        {std::string(1 << 20, '('), ieTooLong},
        {[] {
             std::string chain = "1";
             while (chain.size() < (3u << 20))
                 chain += "+1";
             return chain;
         }(),
         ieTooLong},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.text.size());
        rig t;
        EXPECT_EQ(r.code == 0, t.inter.makeTokens(r.text.c_str()));
        EXPECT_EQ(r.code, t.inter.errorCode);
        if (r.code == ieTooLong) {
            // The position is the first character beyond the limit, and no token has been made.
            EXPECT_EQ(max + 1, t.inter.errorPos);
            EXPECT_EQ(nullptr, t.inter.getTokens()->getfirst());
        }
    }

    // Through the parser the refusal gives its error text.
    rig t;
    // The length grows by 2, so the loop ends one or two characters beyond max.
    std::string chain = "1";
    while (chain.size() <= static_cast<std::size_t>(max))
        chain += "+1";
    EXPECT_FALSE(t.inter.fromString(chain.c_str()));
    EXPECT_EQ(ieTooLong, t.inter.errorCode);
    std::string const text = t.inter.errorText.c_str();
    EXPECT_EQ(0u, text.find("Line too long\nAt pos." + std::to_string(max + 1) + " in: ..."));
}

TEST(InterTokens, BracketNestingIsCapped)
{
    rig t;
    // As many open brackets as the limit allows pass, though none is closed; the next one is the
    // error. The expected words spell the limit out as 100, while the position follows
    // maxBrackets.
    std::string ok(atominter::maxBrackets, '(');
    EXPECT_TRUE(t.inter.makeTokens(ok.c_str()));
    std::string deep(5000, '(');
    EXPECT_FALSE(t.inter.makeTokens(deep.c_str()));
    EXPECT_EQ(t.inter.errorCode, ieTooDeep);
    EXPECT_EQ(t.inter.errorPos, atominter::maxBrackets + 1);
    EXPECT_STREQ(t.inter.errorWords.c_str(), "Brackets nested more than 100 deep");
    // Closed groups free the depth again.
    std::string wide;
    // Three times the limit in groups side by side, each at depth 1: the cap is on depth, not on
    // the number of brackets.
    for (int k = 0; k < 3 * atominter::maxBrackets; ++k)
        wide += "(1)";
    EXPECT_TRUE(t.inter.makeTokens(wide.c_str()));
}

TEST(InterTokens, ErrorMessageNamesPositionAndRest)
{
    // What went wrong in words, then the position and the rest; the code is
    // for the callers alone.
    rig t;
    EXPECT_FALSE(t.inter.fromString("2 ~ 3"));
    EXPECT_STREQ(t.inter.errorText.c_str(), "Unknown character ~\nAt pos.3 in: ...~ 3");
    EXPECT_FALSE(t.inter.fromString("2~3"));
    EXPECT_STREQ(t.inter.errorText.c_str(), "Unknown character ~\nAt pos.2 in: ...~3");
    // A good text keeps the last message and clears the code.
    EXPECT_TRUE(t.inter.fromString("1+2"));
    // Code and position are reset by a success but the text is not, so callers must go by the
    // return value or errorCode, never by errorText being filled.
    EXPECT_EQ(t.inter.errorCode, 0);
    EXPECT_EQ(t.inter.errorPos, 0);
    EXPECT_STREQ(t.inter.errorText.c_str(), "Unknown character ~\nAt pos.2 in: ...~3");
}

TEST(InterTokens, TypeNames)
{
    EXPECT_STREQ(atominter::typeToString(ttInteger).c_str(), "Integer");
    EXPECT_STREQ(atominter::typeToString(ttHexInteger).c_str(), "Hexadecimal Integer");
    EXPECT_STREQ(atominter::typeToString(ttRCurly).c_str(), "Right Curly Bracket");
    EXPECT_STREQ(atominter::typeToString(ttSpace).c_str(), "Blank character");
    // Tags without a name of their own, and numbers such as 9, give "?" instead of failing.
    EXPECT_STREQ(atominter::typeToString(ttLVert).c_str(), "?");
    EXPECT_STREQ(atominter::typeToString(ttBaseSign).c_str(), "?");
    EXPECT_STREQ(atominter::typeToString(9).c_str(), "?");
}

}  // namespace
