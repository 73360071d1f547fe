// The unit converter screen: layout, keys, the category and base-unit menus,
// the value box and the saved state.
#include "modes/uCalcUnitConv.h"

#include <cmath>

#include "core/astrings.h"
#include "core/kqxml.h"
#include "engine/atomlist.h"
#include "engine/calcstate.h"
#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMnu.h"
#include "numeric/ameasure.h"

namespace {

int const valueColumn = 7;
int const unitChars = 5;  // of a result's unit text on its row
int const headRows = 4;   // title, category, value, rule
int const resultDigits = 6;  // significant digits of a result on its row

TAppFrame const unitConvFrame = {"CalcUnitConv", "[UNIT CONVERTER]", "", {{"CAT", btnA}, {"VALUE", btnB}, {"UNIT", btnC}, {"", btnNone}, {"CLOSE", btnCancel}}, btnOk};

}  // namespace

// The extern declaration in the header gives this constant external linkage; a const pointer at
// namespace scope would otherwise be private to its source file.
char const* const measureCategoriesCaption = "*** MEASURE CATEGORIES ***";

// The steps build on each other: the category id decides which units are loaded, the units give
// the base unit, and Calculate needs baseUnit and basePos to convert and to leave the base out of
// the list. Positions count from 1, so with an empty list they keep their 0 for none.
TCalcUnitConv::TCalcUnitConv(TCalcHost* owner)
    : TCalcAppList(owner, unitConvFrame, headRows, false), categoryIds(std::make_unique<TStringList>()),
      categoryNames(std::make_unique<TStringList>()), unitTexts(std::make_unique<TStringList>()),
      unitNames(std::make_unique<TStringList>()), resultUnits(std::make_unique<TStringList>()),
      results(std::make_unique<atomlist>())
{
    GetMeasureCategories(categoryIds.get(), categoryNames.get());
    if (categoryIds->Count() > 0) {
        categoryId = categoryIds->String(0).ToInt();
        categoryPos = 1;
    }
    loadUnits();
    if (unitTexts->Count() > 0) {
        baseUnit = unitTexts->String(0);
        basePos = 1;
    }
    Calculate();
}

// Defined here because the header only forward-declares TStringList and atomlist, and unique_ptr
// needs the complete types to delete them.
TCalcUnitConv::~TCalcUnitConv() = default;

// Replaces the unit lists only. baseUnit and basePos still refer to the previous category
// afterwards, so the caller must set both again before Calculate.
void TCalcUnitConv::loadUnits()
{
    GetMeasuresInCategory(categoryId, unitTexts.get(), unitNames.get());
}

int TCalcUnitConv::count() const
{
    // Calculate adds to both lists in step; taking the smaller count keeps every row index valid
    // in each of them.
    int n = resultUnits->Count(), m = results->count();
    return n < m ? n : m;
}

XString TCalcUnitConv::entryText(int index) const
{
    XString unit = resultUnits->String(index).SubString(1, unitChars);
    atom const* r = results->getAtom(index);
    // Calculate stores an empty atom where the base unit does not convert, so any type but a real
    // marks such a row.
    if (r->type() != aDouble)
        return FormatText("= (n/a) %s", unit.c_str());
    bool exponentForm = r->format() == aifExp;
    XString number = SignificantText(double(*r), resultDigits, exponentForm);
    // A plain number too long for its row in exponent form.
    int room = (lcd ? lcd->TextColumns() : 0) - 3 - unit.Length();
    // The 3 characters taken off the room are "= " and the space before the unit. With 22 columns
    // and a two-letter unit, 17 remain for the number. Without a display there is no width to
    // test, and the plain form stays.
    if (!exponentForm && lcd && number.Length() > room)
        number = SignificantText(double(*r), resultDigits, true);
    return FormatText("= %s %s", number.c_str(), unit.c_str());
}

// Category, value and a rule, then the results.
void TCalcUnitConv::drawRows()
{
    int rows = lcd->TextRows(), cols = lcd->TextColumns();
    lcd->printText(0, rows - 2, "CAT. :");
    lcd->printText(valueColumn, rows - 2, categoryPos > 0 ? categoryNames->String(categoryPos - 1) : XString("?"));
    lcd->printText(0, rows - 3, "VALUE:");
    lcd->printText(valueColumn, rows - 3, atomStateText(atom(value, aifDec)) + " " + baseUnit);
    XString rule;
    for (int i = 0; i < cols; ++i)
        rule += "-";
    lcd->printText(0, rows - 4, rule);
    TCalcAppList::drawRows();
}

bool TCalcUnitConv::onAction(TButtonAction action)
{
    switch (action) {
    case btnA:
        SelectCategory();
        return true;
    case btnB:
        EditValue();
        return true;
    case btnC:
        SelectUOM();
        return true;
    default:
        return moveHighlight(action);
    }
}

// A measured value in the highlighted result's unit, in the form the list shows.
bool TCalcUnitConv::chosen(atom& chosenValue) const
{
    // Both refusals matter: the list may be empty, and an "(n/a)" row holds no number. The value
    // handed out is the stored double, not the six digits shown on the row.
    if (!selectedExists())
        return false;
    atom const* r = results->getAtom(selected());
    if (r->type() != aDouble)
        return false;
    chosenValue = atom(CMeasure(double(*r), CUnit(resultUnits->String(selected()))), r->format());
    return true;
}

// Gives words only for an existing row without a number, the second case chosen refuses. An empty
// text means there is nothing to explain.
XString TCalcUnitConv::selectRefusal() const
{
    if (!selectedExists() || results->getAtom(selected())->type() == aDouble)
        return XString();
    return baseUnit + " does not convert to " + resultUnits->String(selected()) +
           ": they measure different quantities, so this row has no value to take";
}

int TCalcUnitConv::runMenu(char const* caption, TStrings const& texts)
{
    TCalcMenu menu(calc, this);
    menu.SetCaption(caption);
    // Items carry ids from 1, which leaves 0 free to mean that nothing was chosen.
    for (int i = 0; i < texts.Count(); ++i)
        menu.AddItem(IntToStr(i + 1) + "." + texts.String(i).UpperCase(), i + 1);
    int n = RunWindow(menu, this);
    // Any answer outside 1 to the number of texts, whatever closed the menu, becomes 0, so callers
    // have a single value to test.
    return n > 0 && n <= texts.Count() ? n : 0;
}

void TCalcUnitConv::SelectCategory()
{
    // The menu shows names while the id is taken from categoryIds at the same position, so the two
    // lists must stay parallel. The number is checked against the second list too before it is
    // used as an index.
    int n = runMenu(measureCategoriesCaption, *categoryNames);
    if (n == 0 || n > categoryIds->Count())
        return;
    categoryPos = n;
    // Must be set before loadUnits, which reads it to choose the units.
    categoryId = categoryIds->String(n - 1).ToInt();
    loadUnits();
    baseUnit = unitTexts->String(0);
    basePos = unitTexts->Count() > 0 ? 1 : 0;
    Calculate();
}

void TCalcUnitConv::SelectUOM()
{
    int n = runMenu("*** BASE UNIT ***", *unitNames);
    if (n == 0 || n > unitTexts->Count())
        return;
    // The menu lists unitNames, but the unit itself comes from unitTexts at the same position.
    // Calculate skips the base by basePos and converts by baseUnit, so the two must change
    // together.
    basePos = n;
    baseUnit = unitTexts->String(n - 1);
    Calculate();
}

void TCalcUnitConv::EditValue()
{
    // A value of 0 opens an empty box. If the box is not accepted, the result list and its
    // highlight stay as they are, since Calculate would move the highlight back to the top.
    if (!askNumber("Input Value", value != 0 ? atomStateText(atom(value, aifDec)) : XString(), value, true))
        return;
    Calculate();
}

void TCalcUnitConv::SaveState(xmlnode* parent)
{
    xmltree* doc = stateDocumentOf(parent);
    if (!doc)
        return;
    // The id is saved rather than the menu position; LoadState works the position out again from
    // the list.
    doc->addNode("Category", IntToStr(categoryId), parent);
    doc->addNode("BaseUnit", baseUnit, parent);
    // A value that is not finite reads back as 0: it is written so.
    doc->addNode("Value", StateDoubleText(std::isfinite(value) ? value : 0.0), parent);
}

int TCalcUnitConv::LoadState(xmlnode* parent)
{
    if (!parent || !parent->getowner())
        return 0;
    checkStateChildren(parent, {"Category", "BaseUnit", "Value"});
    // A category the converter does not have is the first one, a unit its
    // category lacks the category's first: both told.
    if (xmlnode* category = parent->getNodeByName("Category")) {
        XString const id = category->getValue();
        // The number is turned back into text before the lookup, so it is compared in the same
        // form as a listed id.
        if (id.IsInteger() && id.Length() > 0 && categoryIds->IndexOf(IntToStr(id.ToInt())) >= 0) {
            categoryId = id.ToInt();
        } else {
            noteStateFault(category, "<Category> is no category of the converter: \"" + shownStateText(id) + "\"");
            categoryId = categoryIds->Count() > 0 ? categoryIds->String(0).ToInt() : 0;
        }
    }
    // Has to follow the category, since the saved base unit is looked up among these units.
    // Without a <Category> element the current category stays, but the base unit still returns to
    // the first one unless <BaseUnit> names another.
    loadUnits();
    baseUnit = unitTexts->Count() > 0 ? unitTexts->String(0) : XString();
    if (xmlnode* unit = parent->getNodeByName("BaseUnit")) {
        if (unitTexts->IndexOf(unit->getValue()) >= 0)
            baseUnit = unit->getValue();
        else
            noteStateFault(unit, "<BaseUnit> is no unit of its category: \"" + shownStateText(unit->getValue()) + "\"");
    }
    double v = 0;
    readStateNumber(parent, "Value", v);
    value = std::isfinite(v) ? v : 0;
    // IndexOf counts from 0 and gives a negative number when nothing matches, so adding 1 turns
    // index 2 into position 3 and a miss of -1 into 0, none. Both positions must be ready before
    // Calculate, which leaves out the unit at basePos - 1.
    categoryPos = categoryIds->IndexOf(IntToStr(categoryId)) + 1;
    basePos = unitTexts->IndexOf(baseUnit) + 1;
    Calculate();
    return 0;
}
