// Evaluation of the expression tree on the stack: a post-order walk in which
// number and name tokens push values and operators and functions apply
// catalogue functions.
#include <utility>
#include <vector>

#include "engine/ainter.h"
#include "engine/ainter_node.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"
#include "numeric/ameasure.h"
#include "numeric/atomutil.h"

namespace {

// The error state that a nested evaluation (an expression value run by
// "Eval" or "Num") would overwrite.
struct savedError {
    int code, pos;
    XString token, text, source;
};

// "Eval" and "Num" run an expression value through this interpreter, which
// overwrites the error state and the source text on the way.
bool mayNest(int row)
{
    return row >= 0 && (_funcs[row].func == sfEval || _funcs[row].func == sfNum);
}

}  // namespace

void atominter::push(atom const& value)
{
    stack->push(value);
    produced = true;
}

void atominter::push(atom&& value)
{
    stack->push(std::move(value));
    produced = true;
}

// Applies an operator or a function. A function with an argument list
// works on exactly the values that list gave.
bool atominter::applyCall(pnode* node, int base)
{
    bool const function = node->gettag() == ttFunction;
    bool const sensitive = function ? caseSensitive : true;
    ainternode const* token = ainternode::of(node);
    int row = token->row;
    if (row < 0 || token->rowCase != sensitive)
        row = rowOf(node->getText(), sensitive);
    int const given = stack->count() - base;
    auto call = [&]() {
        return row >= 0 && stack->evalrow(row, function && node->haschildren() && given > 0 ? given : 0);
    };
    bool ok;
    if (function && mayNest(row)) {
        savedError const saved{errorCode, errorPos, lastToken, errorText, source};
        ok = call();
        errorCode = saved.code;
        errorPos = saved.pos;
        lastToken = saved.token;
        errorText = saved.text;
        source = saved.source;
    } else {
        ok = call();
    }
    if (ok)
        produced = true;
    return ok;
}

bool atominter::apply(pnode* node, int base)
{
    char const* text = node->getText() ? node->getText() : "";
    switch (node->gettag()) {
    case ttInteger:
    case ttDouble:
        push(atom(StrToDouble(text), aifDec));
        return true;
    case ttBinInteger:
        push(atom(BinStrToInt(text), aifBin));
        return true;
    case ttOctInteger:
        push(atom(OctStrToInt(text), aifOct));
        return true;
    case ttHexInteger:
        push(atom(HexStrToInt(text), aifHex));
        return true;
    case ttExponent:
        push(atom(StrEToDouble(text), aifDec));
        return true;
    case ttMeasure:
        push(atom(StrToMeasure(XString(text)), aifDec));
        return true;
    case ttSymbol:
        push(str2atom(text));
        return true;
    case ttOperator:
    case ttFunction:
        if (applyCall(node, base))
            return true;
        setError(node->gettag() == ttFunction ? ieFunction : ieOperator, positionOf(node), text);
        return false;
    case ttVariable:
    case ttConstant: {
        atomlist* list = node->gettag() == ttVariable ? variables : constants;
        int const index = list ? list->findAtom(text, true) : -1;
        if (index >= 0)
            push(*list->getAtom(index));
        else
            errorCode = node->gettag() == ttVariable ? ieVariable : ieOperator;
        return true;
    }
    case ttSeparator:
    case ttLParenth:
    case ttRParenth:
    case ttLBracket:
    case ttRBracket:
    case ttLCurly:
    case ttRCurly:
        return true;
    default:
        setError(ieNotEvaluable, positionOf(node), text);
        return false;
    }
}

// Post-order walk of a list and everything below it, without recursion.
// Its frames go above those of the walks it runs within.
bool atominter::walk(pnode* first)
{
    size_t const bottom = frames.size();
    pnode* n = first;
    for (;;) {
        if (!n) {
            if (frames.size() == bottom)
                return true;
            frame const f = frames.back();
            frames.pop_back();
            if (!apply(f.node, f.base)) {
                frames.resize(bottom);
                return false;
            }
            n = f.node->getnext();
            continue;
        }
        if (n->haschildren()) {
            frames.push_back({n, stack->count()});
            n = n->getfirstch();
            continue;
        }
        if (!apply(n, stack->count())) {
            frames.resize(bottom);
            return false;
        }
        n = n->getnext();
    }
}

// Runs the walk on nodes of the current tree. The walk keeps that tree to
// itself: an expression value evaluated on the way parses into a fresh one.
bool atominter::guardedWalk(pnode* first, bool& gave)
{
    gave = false;
    if (nesting >= maxNesting) {
        setError(ieTooDeep, 0, "");
        return false;
    }
    // The source text of the walk comes back after each nested evaluation
    // (applyCall).
    if (spareTrees.size() <= static_cast<size_t>(nesting))
        spareTrees.resize(static_cast<size_t>(nesting) + 1);
    std::unique_ptr<ptree>& spare = spareTrees[static_cast<size_t>(nesting)];
    if (!spare)
        spare.reset(new ptree);
    ptree* const mine = tokens;
    tokens = spare.get();
    bool const outerProduced = produced;
    produced = false;
    ++nesting;
    bool const ok = walk(first);
    --nesting;
    tokens->clear();
    tokens = mine;
    gave = produced;
    produced = outerProduced;
    return ok;
}

bool atominter::evalNode(pnode* parent)
{
    bool gave;
    return stack && guardedWalk(firstOf(parent), gave);
}

bool atominter::calcExp(bool pop)
{
    if (!stack || !tokens->getfirst() || errorCode != 0) {
        result = atom();
        return false;
    }
    if (log)
        Add2Log("Starting calculation...", true);
    bool gave;
    bool const ok = guardedWalk(tokens->getfirst(), gave);

    if (ok && errorCode == 0 && gave && stack->count() > 0) {
        result = pop ? stack->pop() : stack->get(0);
        if (log) {
            Add2Log("Calculation OK!", true);
            Add2Log(XString("Result is [") + result.getstring() + "]...", true);
        }
        return true;
    }
    if (ok && errorCode == 0) {
        // Nothing was pushed or computed, as for "()".
        pnode* first = tokens->getfirst();
        setError(ieNotEvaluable, positionOf(first), first->getText());
    }
    result = atom();
    buildErrorText();
    if (log)
        Add2Log(errorText, true);
    return false;
}
