// The RPN screen's part of the state file: the stack, oldest value first.
#include "modes/uCalcRPN.h"

#include "core/kqxml.h"
#include "modes/uCalcModeKeys.h"
#include "engine/calcstate.h"

namespace {

char const* const stackElement = "Stack";
char const* const atomElement = "Atom";

}  // namespace

void TCalcRPN::SaveState(xmlnode* parent)
{
    xmltree* doc = DocumentOf(parent);
    if (!doc || !stack)
        return;
    xmlnode* list = doc->addNode(stackElement, "", parent);
    for (int level = stack->count() - 1; level >= 0; --level)
        addStateValue(*doc, list, atomElement, stack->peek(level), saNameLast);
}

void TCalcRPN::LoadState(xmlnode* parent)
{
    if (!DocumentOf(parent) || !stack)
        return;
    xmlnode* list = parent->getNodeByName(stackElement);
    if (!list)
        return;
    // A value whose text does not read is pushed as the reader made it.
    for (xmlnode* item = list->getFirstCh(); item; item = list->getNextCh(item)) {
        atom value;
        readStateValue(item, value);
        stack->push(value);
    }
}

void TCalcRPN::SaveState(FILE* file)
{
    if (file && stack)
        stack->save(file);
}

void TCalcRPN::LoadState(FILE* file)
{
    if (file && stack)
        stack->load(file);
}
