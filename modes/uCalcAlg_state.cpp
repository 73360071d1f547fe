// The algebraic screen's part of the state file: its history lines.
#include "modes/uCalcAlg.h"

#include "core/astrings.h"
#include "core/kqxml.h"
#include "modes/uCalcModeKeys.h"

namespace {

char const* const itemsElement = "Items";
char const* const itemElement = "Item";

}  // namespace

void TCalcAlg::SaveState(xmlnode* parent)
{
    xmltree* doc = DocumentOf(parent);
    if (!doc)
        return;
    xmlnode* items = doc->addNode(itemsElement, "", parent);
    for (int i = 0; i < history->Count(); ++i)
        doc->addNode(itemElement, history->String(i), items);
}

void TCalcAlg::LoadState(xmlnode* parent)
{
    if (!DocumentOf(parent))
        return;
    xmlnode* items = parent->getNodeByName(itemsElement);
    if (!items)
        return;
    for (xmlnode* item = items->getFirstCh(); item; item = items->getNextCh(item))
        history->Add(item->getValue());
}
