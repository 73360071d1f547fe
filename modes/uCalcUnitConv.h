// The unit converter screen: a value in a base unit of a category, listed
// converted into every other unit of that category.
//
//   uCalcUnitConv.cpp        screen: drawing, keys, menus, value box, saved state
//   uCalcUnitConv_calc.cpp   the result list
#pragma once

#include <memory>

#include "modes/uCalcAppList.h"

class atomlist;
class TStringList;
class TStrings;

// The caption of the menu of measure categories, here and in the units menu.
extern char const* const measureCategoriesCaption;  // "*** MEASURE CATEGORIES ***"

// Most powers of ten the plain-form range of the results is built from.
enum { maxUnitConvPrecision = 330 };

class TCalcUnitConv : public TCalcAppList {
public:
    explicit TCalcUnitConv(TCalcHost* calc);
    ~TCalcUnitConv() override;

    // Category, base unit and value as children of the given element.
    void SaveState(xmlnode* parent) override;
    int LoadState(xmlnode* parent) override;

    // Rebuilds the result list from value, baseUnit and the category's units.
    void Calculate();
    void SelectCategory();
    void SelectUOM();
    void EditValue();

    std::unique_ptr<TStringList> categoryIds;
    std::unique_ptr<TStringList> categoryNames;
    std::unique_ptr<TStringList> unitTexts;
    std::unique_ptr<TStringList> unitNames;
    std::unique_ptr<TStringList> resultUnits;
    std::unique_ptr<atomlist> results;  // unnamed reals; an empty value where the unit does not convert
    double value = 0;
    int categoryId = 0;
    int categoryPos = 0;  // 1-based in categoryIds, 0 = none
    int basePos = 0;      // 1-based in unitTexts, 0 = none
    XString baseUnit;

private:
    void loadUnits();
    // A menu of the texts numbered from 1; the chosen number, 0 when cancelled.
    int runMenu(char const* caption, TStrings const& texts);
    void drawRows() override;
    bool onAction(TButtonAction action) override;
    bool chosen(atom& value) const override;
    // On a row whose unit the base unit does not convert to ("(n/a)"): why.
    XString selectRefusal() const override;
    int count() const override;
    XString entryText(int index) const override;
};
