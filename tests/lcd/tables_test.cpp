// The button-action names of the skins and the command texts.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "lcd/ButtonActions.h"
#include "lcd/CmdMenuItems.h"

namespace {

// Checks two static tables, BtnDesc and CmdMenuItems, together with the lookups over them,
// FindButtonAction() and CmdMenuText(). Both tables end in a row whose action is btnNone, and the
// two counting helpers stop there. Their result is therefore the bound of the loops and also the
// index of the end row itself. A table that lost its end row would send the helpers past the
// array.
int btnDescRows()
{
    int n = 0;
    while (BtnDesc[n].action != btnNone)
        ++n;
    return n;
}

int cmdRows()
{
    int n = 0;
    while (CmdMenuItems[n].action != btnNone)
        ++n;
    return n;
}

}  // namespace

TEST(BtnDesc, HasItsRowsAndTerminator)
{
    int n = btnDescRows();
    // Every row before the end row names a skin key.
    for (int i = 0; i < n; ++i)
        EXPECT_GT(std::strlen(BtnDesc[i].name), 0u) << i;
    EXPECT_STREQ("?", BtnDesc[n].name);
    EXPECT_STREQ("", BtnDesc[n].hint);
}

TEST(BtnDesc, EveryNameResolvesToItsRow)
{
    std::set<std::string> seen;
    for (int i = 0; i < btnDescRows(); ++i) {
        TButtonDesc const& row = BtnDesc[i];
        // insert() reports false in second for a name already seen; a repeated name could resolve
        // to only one of its rows.
        EXPECT_TRUE(seen.insert(row.name).second) << "duplicate " << row.name;
        EXPECT_LE(std::strlen(row.name), 14u) << row.name;
        EXPECT_EQ(row.action, FindButtonAction(row.name)) << row.name;
    }
}

TEST(BtnDesc, AliasesGiveTheirAction)
{
    // Names and actions are many to one: "btn+" and "btnAdd" both give btnAdd, so a skin may use
    // either spelling.
    struct { char const* name; TButtonAction action; } const cases[] = {
        {"btnAdd", btnAdd}, {"btn+", btnAdd}, {"btn-", btnSub}, {"btn*", btnMul}, {"btn/", btnDiv},
        {"btn(", btnRoLBrace}, {"btn)", btnRoRBrace},
        {"btnRndBracket", btnRndBracket}, {"btnRndBraces", btnRndBracket}, {"btn()", btnRndBracket},
        {"btn[", btnSqLBrace}, {"btn]", btnSqRBrace},
        {"btnSqrBracket", btnSqrBracket}, {"btnSqrBraces", btnSqrBracket}, {"btn[]", btnSqrBracket},
        {"btn|", btnAbsBrace}, {"btn||", btnAbsBracket}, {"btn{}", btnKlamry}, {"btn_", btnUnderscore},
        {"btn=", btnSet}, {"btn%", btnPercent}, {"btn!", btnFactorial},
        {"btn0", btn0}, {"btn9", btn9}, {"btnX", btnX}, {"btnEnter", btnEnter}, {"btnCancel", btnCancel},
        {"btnF1", btnF1}, {"btnF6", btnF6}, {"btnEntry", btnEntry},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.action, FindButtonAction(c.name)) << c.name;
}

TEST(BtnDesc, MatchIsExactAndCaseSensitive)
{
    // A miss gives btnNone. "?" has to miss too, although it is the name in the end row, and so do
    // letters such as "btnA" that have no row.
    char const* const misses[] = {
        "btnadd", "BTNADD", "BtnAdd", " btnAdd", "btnAdd ", "btnAd", "btnAddx", "", "?",
        "btnOk", "btnSign", "btnA", "btnNone", "btnYes", "btnNo", "btnSolveMenu ",
    };
    for (char const* name : misses)
        EXPECT_EQ(btnNone, FindButtonAction(name)) << '[' << name << ']';
    EXPECT_EQ(btnNone, FindButtonAction(nullptr));
}

TEST(BtnDesc, ValuesWithoutSkinNameHaveNoRow)
{
    std::set<int> named;
    for (int i = 0; i < btnDescRows(); ++i)
        named.insert(BtnDesc[i].action);
    // The number of distinct actions, not of rows: aliases fall together in the set.
    EXPECT_EQ(159u, named.size());

    std::set<int> unnamed = {0, 35, 36, 39, 45, 64, 66, 159, 160, 170, 174, 175, 199, 212, 219, 220};
    for (int v = 11; v <= 33; ++v) unnamed.insert(v);
    for (int v = 85; v <= 92; ++v) unnamed.insert(v);
    for (int v = 144; v <= 153; ++v) unnamed.insert(v);
    for (int v = 164; v <= 168; ++v) unnamed.insert(v);
    for (int v = 181; v <= 189; ++v) unnamed.insert(v);
    for (int v = 207; v <= 209; ++v) unnamed.insert(v);
    for (int v = 214; v <= 217; ++v) unnamed.insert(v);
    for (int v = 231; v <= 233; ++v) unnamed.insert(v);
    for (int v : {50, 113, 114, 197, 242}) unnamed.insert(v);
    // The single values and ranges above make 81, the last list adds 5; with the 159 named ones
    // that is 245, the values 0 to 244.
    EXPECT_EQ(81u + 5u, unnamed.size());
    // Each count is 0 or 1, so unequal counts put every value in exactly one set: a value in both
    // would compare 1 with 1, one in neither 0 with 0.
    for (int v = 0; v <= 244; ++v)
        EXPECT_NE(named.count(v), unnamed.count(v)) << v;
}

TEST(BtnDesc, FirstRowOfAValueCarriesTheEnumeratorName)
{
    struct { TButtonAction action; char const* name; } const cases[] = {
        {btnAdd, "btnAdd"}, {btnRndBracket, "btnRndBracket"}, {btnSqrBracket, "btnSqrBracket"},
        {btnFactorial, "btnFactorial"}, {btnSet, "btnSet"}, {btnPercent, "btnPercent"},
        {btnUnderscore, "btnUnderscore"}, {btnKlamry, "btnKlamry"},
    };
    for (auto const& c : cases) {
        int i = 0;
        // Stops at the first row of the action. If there is none it stops at the end row, whose
        // name "?" then fails the comparison.
        while (BtnDesc[i].action != btnNone && BtnDesc[i].action != c.action)
            ++i;
        EXPECT_STREQ(c.name, BtnDesc[i].name);
    }
}

TEST(ButtonAction, DigitsAndLettersFollowTheirRule)
{
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(d + 1, FindButtonAction(("btn" + std::to_string(d)).c_str()));
    EXPECT_EQ(11, btnA);
    // Letters are their character code less 54: 'A' is 65 and gives 11, 'Z' is 90 and gives 36. Of
    // these only X, at 34, has a skin name.
    EXPECT_EQ('Z' - 54, btnZ);
    EXPECT_EQ('X' - 54, FindButtonAction("btnX"));
    EXPECT_EQ(115, btnF1);
    EXPECT_EQ(120, btnF6);
    EXPECT_EQ(54, btnEnter);
    EXPECT_EQ(218, btnCancel);
}

TEST(CmdMenuItems, HasItsRowsAndTerminator)
{
    int n = cmdRows();
    EXPECT_EQ(87, n);
    EXPECT_STREQ("?", CmdMenuItems[n].text);
    EXPECT_STREQ("!", CmdMenuItems[0].text);
    EXPECT_STREQ("XROOT()", CmdMenuItems[n - 1].text);
}

TEST(CmdMenuItems, TextOfAnAction)
{
    EXPECT_STREQ("!", CmdMenuText(btnFactorial));
    EXPECT_STREQ("SIN()", CmdMenuText(btnSin));
    EXPECT_STREQ("+/-", CmdMenuText(btnNeg));
    EXPECT_STREQ("#", CmdMenuText(btnHash));
    EXPECT_STREQ("1/X", CmdMenuText(btn1perX));
    EXPECT_EQ(nullptr, CmdMenuText(btnEnter));
    EXPECT_EQ(nullptr, CmdMenuText(btnClear));
    // btnNone is the action of the end row, yet its text "?" must not come back as a command.
    EXPECT_EQ(nullptr, CmdMenuText(btnNone));
}

TEST(CmdMenuItems, EveryRowButFactsSecondIsInserted)
{
    std::set<int> actions;
    int repeated = 0;
    for (int i = 0; i < cmdRows(); ++i) {
        TCmdMenuItem const& row = CmdMenuItems[i];
        EXPECT_GT(row.action, 0);
        EXPECT_LE(row.action, 244);
        // The first row of an action is the one CmdMenuText() finds. One later row, FACT(),
        // repeats an action and cannot be reached that way, so 87 rows hold 86 actions.
        if (actions.insert(row.action).second) {
            EXPECT_STREQ(row.text, CmdMenuText(row.action));
        } else {
            ++repeated;
            EXPECT_STREQ("FACT()", row.text);
        }
    }
    EXPECT_EQ(1, repeated);
}
