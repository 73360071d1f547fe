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
// returns the height of the list's tallest tree, -1 on an error. Each step
// reads the list once and writes what is left of it.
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
    std::vector<item> out;
    out.reserve(items.size());

    // Hangs the operands under the operator (the second may be none).
    auto take = [&](item& op, item const& first, item const* second) {
        first.node->moveto(op.node);
        op.height = first.height + 1;
        if (second) {
            second->node->moveto(op.node);
            op.height = std::max(op.height, second->height + 1);
        }
        if (op.height <= maxDepth)
            return true;
        int pos = positionOf(op.node);
        if (pos == 0)
            pos = positionOf(second ? second->node : first.node);
        setError(ieTooDeep, pos, op.node->getText());
        return false;
    };

    // Postfix ! and % take the operand before them.
    for (item cur : items) {
        pnode* n = cur.node;
        if (isBareOperator(n) && (textIs(n, "!") || textIs(n, "%")) && !out.empty() &&
            isOperand(out.back().node)) {
            if (!take(cur, out.back(), nullptr))
                return -1;
            out.back() = cur;
        } else {
            out.push_back(cur);
        }
    }
    items.swap(out);

    // Signs, from right to left: a "-" or "+" at the start of a list, after a
    // separator or after an operator still without operands. A "+" that
    // begins the whole expression is left to continue from the stack.
    out.clear();
    for (size_t i = items.size(); i-- > 0;) {
        item cur = items[i];
        pnode* n = cur.node;
        bool const minus = textIs(n, "-");
        bool sign = isBareOperator(n) && (minus || textIs(n, "+")) && !out.empty() && isOperand(out.back().node);
        if (sign && i == 0)
            sign = minus || !topLevel;
        else if (sign)
            sign = items[i - 1].node->gettag() == ttSeparator || isBareOperator(items[i - 1].node);
        if (!sign) {
            out.push_back(cur);
        } else if (minus) {
            n->setText("Neg");
            if (!take(cur, out.back(), nullptr))
                return -1;
            out.back() = cur;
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
            item cur = items[i];
            bool const binary = inLevel(cur.node, ops) && i + 1 < items.size() && isOperand(items[i + 1].node);
            if (binary && !out.empty() && isOperand(out.back().node)) {
                if (!take(cur, out.back(), &items[i + 1]))
                    return -1;
                out.back() = cur;
                ++i;
            } else if (binary && out.empty()) {
                if (!take(cur, items[i + 1], nullptr))
                    return -1;
                out.push_back(cur);
                ++i;
            } else {
                out.push_back(cur);
            }
        }
        items.swap(out);
    }

    int height = 0;
    for (item const& it : items)
        height = std::max(height, it.height);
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
