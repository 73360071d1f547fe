// The tree passes: blanks out, argument groups, implicit multiplication,
// operators by precedence and complex pairs, as tree shapes.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/support/inter_rig.h"

using intertest::rig;
using intertest::shape;

namespace {

// Shapes read as a node's text followed by its children in square brackets. A closing parenthesis
// is itself the last child of its group, so "(2)" gives "([2 )]", while the unclosed "(2" and the
// group made for a chain of one level both show no ")".
TEST(InterParse, TreeShapes)
{
    struct {
        char const* text;
        char const* want;
    } const rows[] = {
        // argument groups and implicit multiplication
        {"2*SIN(30)", "*[2 SIN[([30 )]]]"},
        {"2X", "*[2 X]"},
        {"2Pi", "*[2 Pi]"},
        {"2SIN(30)", "*[2 SIN[([30 )]]]"},
        {"SIN(30)X", "*[SIN[([30 )]] X]"},
        {"2(3+4)", "*[2 ([+[3 4] )]]"},
        {"(2)(3)", "*[([2 )] ([3 )]]"},
        {"(1+2)X", "*[([+[1 2] )] X]"},
        {"X 2", "X 2"},
        {"2 3", "2 3"},
        {"(2", "([2]"},
        {"SIN 30", "SIN 30"},
        // precedence and associativity
        {"1+2*3", "+[1 *[2 3]]"},
        // a chain of one level: a group, each operator after the first
        // taking the value the one before it gave
        {"1-2+3", "([-[1 2] +[3]]"},
        {"8/4*2", "([/[8 4] *[2]]"},
        {"2^3^2", "([^[2 3] ^[2]]"},
        {"1+2*3*4+5", "([+[1 ([*[2 3] *[4]]] +[5]]"},
        {"-2^2", "^[Neg[2] 2]"},
        {"1+1==2", "==[+[1 1] 2]"},
        {"1<2<>0", "([<[1 2] <>[0]]"},
        // signs
        {"2*-3", "*[2 Neg[3]]"},
        {"2^-1", "^[2 Neg[1]]"},
        {"3--2", "-[3 Neg[2]]"},
        {"--3", "Neg[Neg[3]]"},
        {"1,-2", "1 , Neg[2]"},
        {"2*+3", "*[2 3]"},
        {"(+3)", "([3 )]"},
        {"(-3)", "([Neg[3] )]"},
        // postfix operators
        {"5!", "![5]"},
        {"2+5!", "+[2 ![5]]"},
        {"3*4!", "*[3 ![4]]"},
        {"-3!", "Neg[![3]]"},
        {"5!!", "![![5]]"},
        {"50%", "%[50]"},
        {"!5", "! 5"},
        // operators without their left operand (refused when evaluated)
        {"2*", "2 *"},
        {"*2", "*[2]"},
        {"+2", "2"},
        // catalogue words written between their operands
        {"7 DIV 2", "DIV[7 2]"},
        {"7 mod 2+1", "+[mod[7 2] 1]"},
        {"12 AND 10 OR 1", "OR[AND[12 10] 1]"},
        {"1<2 AND 3", "AND[<[1 2] 3]"},
        {"DIV(7,2)", "DIV[([7 , 2 )]]"},
        {"2+AND(1,3)", "+[2 AND[([1 , 3 )]]]"},
        {"7 DIV", "*[7 DIV]"},
        {"*2+1", "+[*[2] 1]"},
        {"2*(", "*[2 (]"},
        {"2&3", "2 & 3"},
        // complex pairs
        {"(1,2)", "R2C[([1 , 2 )]]"},
        {"(1;2)", "R2C[([1 ; 2 )]]"},
        {"(1+2,3)", "R2C[([+[1 2] , 3 )]]"},
        {"(-1,-2)", "R2C[([Neg[1] , Neg[2] )]]"},
        {"SIN(1,2)", "SIN[([1 , 2 )]]"},
        {"SIN((1,2))", "SIN[([R2C[([1 , 2 )]] )]]"},
        {"2(1,2)", "*[2 R2C[([1 , 2 )]]]"},
        {"(1 2 3)", "([1 2 3 )]"},
        {"(1,2,3)", "([1 , 2 , 3 )]"},
        {"(1,2", "([1 , 2]"},
        // blanks
        {" 1 + ( 2 ) ", "+[1 ([2 )]]"},
        {"   ", ""},
        {"", ""},
    };
    for (auto const& r : rows) {
        // A new rig for each row keeps one expression's state out of the next.
        rig t;
        // Parsing succeeds even for rows that lack an operand, such as "2*", and for an empty
        // line, whose shape is empty.
        EXPECT_TRUE(t.inter.fromString(r.text)) << r.text;
        EXPECT_EQ(shape(t.inter), r.want) << r.text;
    }
}

// Positions count characters from 1, and 0 stands for none. The multiplication put into "2X" has
// 0, while X keeps 2.
TEST(InterParse, InsertedNodesCarryNoOrCopiedPositions)
{
    rig t;
    ASSERT_TRUE(t.inter.fromString("2X"));
    pnode* star = t.inter.getTokens()->getfirst();
    EXPECT_EQ(atominter::positionOf(star), 0);
    EXPECT_EQ(atominter::positionOf(star->getfirstch()->getnext()), 2);

    ASSERT_TRUE(t.inter.fromString("(1,2)"));
    // A pair that opens the line also reads 0, so 0 alone does not show that a node was inserted.
    EXPECT_EQ(atominter::positionOf(t.inter.getTokens()->getfirst()), 0);
    ASSERT_TRUE(t.inter.fromString("3*(1,2)"));
    // The second operand of the product is the inserted R2C node, with the parenthesis group as
    // its child. Both report 3, the place of "(" in "3*(1,2)".
    pnode* pair = t.inter.getTokens()->getfirst()->getlastch();
    EXPECT_STREQ(pair->getText(), "R2C");
    EXPECT_EQ(atominter::positionOf(pair), 3);
    EXPECT_EQ(atominter::positionOf(pair->getfirstch()), 3);
}

// Without a stack even plain arithmetic is refused, and errorCode stays 0, so a caller has to look
// at the returned value to notice the failure.
TEST(InterParse, FunctionsNeedAStack)
{
    atominter in;
    EXPECT_FALSE(in.fromString("1+2"));
    EXPECT_EQ(in.errorCode, 0);
}

// Inside braces SIN does not take the group as its child, as it does in "SIN(30)" elsewhere; the
// two become the operands of an implicit multiplication.
TEST(InterParse, CurlyGroupsTakeNoArgumentGroups)
{
    rig t;
    ASSERT_TRUE(t.inter.fromString("{SIN(30)}"));
    EXPECT_EQ(shape(t.inter), "{[*[SIN ([30 )]] }]");
}

// A chain of one level nests once, whatever its length; nesting itself has
// a limit, named in words.
TEST(InterParse, FlatChainsOfAnyLengthEvaluateAndDeepNestingIsRefused)
{
    rig t;
    struct Case {
        char const* first;
        char const* next;
        double value;  // of the longest chain the line holds
    } const cases[] = {
        {"1", "+1", atominter::maxLine / 2},
        {"0", "-1", 1 - atominter::maxLine / 2},
        {"1", "*1", 1},
        {"2", "^1", 2},
    };
    // Each step appends two characters to a first operand of one, so the expected values rely on
    // an even maxLine. With 10 the chain would be 1+1+1+1+1, nine characters giving 5, and
    // 0-1-1-1-1 would give -4, which is 1 - 10/2.
    for (Case const& c : cases) {
        std::string chain = c.first;
        while (chain.size() + 2 <= size_t(atominter::maxLine))
            chain += c.next;
        // The rig is shared by all chains, so the previous result has to leave the stack first.
        t.stack.clear();
        ASSERT_TRUE(t.run(chain.c_str())) << c.next << ": " << t.inter.errorText.c_str();
        EXPECT_EQ(double(t.inter.Result()), c.value) << c.next;
    }

    // Unlike a chain, each sign becomes the parent of the next, so depth grows with length.
    // Postfix operators nest the same way, each "!" around the one before.
    std::string signs(5000, '-');
    signs += "1";
    EXPECT_FALSE(t.inter.fromString(signs.c_str()));
    EXPECT_EQ(t.inter.errorCode, ieTooDeep);
    EXPECT_GT(t.inter.errorPos, 1);
    EXPECT_STREQ(t.inter.errorWords.c_str(), "Expression nested more than 250 levels deep");
    // errorWords holds the message alone; errorText also has a line with the position after it.
    EXPECT_GT(t.inter.errorText.Pos("\nAt pos.", 1), 1);
    std::string postfix = "3" + std::string(5000, '!');
    EXPECT_FALSE(t.inter.fromString(postfix.c_str()));
    EXPECT_EQ(t.inter.errorCode, ieTooDeep);

    // None of these groups is closed, which parsing accepts, and 90 nested calls must stay within
    // the depth limit.
    std::string nested;
    for (int k = 0; k < 90; ++k)
        nested += "SIN(";
    EXPECT_TRUE(t.inter.fromString(nested.c_str()));
}

// With no tables assigned, the names come out of fromString as plain symbols. The tables are
// attached only afterwards, so the two passes have to retag the tree that already exists.
TEST(InterParse, ConstantAndVariablePassesRetagSymbols)
{
    rig t;
    t.inter.assignConstants(nullptr);
    t.inter.assignVariables(nullptr);
    ASSERT_TRUE(t.inter.fromString("Pi+X+pi"));
    t.inter.assignConstants(&t.constants);
    t.inter.assignVariables(&t.variables);
    pnode* root = t.inter.getTokens()->getfirst();
    // The root is the chain's group: its first child adds Pi and X, and its last child is the
    // second "+", holding only pi.
    pnode* inner = root->getfirstch();
    ASSERT_EQ(inner->getfirstch()->gettag(), ttSymbol);
    EXPECT_TRUE(t.inter.parseConstants(nullptr));
    EXPECT_TRUE(t.inter.parseVariables(nullptr));
    EXPECT_EQ(inner->getfirstch()->gettag(), ttConstant);
    EXPECT_EQ(inner->getlastch()->gettag(), ttVariable);
    // Lookup respects letter case here: pi does not match the constant Pi and stays a symbol.
    EXPECT_EQ(root->getlastch()->getfirstch()->gettag(), ttSymbol);
}

}  // namespace
