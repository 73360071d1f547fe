// The tree passes that turn the token tree into an expression tree, each on
// one sibling list, reaching nested lists as told for each.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ainter.h"
#include "engine/ainter_node.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The text is the one character c.
bool textIs(pnode const* n, char c)
{
    char const* t = n->getText();
    return t && t[0] == c && t[1] == '\0';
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

// The catalogue functions that are also written between their operands,
// as 7 DIV 2, with their operator levels.
struct infixword {
    int func;
    int level;
};

infixword const infixWords[] = {
    {sfIntDiv, 1},
    {sfMod,    1},
    {sfAnd,    4},
    {sfOr,     5},
    {sfXor,    5},
};

// The level of a function node's catalogue row as an infix word, -1 for none.
int infixLevel(pnode const* n)
{
    int const row = ainternode::of(const_cast<pnode*>(n))->row;
    if (row < 0 || row >= stackFuncCount)
        return -1;
    for (infixword const& w : infixWords)
        if (_funcs[row].func == w.func)
            return w.level;
    return -1;
}

// A function written between two operands: after a value, before more.
bool isInfixWord(pnode const* n)
{
    pnode const* prev = n->getprev();
    pnode const* next = n->getnext();
    return prev && next && infixLevel(n) >= 0 && prev->gettag() != ttOperator && prev->gettag() != ttSeparator &&
           next->gettag() != ttSeparator && next->gettag() != ttRParenth && next->gettag() != ttRBracket &&
           next->gettag() != ttRCurly;
}

// Binary operators by level, tightest first: 0 "^", 1 "*" "/" DIV MOD,
// 2 "+" "-", 3 "==" "<>" "<" ">" "<=" ">=", 4 AND, 5 OR XOR; -1 for any
// other node.
constexpr int levelCount = 6;

int levelOf(pnode const* n)
{
    if (!isBareOperator(n) || !n->getText())
        return -1;
    char const* t = n->getText();
    if (isLetter(t[0]))
        return infixLevel(n);
    if (t[0] == '\0')
        return -1;
    if (t[1] == '\0') {
        switch (t[0]) {
        case '^': return 0;
        case '*': case '/': return 1;
        case '+': case '-': return 2;
        case '<': case '>': return 3;
        default: return -1;
        }
    }
    if (t[2] != '\0')
        return -1;
    bool const compare = (t[0] == '=' && t[1] == '=') || (t[0] == '<' && (t[1] == '>' || t[1] == '=')) ||
                         (t[0] == '>' && t[1] == '=');
    return compare ? 3 : -1;
}

// Exactly four children.
bool hasFour(pnode const* n)
{
    pnode const* c = n->getfirstch();
    for (int k = 0; k < 3 && c; ++k)
        c = c->getnext();
    return c && !c->getnext();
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
    // Each list is done on its own: a group is done before it goes below
    // the function in front of it.
    for (pnode* n = firstOf(parent); n; n = n->getnext()) {
        if ((n->gettag() == ttLParenth || n->gettag() == ttLBracket) && n->haschildren() && !parseFunctions(n))
            return false;
        pnode* next = n->getnext();
        if (n->gettag() == ttSymbol && next && next->gettag() == ttLParenth) {
            // %CH( and %T( read as % before a function CH or T.
            int const pos = positionOf(n);
            XString const percent = pos >= 2 && sourcePart(pos - 1, 1) == "%" ? percentRefusal(pos - 1, true) : XString();
            if (percent.Length() > 0)
                setError(ieOperator, pos - 1, "%" + XString(n->getText()), percent);
            else
                setError(ieFunction, pos, n->getText(), "Unknown function " + XString(n->getText()));
            return false;
        }
        if (n->gettag() != ttFunction)
            continue;
        if (isInfixWord(n)) {
            n->settag(ttOperator);
            ainternode::of(n)->rowCase = true;
            continue;
        }
        if (next && next->gettag() == ttLParenth) {
            if (next->haschildren() && !parseFunctions(next))
                return false;
            next->moveto(n);
        }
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
            static int starRow = -1;
            tokens->insert_node_after(makeCall("*", ttOperator, starRow), n);
        }
        n = next;
    }
    return true;
}

bool atominter::parseOperators(pnode* parent)
{
    return operatorsOfList(parent) >= 0;
}

// What a list holds for the operator pass: the height of its tallest tree
// (-1 on an error below it) and the operators of each step.
struct atominter::operatorsFound {
    int tallest;
    bool postfix;
    bool signs;
    unsigned levels;  // a bit for each binary level
};

// Does the lists below first and notes the heights on the nodes and the
// binary levels on the bare operators.
inline atominter::operatorsFound atominter::scanList(pnode* parent)
{
    bool postfix = false, signs = false;
    unsigned levels = 0;
    int tallest = 0;
    for (pnode* n = firstOf(parent); n; n = n->getnext()) {
        int height = 1;
        if (n->haschildren()) {
            int below = operatorsOfList(n);
            if (below < 0)
                return {-1, false, false, 0};
            height = below + 1;
        }
        ainternode::of(n)->height = height;
        tallest = std::max(tallest, height);
        if (!isBareOperator(n))
            continue;
        postfix = postfix || textIs(n, '!') || textIs(n, '%');
        signs = signs || textIs(n, '-') || textIs(n, '+');
        int const level = levelOf(n);
        ainternode::of(n)->binary = level;
        if (level >= 0)
            levels |= 1u << level;
    }
    return {tallest, postfix, signs, levels};
}

// The error of an operator whose tree would be deeper than maxDepth.
bool atominter::tooDeep(pnode* op, pnode* operand)
{
    int pos = positionOf(op);
    if (pos == 0)
        pos = positionOf(operand);
    setError(ieTooDeep, pos, op->getText(), "Expression nested more than " + IntToStr(maxDepth) + " levels deep");
    return false;
}

// Hangs the operands under the operator (the second may be none).
inline bool atominter::hang(pnode* op, pnode* first, pnode* second)
{
    first->moveto(op);
    int height = heightOf(first) + 1;
    if (second) {
        second->moveto(op);
        height = std::max(height, heightOf(second) + 1);
    }
    ainternode::of(op)->height = height;
    if (height <= maxDepth)
        return true;
    return tooDeep(op, second ? second : first);
}

// The steps below run inside operatorsOfList: a call of each would cost
// more than most lists' steps do.

// Postfix ! and % take the operand before them.
[[gnu::always_inline]] inline bool atominter::takePostfix()
{
    std::vector<pnode*>& items = listA;
    std::vector<pnode*>& out = listB;
    out.clear();
    for (pnode* n : items) {
        if (isBareOperator(n) && (textIs(n, '!') || textIs(n, '%')) && !out.empty() && isOperand(out.back())) {
            if (!hang(n, out.back(), nullptr))
                return false;
            out.back() = n;
        } else {
            out.push_back(n);
        }
    }
    items.swap(out);
    return true;
}

// Signs, from right to left: a "-" or "+" at the start of a list, after a
// separator or after an operator still without operands.
[[gnu::always_inline]] inline bool atominter::takeSigns()
{
    std::vector<pnode*>& items = listA;
    std::vector<pnode*>& out = listB;
    out.clear();
    for (size_t i = items.size(); i-- > 0;) {
        pnode* n = items[i];
        bool const minus = textIs(n, '-');
        bool sign = isBareOperator(n) && (minus || textIs(n, '+')) && !out.empty() && isOperand(out.back());
        if (sign && i > 0)
            sign = items[i - 1]->gettag() == ttSeparator || isBareOperator(items[i - 1]);
        if (!sign) {
            out.push_back(n);
        } else if (minus) {
            n->setText("Neg");
            static int negRow = -1;
            ainternode::of(n)->row = rowOf("Neg", negRow);
            ainternode::of(n)->rowCase = true;
            if (!hang(n, out.back(), nullptr))
                return false;
            out.back() = n;
        } else {
            deleteNode(n);
        }
    }
    items.assign(out.rbegin(), out.rend());
    return true;
}

// A chain of operators of one level (1-2+3) is a group: the first takes
// both its operands, each next one only its right operand and the value
// the one before it gave. So a chain of any length nests one level.
inline void atominter::endChain()
{
    std::vector<pnode*>& out = listB;
    std::vector<pnode*>& chain = listC;
    if (chain.size() > 1) {
        pnode* group = new ainternode("(", 1, ttLParenth, 0);
        tokens->insert_node_before(group, chain.front());
        int height = 0;
        for (pnode* link : chain) {
            link->moveto(group);
            height = std::max(height, heightOf(link));
        }
        ainternode::of(group)->height = height + 1;
        out.back() = group;
    }
    chain.clear();
}

// The binary operators of one level, from left to right. One at the start
// of a list takes only its right operand and works on the value below it on
// the stack.
[[gnu::always_inline]] inline bool atominter::takeLevel(int level)
{
    std::vector<pnode*>& items = listA;
    std::vector<pnode*>& out = listB;
    std::vector<pnode*>& chain = listC;
    out.clear();
    chain.clear();
    size_t const count = items.size();
    for (size_t i = 0; i < count; ++i) {
        pnode* n = items[i];
        bool const binary =
            ainternode::of(n)->binary == level && isBareOperator(n) && i + 1 < count && isOperand(items[i + 1]);
        if (binary && !chain.empty() && out.back() == chain.front()) {
            if (!hang(n, items[i + 1], nullptr))
                return false;
            ainternode::of(n)->chained = true;
            chain.push_back(n);
            ++i;
        } else if (binary && !out.empty() && isOperand(out.back())) {
            if (!hang(n, out.back(), items[i + 1]))
                return false;
            out.back() = n;
            chain.push_back(n);
            ++i;
        } else if (binary && out.empty()) {
            if (!hang(n, items[i + 1], nullptr))
                return false;
            out.push_back(n);
            ++i;
        } else {
            endChain();
            out.push_back(n);
        }
    }
    endChain();
    items.swap(out);
    return true;
}

// Gives the operators of one list their operands, after the lists below it;
// returns the height of the list's tallest tree, -1 on an error. Each step
// reads the list once and writes what is left of it; the heights are kept
// on the nodes. Steps without an operator of theirs in the list leave it as
// it is.
int atominter::operatorsOfList(pnode* parent)
{
    operatorsFound const found = scanList(parent);
    if (found.tallest < 0 || (!found.postfix && !found.signs && found.levels == 0))
        return found.tallest;
    // The lists below are done: the two lists are this one's from here on.
    std::vector<pnode*>& items = listA;
    items.clear();
    for (pnode* n = firstOf(parent); n; n = n->getnext())
        items.push_back(n);
    if (found.postfix && !takePostfix())
        return -1;
    if (found.signs && !takeSigns())
        return -1;
    for (int level = 0; level < levelCount; ++level)
        if ((found.levels & (1u << level)) && !takeLevel(level))
            return -1;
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
        if (argumentGroup || n->gettag() != ttLParenth || !hasFour(n))
            continue;
        pnode* second = n->getfirstch()->getnext();
        if (second->gettag() != ttSeparator || n->getlastch()->gettag() != ttRParenth)
            continue;
        static int pairRow = -1;
        pnode* pair = makeCall("R2C", ttFunction, pairRow);
        ainternode* p = ainternode::of(pair);
        if (parent) {
            p->pos = positionOf(n);
            if (p->pos != 0)
                pair->setdata(4, &p->pos);
        }
        // A pair written as the calculator writes a complex number, (2,3i),
        // is read as that number.
        int const from = positionOf(n);
        int const end = ainternode::of(n)->end;
        if (from > 0 && end > from) {
            pnode* const third = second->getnext();
            bool const digits = n->getfirstch()->gettag() == ttInteger && third->gettag() == ttInteger;
            // Two whole numbers the tokenizer read are the pair the value reader gives.
            atom value = digits ? complex2atom(CComplex(ainternode::of(n->getfirstch())->number, ainternode::of(third)->number), aifDec)
                                : str2atom(sourcePart(from, end - from + 1).c_str());
            p->literal = value.type() == aComplex || value.type() == aDouble;
            p->end = end;
            if (p->literal)
                p->pair.reset(ainternode::newPair(std::move(value)));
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
