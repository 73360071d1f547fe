// The tree passes that turn the token tree into an expression tree, each on
// one sibling list, reaching nested lists as told for each.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ainter.h"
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

struct item {
    pnode* node;
    int height;
};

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
        if (next && isImplicitLeft(n) && isImplicitRight(next)) {
            pnode* star = new pnode("*");
            star->settag(ttOperator);
            tokens->insert_node_after(star, n);
        }
        n = next;
    }
    return true;
}

bool atominter::parseOperators(pnode* parent)
{
    return operatorsOfList(parent, parent == nullptr) >= 0;
}

// Gives the operators of one list their operands, after the lists below it;
// returns the height of the list's tallest tree, -1 on an error.
int atominter::operatorsOfList(pnode* parent, bool topLevel)
{
    std::vector<item> items;
    for (pnode* n = firstOf(parent); n; n = n->getnext()) {
        int height = 1;
        if (n->haschildren()) {
            int below = operatorsOfList(n, false);
            if (below < 0)
                return -1;
            height = below + 1;
        }
        items.push_back({n, height});
    }

    // Hangs operand b (and then c) under operator a.
    auto take = [&](size_t a, size_t b, size_t c) {
        items[b].node->moveto(items[a].node);
        int height = items[b].height;
        if (c != b) {
            items[c].node->moveto(items[a].node);
            height = std::max(height, items[c].height);
        }
        items[a].height = height + 1;
        if (items[a].height > maxDepth) {
            setError(ieTooDeep, positionOf(items[a].node), items[a].node->getText());
            return false;
        }
        return true;
    };

    // Postfix ! and % take the operand before them.
    for (size_t i = 1; i < items.size(); ++i) {
        pnode* n = items[i].node;
        if (isBareOperator(n) && (textIs(n, "!") || textIs(n, "%")) && isOperand(items[i - 1].node)) {
            if (!take(i, i - 1, i - 1))
                return -1;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i - 1));
            --i;
        }
    }

    // Signs: a "-" or "+" at the start of a list, after a separator or after
    // an operator still without operands. A "+" that begins the whole
    // expression is left to continue from the stack.
    for (size_t i = items.size(); i-- > 0;) {
        pnode* n = items[i].node;
        bool const minus = textIs(n, "-");
        if (!isBareOperator(n) || !(minus || textIs(n, "+")) || i + 1 >= items.size() ||
            !isOperand(items[i + 1].node))
            continue;
        bool sign;
        if (i == 0)
            sign = minus || !topLevel;
        else
            sign = items[i - 1].node->gettag() == ttSeparator || isBareOperator(items[i - 1].node);
        if (!sign)
            continue;
        if (minus) {
            n->setText("Neg");
            if (!take(i, i + 1, i + 1))
                return -1;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            deleteNode(n);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // Binary operators level by level, each from left to right. One at the
    // start of a list takes only its right operand and works on the value
    // below it on the stack.
    for (char const* const* ops : levels) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!inLevel(items[i].node, ops) || i + 1 >= items.size() || !isOperand(items[i + 1].node))
                continue;
            if (i > 0 && isOperand(items[i - 1].node)) {
                if (!take(i, i - 1, i + 1))
                    return -1;
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i + 1));
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i - 1));
                --i;
            } else if (i == 0) {
                if (!take(i, i + 1, i + 1))
                    return -1;
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i + 1));
            }
        }
    }

    int height = 0;
    for (item const& it : items)
        height = std::max(height, it.height);
    if (height > maxDepth) {
        setError(ieTooDeep, positionOf(items.front().node), items.front().node->getText());
        return -1;
    }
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
        pnode* pair = new pnode("R2C");
        pair->settag(ttFunction);
        if (parent)
            setPosition(pair, positionOf(n));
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
