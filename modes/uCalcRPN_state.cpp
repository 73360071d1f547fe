// The RPN screen's part of the state file: the stack, oldest value first.
#include "modes/uCalcRPN.h"

#include <algorithm>

#include "core/kqxml.h"
#include "engine/calcstate.h"

namespace {

char const* const stackElement = "Stack";
char const* const atomElement = "Atom";

}  // namespace

void TCalcRPN::SaveState(xmlnode* parent)
{
    xmltree* doc = stateDocumentOf(parent);
    if (!doc || !stack)
        return;
    xmlnode* list = doc->addNode(stackElement, "", parent);
    for (int level = stack->count() - 1; level >= 0; --level)
        addStateValue(*doc, list, atomElement, stack->peek(level), saNameLast);
}

char const* TCalcRPN::StackElement()
{
    return stackElement;
}

int TCalcRPN::LoadState(xmlnode* parent)
{
    if (!stateDocumentOf(parent) || !stack)
        return 0;
    checkStateChildren(parent, {stackElement});
    xmlnode* list = parent->getNodeByName(stackElement);
    if (!list)
        return 0;
    // Levels beyond the free slots are the deepest ones, at the file's start;
    // the reader may have freed some of them already.
    int values = list->droppedChildren();
    for (xmlnode* item = list->getFirstCh(); item; item = list->getNextCh(item))
        ++values;
    int const left = std::max(0, values - (stack->getcapacity() - stack->count()));
    int skip = left - list->droppedChildren();
    // A value whose text does not read is pushed as the reader made it (and
    // noted); each keeps the format it was saved with, whatever the display format.
    uint8_t const shown = stack->getdisplayformat();
    stack->set_displayformat(formatDefault);
    for (xmlnode* item = list->getFirstCh(); item; item = list->getNextCh(item)) {
        if (skip > 0) {
            --skip;
            continue;
        }
        atom value;
        readStateValue(item, value);
        stack->push(value);
    }
    stack->set_displayformat(shown);
    return left;
}
