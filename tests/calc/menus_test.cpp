// The function menus, the settings menus, the command catalogue and the unit
// menus on the calculator core, with the RPN and algebraic screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/astrings.h"
#include "engine/ainter.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"
#include "lcd/CmdMenuItems.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMnu.h"
#include "lcd/uCalcMsgBox.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcRPN.h"
#include "tests/calc/support/coretest.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

namespace {

// What an open menu showed.
struct SeenMenu {
    // Holds the menu's title; for a message box it is "BOX " and the box's text, and it stays
    // empty when neither is open.
    std::string caption;
    std::vector<std::string> items;
    // Keeps -1 when the innermost object was no menu, so a test that uses it with at() throws
    // instead of reading a wrong item.
    int selected = -1;
};

// Follows the child links down from the active object, since an open menu or box hangs below the
// screen or menu that opened it. Gives null when nothing is active.
TCalcObject* innermost()
{
    TCalcObject* o = calctest::core().ActiveObject();
    // The bound of 64 levels ends the walk even if the links ever formed a ring, so a broken chain
    // fails a check and does not hang the run.
    for (int depth = 0; o && o->GetChild() && depth < 64; ++depth)
        o = o->GetChild();
    return o;
}

class Menus : public testing::Test {
protected:
    // The core is reached through calctest::core() and is not a member of the fixture, so what a
    // former test may have left in it is set back here: the beeps, the terminated flag and the
    // catalogue position. The stack and the interpreter must both exist before they are joined,
    // and the screens before RPN is made active.
    void SetUp() override
    {
        lcd = lcdtest::makeLcd();
        ASSERT_TRUE(lcd);
        testsupport::beeps().clear();
        calctest::core().SetTerminated(false);
        // With -1 no position is remembered, and the catalogue then opens on its first item.
        calctest::core().SetCatalogPosition(-1);
        calctest::core().CreateConstants();
        calctest::core().CreateVariables();
        calctest::core().CreateStack(1024);
        calctest::core().CreateInter();
        calctest::core().Stack()->assignInter(calctest::core().Inter());
        calctest::core().CreateScreens();
        use(calctest::core().RPN());
    }
    // The fixture's LCD goes away after this, so no screen is left active behind it.
    void TearDown() override { calctest::core().setActiveObject(nullptr); }
    // Makes a screen the active one and then activates it; tests call it again to move from RPN to
    // the algebraic screen.
    void use(TCalcObject* screen)
    {
        calctest::core().setActiveObject(screen);
        screen->Activate();
    }
    // Each step: look at the open menu, then give it the action.
    bool run(TButtonAction opening, std::vector<TButtonAction> const& answers)
    {
        // Afterwards seen has one entry for each answer, taken just before that answer is given:
        // seen[i] is the menu that answers[i] acted on. What is open after the last answer is not
        // recorded.
        seen.clear();
        lcdtest::Script s;
        for (TButtonAction a : answers) {
            s.call([this]() { seen.push_back(look()); });
            s.action(a);
        }
        s.runWith([opening]() {
            TAction a = opening;
            calctest::core().ExecAction(a);
        });
        EXPECT_FALSE(s.hung());
        // Returned as well as expected, so that the caller's ASSERT_TRUE stops the test before it
        // indexes a list that may be too short.
        return !s.hung();
    }
    static SeenMenu look()
    {
        SeenMenu m;
        TCalcMenu* menu = dynamic_cast<TCalcMenu*>(innermost());
        if (!menu) {
            // A message box in place of the menu is recorded by its text, so a failed caption
            // check prints what the box said.
            if (TCalcMsgBox* box = dynamic_cast<TCalcMsgBox*>(innermost()))
                m.caption = std::string("BOX ") + box->MessageText().c_str();
            return m;
        }
        m.caption = menu->GetCaption().c_str();
        // Null items are skipped, so an index such as selected fits the collected list only as
        // long as the menu has none.
        for (int i = 0; i < menu->Count(); ++i)
            if (TCalcMenuItem const* item = menu->Items()->Item(i))
                m.items.push_back(item->text.c_str());
        m.selected = menu->Selected();
        return m;
    }
    std::string line() const { return lcd->inputLine->text.c_str(); }
    // Gives n presses of Down and then the last action: downs(2, btnEnter) is Down, Down, Enter,
    // which makes three looks in seen. With n = 0 only the last action is left.
    std::vector<TButtonAction> downs(int n, TButtonAction last)
    {
        std::vector<TButtonAction> v(size_t(n), btnDown);
        v.push_back(last);
        return v;
    }

    // Empty until SetUp fills it, so each test gets an LCD and an input line of its own.
    lcdtest::LcdPtr lcd = lcdtest::LcdPtr(nullptr, nullptr);
    std::vector<SeenMenu> seen;
};

}  // namespace

// Cancelling must leave no trace: RPN is active again without a child, the one value is still on
// the stack and nothing beeped. All rows run on the same core, so a menu left open by one row
// would disturb the next.
TEST_F(Menus, EachMenuOpensWithItsCaptionAndItemsAndCancelsQuietly)
{
    // The first and last items together with the count catch an item added, dropped or moved at
    // either end without listing the whole menu. A change of the command list therefore needs both
    // the count and the number inside the CATALOG caption changed here.
    struct {
        TButtonAction opening;
        char const* caption;
        char const* first;
        char const* last;
        size_t count;
    } const cases[] = {
        {btnApps, "*** APPLICATIONS ***", "1.CONSTANTS LIBRARY", "  MATHEMATICS...", 5},
        {btnMode, "*** CONFIGURATION ***", "1.WORKING MODE", "4.ANGLE MEASURE", 4},
        {btnConfigMenu, "*** CONFIGURATION ***", "1.WORKING MODE", "4.ANGLE MEASURE", 4},
        {btnModeMenu, "*** WORKING MODES ***", "ALGEBRAIC", "RPN", 2},
        {btnAngleMenu, "*** ANGLE MEASURE ***", "RADIAN", "DEGREE", 2},
        {btnFormatMenu, "*** NUMBER DISPLAY FORMAT ***", "DEFAULT", "FIXED", 3},
        {btnMathMenu, "*** MATH MENU ***", "1.REAL...", "9.HYPERBOLIC...", 9},
        {btnRealMenu, "*** REAL MENU ***", "0.MATH...", "R->D", 13},
        {btnComplexMenu, "*** COMPLEX MENU ***", "MATH...", "8.R2C()", 9},
        {btnBaseMenu, "*** BASE MENU ***", "MATH...", "5.OCT()", 6},
        {btnBitsMenu, "*** BITS MENU ***", "MATH...", "8.SRB", 9},
        {btnLogicMenu, "*** LOGIC MENU ***", "MATH...", "6. <=", 7},
        {btnVectorMenu, "*** VECTOR MENU ***", "0.MATH...", "5.R2V3()", 6},
        {btnTrigMenu, "*** TRIGONOMETRIC ***", "MATH...", "TAN()", 14},
        {btnHyperMenu, "*** HYPERBOLIC ***", "MATH...", "TANH()", 14},
        {btnCalcMenu, "CALCULUS MENU", "MATH...", "DERIV & INTEG ...", 2},
        {btnDerivIntegMenu, "DERIV & INTEG MENU", "CALCULUS...", "INTEGN", 6},
        {btnSolveMenu, "SOLVE MENU", "SOLVE", "SOLVX", 2},
        {btnAlgMenu, "ALG MENU", "MATH...", "MATH...", 1},
        {btnCat, "CATALOG (87 COMMANDS)", "!", "XROOT()", 87},
        {btnUnitsMenu, "*** MEASURE CATEGORIES ***", "1.LENGTH", "16.RADIATION", 16},
    };
    calctest::core().Stack()->push(atom(2));
    for (auto const& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(run(c.opening, {btnCancel}));
        // One answer gives one look; a second entry would mean that the opening or the cancel was
        // handled twice.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, c.caption);
        ASSERT_EQ(seen[0].items.size(), c.count);
        EXPECT_EQ(seen[0].items.front(), c.first);
        EXPECT_EQ(seen[0].items.back(), c.last);
        EXPECT_EQ(calctest::core().ActiveObject(), calctest::core().RPN());
        EXPECT_FALSE(calctest::core().RPN()->HasChild());
        EXPECT_EQ(calctest::core().Stack()->count(), 1);
        EXPECT_TRUE(testsupport::beeps().empty());
    }
}

// Up on a stack that holds a value puts the RPN screen into its selection mode, and the catalogue
// key is then answered with a single beep.
TEST_F(Menus, MenusStayShutInStackSelection)
{
    calctest::core().Stack()->push(atom(1));
    TAction up = btnUp;
    calctest::core().ExecAction(up);
    ASSERT_EQ(calctest::core().RPN()->screenMode, rpnSelect);
    // No answers are scripted because no menu is expected to wait for one.
    ASSERT_TRUE(run(btnCat, {}));
    EXPECT_EQ(testsupport::beeps().size(), 1u);
}

// Item 0 of the REAL menu leads back to MATH, so six Downs stand on index 6, the item numbered 6.
// The command runs on the stack as its key would: -4 is replaced by 4 and the count stays 1.
TEST_F(Menus, AChoiceIsDispatchedLikeAKey)
{
    calctest::core().Stack()->push(atom(-4));
    ASSERT_TRUE(run(btnRealMenu, downs(6, btnEnter)));  // 6.ABS
    ASSERT_EQ(calctest::core().Stack()->count(), 1);
    EXPECT_STREQ(calctest::core().Stack()->peek(0).getstring(-1), "4");
    EXPECT_EQ(calctest::core().ActiveObject(), calctest::core().RPN());
}

// Up on the first item wraps to the last. In APPLICATIONS it goes from 0 to 4, the mathematics
// item; in the REAL menu of 13 items six Ups pass 12, 11, 10, 9 and 8 and end on 7. The sign of 9
// is 1.
TEST_F(Menus, ChainsOfMenusNest)
{
    calctest::core().Stack()->push(atom(9));
    // Math, then Real (first item), then SIGN.
    ASSERT_TRUE(run(btnApps, {btnUp, btnEnter, btnEnter, btnUp, btnUp, btnUp, btnUp, btnUp, btnUp, btnEnter}));
    // Ten answers give ten looks: seen[1] is still APPLICATIONS after the first Up, seen[2] and
    // seen[3] follow the two Enters, and seen[9] is the REAL menu just before the last Enter.
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen[1].caption, "*** APPLICATIONS ***");
    EXPECT_EQ(seen[2].caption, "*** MATH MENU ***");
    EXPECT_EQ(seen[3].caption, "*** REAL MENU ***");
    EXPECT_EQ(seen[9].items.at(size_t(seen[9].selected)), "7.SIGN");
    EXPECT_STREQ(calctest::core().Stack()->peek(0).getstring(-1), "1");
}

// Ten Downs stand on index 10. Choosing that item closes the menu without a beep and leaves the
// number of values as it was.
TEST_F(Menus, RndChoosesNothing)
{
    calctest::core().Stack()->push(atom(2.5));
    ASSERT_TRUE(run(btnRealMenu, downs(10, btnEnter)));
    EXPECT_EQ(seen.back().items.at(size_t(seen.back().selected)), "RND");
    EXPECT_EQ(calctest::core().Stack()->count(), 1);
    EXPECT_TRUE(testsupport::beeps().empty());
}

// The mode menu takes its selection from the active screen, the other two from the stack's
// settings. Each setting is changed directly, not through a menu, so that only the opening
// position is under test.
TEST_F(Menus, SettingsMenusOpenOnTheCurrentSetting)
{
    ASSERT_TRUE(run(btnModeMenu, {btnCancel}));
    EXPECT_EQ(seen[0].items.at(size_t(seen[0].selected)), "RPN");
    use(calctest::core().Algebraic());
    ASSERT_TRUE(run(btnModeMenu, {btnCancel}));
    EXPECT_EQ(seen[0].items.at(size_t(seen[0].selected)), "ALGEBRAIC");

    struct {
        int angle;
        char const* item;
    } const angles[] = {{amDeg, "DEGREE"}, {amRad, "RADIAN"}};
    for (auto const& a : angles) {
        calctest::core().Stack()->set_anglemeasure(TStackAngleMeasure(a.angle));
        ASSERT_TRUE(run(btnAngleMenu, {btnCancel}));
        EXPECT_EQ(seen[0].items.at(size_t(seen[0].selected)), a.item);
    }
    // The numbers are the stack's format codes, not positions in the menu: 5 is the middle item
    // and 6 the last.
    struct {
        int format;
        char const* item;
    } const formats[] = {{6, "FIXED"}, {5, "EXPONENTIAL"}, {0, "DEFAULT"}};
    for (auto const& f : formats) {
        calctest::core().Stack()->set_displayformat(uint8_t(f.format));
        ASSERT_TRUE(run(btnFormatMenu, {btnCancel}));
        EXPECT_EQ(seen[0].items.at(size_t(seen[0].selected)), f.item);
    }
}

// Each menu opens on the current setting, so one step reaches the neighbour: Down from RADIAN
// gives DEGREE, and Down from DEFAULT gives the exponential format with code 5. The mode choice
// also has to change the active screen.
TEST_F(Menus, SettingChoicesTakeEffect)
{
    ASSERT_TRUE(run(btnAngleMenu, {btnDown, btnEnter}));
    EXPECT_EQ(calctest::core().Stack()->getanglemeasure(), amDeg);
    ASSERT_TRUE(run(btnFormatMenu, {btnDown, btnEnter}));
    EXPECT_EQ(calctest::core().Stack()->getdisplayformat(), 5);
    ASSERT_TRUE(run(btnModeMenu, {btnUp, btnEnter}));  // from RPN up to ALGEBRAIC
    EXPECT_EQ(calctest::core().ActiveObject(), calctest::core().Algebraic());
}

TEST_F(Menus, CatalogueRemembersWhereItClosed)
{
    // The index is looked up by the item's text, so the test holds when commands are added before
    // it. The entry with btnNone ends the list.
    int sin = -1;
    for (int i = 0; CmdMenuItems[i].action != btnNone; ++i)
        if (std::string(CmdMenuItems[i].text) == "SIN()")
            sin = i;
    // Zero is refused too: a remembered position of 0 could not be told from a catalogue that
    // merely opens on its first item.
    ASSERT_GT(sin, 0);
    ASSERT_TRUE(run(btnCat, downs(sin, btnCancel)));
    EXPECT_EQ(seen.front().selected, 0);
    // Closing with Cancel stores the position as well, not only a choice.
    EXPECT_EQ(calctest::core().CatalogPosition(), sin);
    calctest::core().Stack()->push(atom(1.5707963267948966));
    // A single Enter is enough, because the menu opens on the remembered item. The value pushed is
    // half of pi, whose sine in radians is 1.
    ASSERT_TRUE(run(btnCat, {btnEnter}));
    EXPECT_EQ(seen.front().selected, sin);
    ASSERT_EQ(calctest::core().Stack()->count(), 1);
    EXPECT_DOUBLE_EQ(double(calctest::core().Stack()->peek(0)), 1.0);  // sin evaluated
    EXPECT_EQ(calctest::core().CatalogPosition(), sin);
}

// The item shows FACT() but the line receives "!", so what is inserted comes from the action and
// not from the words in the menu.
TEST_F(Menus, CatalogueChoiceInAlgebraicModeInsertsTheActionsText)
{
    use(calctest::core().Algebraic());
    int fact = -1;
    for (int i = 0; CmdMenuItems[i].action != btnNone; ++i)
        if (std::string(CmdMenuItems[i].text) == "FACT()")
            fact = i;
    ASSERT_GT(fact, 0);
    // Setting the position beforehand spares the walk down to the item; the catalogue opens on it.
    calctest::core().SetCatalogPosition(fact);
    ASSERT_TRUE(run(btnCat, {btnEnter}));
    EXPECT_EQ(line(), "!");
}

TEST_F(Menus, UnitsGoIntoTheMainLine)
{
    // The typed text decides what stands before the unit: after a number, in an empty line, after
    // a comma and after an operator the unit gets one underscore.
    struct {
        char const* typed;
        int category;  // downs in the category menu
        int unit;      // downs in the unit menu (0: back)
        char const* after;
    } const cases[] = {
        {"5", 0, 1, "5_m"},
        {"", 0, 1, "_m"},
        {"CONV(1_km,", 0, 1, "CONV(1_km,_m"},
        {"2*", 0, 1, "2*_m"},
    };
    for (auto const& c : cases) {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.typed);
        // For category 0 and unit 1 the keys are Enter, Down, Enter: open LENGTH, pass its back
        // item, take the metre.
        std::vector<TButtonAction> keys = downs(c.category, btnEnter);
        for (int i = 0; i < c.unit; ++i)
            keys.push_back(btnDown);
        keys.push_back(btnEnter);
        ASSERT_TRUE(run(btnUnitsMenu, keys));
        EXPECT_EQ(line(), c.after);
        // The category menu is looked at once for each Down and once for the Enter, so the next
        // index is the first look at the unit menu.
        EXPECT_EQ(seen.at(size_t(c.category + 1)).caption, "*** LENGTH ***");
        EXPECT_EQ(seen.back().items.at(1), "METER [m]");
    }
}

// The items of the BITS menu go into the algebraic line as the interpreter
// reads them: an operator word between blanks, a function with its brackets.
TEST_F(Menus, BitsItemsInsertTextsThatEvaluate)
{
    use(calctest::core().Algebraic());
    // With 12 = 1100 and 10 = 1010 in binary, the three operators give 1000 = 8, 1110 = 14 and
    // 0110 = 6. NOT treats 5 as true and gives 0, not the inverted bits.
    struct {
        int downs;
        char const* before;
        char const* after;
        char const* line;
        double value;
    } const cases[] = {
        {1, "12", "10", "12 AND 10", 8},
        {2, "12", "10", "12 OR 10", 14},
        {3, "12", "10", "12 XOR 10", 6},
        {4, "", "5", "NOT(5)", 0},
        {5, "", "1", "RLB(1)", 2},
    };
    for (auto const& c : cases) {
        lcd->inputLine->Clear();
        lcd->inputLine->InsertText(c.before);
        ASSERT_TRUE(run(btnBitsMenu, downs(c.downs, btnEnter)));
        // For the two functions this text has to land between the brackets, so the menu must leave
        // the cursor there: "5" makes NOT(5).
        lcd->inputLine->InsertText(c.after);
        EXPECT_EQ(line(), c.line);
        TAction enter = btnEnter;
        calctest::core().ExecAction(enter);
        // An emptied line shows that the expression was accepted. Results of earlier rows stay on
        // the stack, so only the top value belongs to this row.
        EXPECT_EQ(line(), "") << c.line;
        ASSERT_GT(calctest::core().Stack()->count(), 0);
        EXPECT_EQ(double(calctest::core().Stack()->peek(0)), c.value) << c.line;
    }
}

TEST_F(Menus, SecondUnitOfAMeasureHasNoSecondUnderscore)
{
    lcd->inputLine->InsertText("5_km/");
    // Time is the third category; find the hour unit in its menu.
    ASSERT_TRUE(run(btnUnitsMenu, {btnDown, btnDown, btnEnter, btnCancel}));
    ASSERT_EQ(seen.size(), 4u);
    std::vector<std::string> const& units = seen[3].items;
    // Zero can stand for "not found" because item 0 of a unit menu is the way back to the
    // categories and never a unit.
    size_t hour = 0;
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].find("[h]") != std::string::npos)
            hour = i;
    ASSERT_GT(hour, 0u);
    EXPECT_EQ(line(), "5_km/");  // cancelled: nothing
    // The keys are built on the spot because the number of Downs is known only after the first,
    // cancelled visit to the menu.
    ASSERT_TRUE(run(btnUnitsMenu, [&]() {
        std::vector<TButtonAction> k = {btnDown, btnDown, btnEnter};
        for (size_t i = 0; i < hour; ++i)
            k.push_back(btnDown);
        k.push_back(btnEnter);
        return k;
    }()));
    // The measure already has its underscore before km, so after the slash the bare unit follows.
    EXPECT_EQ(line(), "5_km/h");
}

// Enter opens LENGTH and the second Enter takes its back item. The reopened categories stand on
// the first item again, so one Down and Enter reach MASS, and Down and Enter there take its first
// unit.
TEST_F(Menus, BackToCategoriesReopensThem)
{
    ASSERT_TRUE(run(btnUnitsMenu, {btnEnter, btnEnter, btnDown, btnEnter, btnDown, btnEnter}));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[2].caption, "*** MEASURE CATEGORIES ***");
    EXPECT_EQ(seen[4].caption, "*** MASS ***");
    // Only the underscore is checked, so the order of the mass units may change.
    EXPECT_EQ(line().substr(0, 1), "_");
}

TEST_F(Menus, NoMenuWithoutAnActiveScreen)
{
    calctest::core().setActiveObject(nullptr);
    // Menus are switched on explicitly, so that the missing screen is the only reason left for
    // them not to open.
    calctest::core().SetMenusEnabled(true);
    lcdtest::Script s;
    s.runWith([]() {
        // These are called directly, not through ExecAction, because each must cope with a null
        // active object by itself. Returning without a crash or a waiting menu is the whole check.
        calctest::core().CmdCatalog();
        calctest::core().RunNamedMenu(btnMathMenu);
        calctest::core().UOMCategory();
    });
    EXPECT_FALSE(s.hung());
}

TEST(TypedPrecision, WholeNumbersFromZeroToTwentyAreTaken)
{
    // The value must be whole, not the spelling: "3.0" and "20.00" are taken, "20.01" is not.
    // "021" counts as decimal 21 and is refused, while read as octal it would be 17 and pass. The
    // number of twenty nines must not wrap round into the range.
    struct {
        char const* text;
        bool taken;
        int precision;
    } const cases[] = {
        {"7", true, 7}, {" 12 ", true, 12}, {"0", true, 0}, {"20", true, 20}, {"021", false, -1},
        {"21", false, -1}, {"25", false, -1}, {"99999999999999999999", false, -1}, {"", false, -1},
        {"  ", false, -1}, {"abc", false, -1}, {"-3", false, -1}, {"1.5", false, -1},
        {"3.0", true, 3}, {"5.", true, 5}, {"-0", true, 0}, {"20.00", true, 20}, {"20.01", false, -1},
        {"-.5", false, -1}, {".", false, -1}, {"-", false, -1},
    };
    for (auto const& c : cases) {
        // Starting from -1 shows that a refused text leaves the caller's variable untouched.
        int p = -1;
        EXPECT_EQ(TypedPrecision(c.text, p), c.taken) << c.text;
        EXPECT_EQ(p, c.precision) << c.text;
    }
}

TEST(PrecisionFault, SaysWhatIsWrongAndWhereTheCursorGoes)
{
    // The cursor counts from 0 in the text as typed, blanks included, while the words quote it
    // without the outer blanks. For "1.2.3" it is 3, the second point, since "1.2" alone still
    // reads as a number. "25.5" is called not whole rather than too large, and a value that is
    // whole but negative puts the cursor on its minus sign.
    struct {
        char const* text;
        char const* words;  // "" when taken
        int cursor;
    } const cases[] = {
        {"12", "", 0},
        {"25", "25 is too large: the precision takes 0 to 20", 2},
        {" 25 ", "25 is too large: the precision takes 0 to 20", 4},
        {"1.5", "1.5 is not a whole number: the precision takes 0 to 20", 1},
        {"1 2", "1 2 is not a whole number: the precision takes 0 to 20", 1},
        {"-3", "-3 is below 0: the precision takes 0 to 20", 0},
        {" -1", "-1 is below 0: the precision takes 0 to 20", 1},
        {"3.5", "3.5 is not a whole number: the precision takes 0 to 20", 1},
        {"-3.5", "-3.5 is not a whole number: the precision takes 0 to 20", 2},
        {"1.2.3", "1.2.3 is not a whole number: the precision takes 0 to 20", 3},
        {"1-2", "1-2 is not a whole number: the precision takes 0 to 20", 1},
        {"--1", "--1 is not a whole number: the precision takes 0 to 20", 1},
        {"-", "- is not a whole number: the precision takes 0 to 20", 1},
        {".", ". is not a whole number: the precision takes 0 to 20", 1},
        {"25.5", "25.5 is not a whole number: the precision takes 0 to 20", 2},
        {"-25", "-25 is below 0: the precision takes 0 to 20", 0},
        {"3.0", "", 0},
        {"-0", "", 0},
        {"  ", "No precision typed: the precision takes 0 to 20", 2},
    };
    for (auto const& c : cases) {
        TTextFault const fault = PrecisionFault(c.text);
        EXPECT_EQ(std::string(c.words), fault.words.chars()) << c.text;
        // A text that is taken has no fault to point at, so its cursor is not compared.
        if (*c.words) {
            EXPECT_EQ(c.cursor, fault.cursor) << c.text;
        }
    }
}
