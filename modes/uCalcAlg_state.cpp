// The algebraic screen's part of the state file: its history, newest first,
// each evaluation as its result text followed by its expression.
#include "modes/uCalcAlg.h"

#include "core/kqxml.h"
#include "engine/calcstate.h"

namespace {

char const* const itemsElement = "Items";
char const* const itemElement = "Item";

}  // namespace

void TCalcAlg::SaveState(xmlnode* parent)
{
    xmltree* doc = stateDocumentOf(parent);
    if (!doc)
        return;
    xmlnode* items = doc->addNode(itemsElement, "", parent);
    for (int i = 0; i < history.rowCount(); ++i)
        doc->addNode(itemElement, history.rowText(i), items);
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
        history.addItem(new THistoryItem(expression ? expression->getValue() : XString(), atom(), text->getValue()));
        text = expression ? items->getNextCh(expression) : nullptr;
    }
    return 0;
}
