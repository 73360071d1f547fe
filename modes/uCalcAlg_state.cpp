// The algebraic screen's part of the state file: its history, newest first,
// each evaluation as its result text followed by its expression. A result
// whose shown text is shorter than its value keeps the value's full text in
// the attribute "value" (COPY and ECHO give the same after a restart); a
// reader without it takes the shown text.
#include "modes/uCalcAlg.h"

#include "core/kqxml.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"

namespace {

char const* const itemsElement = "Items";
char const* const itemElement = "Item";
char const* const valueAttr = "value";

// The value's full text where the shown one lacks it and an attribute keeps
// it as it is (it drops blanks and a double quote at its ends); else empty.
XString fullText(THistoryItem const& item)
{
    if (item.value.isnull())
        return XString();
    XString const full = atomShortestText(item.value);
    if (full == item.text || xmlattr(valueAttr, full).getValue() != full)
        return XString();
    return full;
}

// The value of an item's attribute; empty when it has none or it does not
// read (then told: the shown text stands in for it).
atom savedValue(xmlnode* item)
{
    XString const full = item->getAttrValue(valueAttr);
    atom value;
    if (full.Length() == 0)
        return atom();
    if (!str2atom(full.c_str(), value)) {
        noteStateFault(item, "the value \"" + shownStateText(full) + "\" of a result in <Items> does not read");
        return atom();
    }
    return value;
}

}  // namespace

char const* TCalcAlg::HistoryElement()
{
    return itemsElement;
}

void TCalcAlg::SaveState(xmlnode* parent)
{
    xmltree* doc = stateDocumentOf(parent);
    if (!doc)
        return;
    xmlnode* items = doc->addNode(itemsElement, "", parent);
    for (int i = 0; i < history.count(); ++i) {
        THistoryItem const& item = *history.item(i);
        xmlnode* result = doc->addNode(itemElement, item.text, items);
        XString const full = fullText(item);
        if (full.Length() > 0)
            result->setAttrValue(valueAttr, full, true);
        doc->addNode(itemElement, item.expression, items);
    }
}

int TCalcAlg::LoadState(xmlnode* parent)
{
    if (!stateDocumentOf(parent))
        return 0;
    checkStateChildren(parent, {itemsElement});
    xmlnode* items = parent->getNodeByName(itemsElement);
    if (!items)
        return 0;
    checkStateChildren(items, {itemElement}, true);
    // Behind what the screen holds; a result whose expression is missing
    // (a damaged file) keeps an empty one, and is told.
    xmlnode* text = items->getFirstCh();
    while (text) {
        xmlnode* expression = items->getNextCh(text);
        if (!expression)
            noteStateFault(text, "a result in <Items> has no expression");
        XString const shown = boundedStateText(text, text->getValue(), "a result in <Items>");
        XString const typed = expression ? boundedStateText(expression, expression->getValue(), "an expression in <Items>") : XString();
        history.addItem(new THistoryItem(typed, savedValue(text), shown));
        text = expression ? items->getNextCh(expression) : nullptr;
    }
    return 0;
}
