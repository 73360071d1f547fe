// The tree passes that turn the token tree into an expression tree, each on
// one sibling list, reaching nested lists as told for each.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ainter.h"
#include "engine/ainter_node.h"
#include "engine/atomlist.h"

namespace {

bool textIs(pnode const* n, char const* s)
{
    char const* t = n->getText();
    return t && std::strcmp(t, s) == 0;
}

bool isBareOperator(pnode const* n)
{
    return n->gettag() == ttOperator && !n->haschildren();
}

// A node that gives a value: not an operator still without its operands,
// a separator or a closing bracket.
bool isOperand(pnode const* n)
{
    switch (n->gettag()) {
    case ttOperator: return n->haschildren();
    case ttSeparator:
    case ttRParenth:
    case ttRBracket:
    case ttRCurly:
    case ttSpace: return false;
    default: return true;
    }
}

// A "(" group that was closed.
bool isClosedGroup(pnode const* n)
{
    pnode const* last = n->gettag() == ttLParenth ? n->getlastch() : nullptr;
    return last && last->gettag() == ttRParenth;
}

bool isImplicitLeft(pnode const* n)
{
    switch (n->gettag()) {
    case ttInteger:
    case ttDouble:
    case ttExponent:
    case ttFunction:
    case ttVariable:
    case ttConstant:
    case ttRParenth: return true;
    default: return isClosedGroup(n);
    }
}

bool isImplicitRight(pnode const* n)
{
    switch (n->gettag()) {
    case ttSymbol:
    case ttFunction:
    case ttVariable:
    case ttConstant:
    case ttLParenth: return true;
    default: return false;
    }
}

// Binary operators, tightest level first.
char const* const powerOps[] = {"^", nullptr};
char const* const productOps[] = {"*", "/", nullptr};
char const* const sumOps[] = {"+", "-", nullptr};
char const* const compareOps[] = {"==", "<>", "<", ">", "<=", ">=", nullptr};
char const* const* const levels[] = {powerOps, productOps, sumOps, compareOps};

bool inLevel(pnode const* n, char const* const* ops)
{
    if (!isBareOperator(n))
        return false;
    for (; *ops; ++ops)
        if (textIs(n, *ops))
            return true;
    return false;
}

int heightOf(pnode const* n) { return static_cast<ainternode const*>(n)->height; }

}  // namespace

bool atominter::beforeParse(pnode*)
{
    return true;
}

bool atominter::removeBlanks(pnode* parent)
{
    for (pnode* n = firstOf(parent); n;) {
        pnode* next = n->getnext();
        if (n->haschildren())
            removeBlanks(n);
        if (n->gettag() == ttSpace)
            deleteNode(n);
        n = next;
    }
    return true;
}

bool atominter::parseFunctions(pnode* parent)
{
    if (!stack)
        return false;
    for (pnode* n = firstOf(parent); n; n = n->getnext())
        if ((n->gettag() == ttLParenth || n->gettag() == ttLBracket) && n->haschildren())
            parseFunctions(n);
    for (pnode* n = firstOf(parent); n; n = n->getnext()) {
        pnode* next = n->getnext();
        if (n->gettag() == ttFunction && next && next->gettag() == ttLParenth)
            next->moveto(n);
    }
    return true;
}

bool atominter::parseMissedOperators(pnode* parent)
{
    for (pnode* n = firstOf(parent); n;) {
        pnode* next = n->getnext();
        if (n->haschildren())
            parseMissedOperators(n);
        if (next && isImplicitLeft(n) && isImplicitRight(next))
            tokens->insert_node_after(makeCall("*", ttOperator), n);
        n = next;
    }
    return true;
}

bool atominter::parseOperators(pnode* parent)
{
    return operatorsOfList(parent, parent == nullptr) >= 0;
}

// Gives the operators of one list their operands, after the lists below it;
// returns the height of the list's tallest tree, -1 on an error. Each step
// reads the list once and writes what is left of it; the heights are kept
// on the nodes.
int atominter::operatorsOfList(pnode* parent, bool topLevel)
{
    for (pnode* n = firstOf(parent); n; n = n->getnext()) {
        int height = 1;
        if (n->haschildren()) {
            int below = operatorsOfList(n, false);
            if (below < 0)
                return -1;
            height = below + 1;
        }
        ainternode::of(n)->height = height;
    }
    // The lists below are done: the two lists are this one's from here on.
    std::vector<pnode*>& items = listA;
    std::vector<pnode*>& out = listB;
    items.clear();
    for (pnode* n = firstOf(parent); n; n = n->getnext())
        items.push_back(n);
    out.clear();

    // Hangs the operands under the operator (the second may be none).
    auto take = [&](pnode* op, pnode* first, pnode* second) {
        first->moveto(op);
        int height = heightOf(first) + 1;
        if (second) {
            second->moveto(op);
            height = std::max(height, heightOf(second) + 1);
        }
        ainternode::of(op)->height = height;
        if (height <= maxDepth)
            return true;
        int pos = positionOf(op);
        if (pos == 0)
            pos = positionOf(second ? second : first);
        setError(ieTooDeep, pos, op->getText());
        return false;
    };

    // Postfix ! and % take the operand before them.
    for (pnode* n : items) {
        if (isBareOperator(n) && (textIs(n, "!") || textIs(n, "%")) && !out.empty() &&
            isOperand(out.back())) {
            if (!take(n, out.back(), nullptr))
                return -1;
            out.back() = n;
        } else {
            out.push_back(n);
        }
    }
    items.swap(out);

    // Signs, from right to left: a "-" or "+" at the start of a list, after a
    // separator or after an operator still without operands. A "+" that
    // begins the whole expression is left to continue from the stack.
    out.clear();
    for (size_t i = items.size(); i-- > 0;) {
        pnode* n = items[i];
        bool const minus = textIs(n, "-");
        bool sign = isBareOperator(n) && (minus || textIs(n, "+")) && !out.empty() && isOperand(out.back());
        if (sign && i == 0)
            sign = minus || !topLevel;
        else if (sign)
            sign = items[i - 1]->gettag() == ttSeparator || isBareOperator(items[i - 1]);
        if (!sign) {
            out.push_back(n);
        } else if (minus) {
            n->setText("Neg");
            ainternode::of(n)->row = rowOf("Neg", true);
            if (!take(n, out.back(), nullptr))
                return -1;
            out.back() = n;
        } else {
            deleteNode(n);
        }
    }
    items.assign(out.rbegin(), out.rend());

    // Binary operators level by level, each from left to right. One at the
    // start of a list takes only its right operand and works on the value
    // below it on the stack.
    for (char const* const* ops : levels) {
        out.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            pnode* n = items[i];
            bool const binary = inLevel(n, ops) && i + 1 < items.size() && isOperand(items[i + 1]);
            if (binary && !out.empty() && isOperand(out.back())) {
                if (!take(n, out.back(), items[i + 1]))
                    return -1;
                out.back() = n;
                ++i;
            } else if (binary && out.empty()) {
                if (!take(n, items[i + 1], nullptr))
                    return -1;
                out.push_back(n);
                ++i;
            } else {
                out.push_back(n);
            }
        }
        items.swap(out);
    }

    int height = 0;
    for (pnode* n : items)
        height = std::max(height, heightOf(n));
    return height;
}

bool atominter::parseComplex(pnode* parent)
{
    bool const argumentGroup = parent && parent->gettag() == ttFunction;
    for (pnode* n = firstOf(parent); n; n = n->getnext()) {
        if (n->haschildren())
            parseComplex(n);
        if (argumentGroup || n->gettag() != ttLParenth || n->count() != 4)
            continue;
        pnode* second = n->getfirstch()->getnext();
        if (second->gettag() != ttSeparator || n->getlastch()->gettag() != ttRParenth)
            continue;
        pnode* pair = makeCall("R2C", ttFunction);
        if (parent) {
            ainternode* p = ainternode::of(pair);
            p->pos = positionOf(n);
            if (p->pos != 0)
                pair->setdata(4, &p->pos);
        }
        tokens->insert_node_before(pair, n);
        n->moveto(pair);
        n = pair;
    }
    return true;
}

// Symbols whose text the list holds in exact case take the tag.
void atominter::retagSymbols(pnode* parent, atomlist const* list, int tag)
{
    for (pnode* n = firstOf(parent); n; n = n->getnext()) {
        if (n->haschildren())
            retagSymbols(n, list, tag);
        if (list && n->gettag() == ttSymbol && list->findAtom(n->getText(), true) >= 0)
            n->settag(tag);
    }
}

bool atominter::parseConstants(pnode* parent)
{
    retagSymbols(parent, constants, ttConstant);
    return true;
}

bool atominter::parseVariables(pnode* parent)
{
    retagSymbols(parent, variables, ttVariable);
    return true;
}
