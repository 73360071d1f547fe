// Evaluation of the expression tree on the stack: a post-order walk in which
// number and name tokens push values and operators and functions apply
// catalogue functions to exactly the values their operands gave. An
// expression is evaluated on its own: the values already on the stack are
// set aside while it runs.
#include <cctype>
#include <cstring>
#include <string>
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
    XString token, text, words;
    std::string source;
};

// "Eval" and "Num" run an expression value through this interpreter, which
// overwrites the error state and the source text on the way.
bool mayNest(int row)
{
    return row >= 0 && (_funcs[row].func == sfEval || _funcs[row].func == sfNum);
}

// What went wrong, in words, for each stack error code.
char const* const stackWords[] = {
    "No error",
    "Not computed",
    "Missing operand",
    "Empty argument",
    "Division by zero",
    "No result",
    "Empty stack",
    "Index out of bounds",
    "Inconsistent arguments",
    "Operation not allowed",
    "Invalid result",
    "Invalid argument",
    "YACAS not initialized",
    "Interpreter not assigned",
    "Unknown error",
    "Result out of range",
    "Undefined result",
    "Stack full",
    "Divisor cut to a whole number is 0",
    "Result longer than 65536 characters",
};
static_assert(sizeof stackWords / sizeof stackWords[0] == stackErrorCount, "words for each stack error");

XString wordsOf(int code)
{
    return stackWords[code >= seOk && code < stackErrorCount ? code : seUnknownError];
}

// The smallest position in a subtree, 0 for none.
int startOf(pnode const* n)
{
    int best = atominter::positionOf(n);
    for (pnode const* c = n->getfirstch(); c; c = c->getnext()) {
        int const p = startOf(c);
        if (p != 0 && (best == 0 || p < best))
            best = p;
    }
    return best;
}

// The stack's words for a refusal, a function named as it was typed rather
// than as the catalogue writes it ("ABS takes no measured value").
XString namedAsTyped(char const* words, char const* name, char const* typed)
{
    size_t const n = std::strlen(name);
    if (std::strncmp(words, name, n) == 0 && words[n] == ' ')
        return XString(typed) + (words + n);
    return words;
}

// The percent words, which an expression does not take, with what to write
// instead; % itself the last (a % before any other text).
struct percentWord {
    char const* letters;  // after the %
    char const* instead;
};

constexpr percentWord percentWords[] = {
    {"CH", "%CH is not taken in an expression: for x to y write (y-x)/x*100"},
    {"T", "%T is not taken in an expression: for y of total x write y/x*100"},
    {"", "% is not taken in an expression: write x/100 for x percent"},
};

// The percent word whose % is at pos of the source, in any letter case.
percentWord const& percentWordAt(XString const& source, int pos)
{
    size_t const last = sizeof percentWords / sizeof *percentWords - 1;
    for (size_t k = 0; k < last; ++k) {
        int const n = static_cast<int>(std::strlen(percentWords[k].letters));
        int const after = pos + n + 1;
        bool const follows = source.SubString(pos + 1, n).UpperCase() == percentWords[k].letters;
        if (follows && (after > source.Length() || !std::isalnum(static_cast<unsigned char>(source[after]))))
            return percentWords[k];
    }
    return percentWords[last];
}

bool isCloser(int tag)
{
    return tag == ttRParenth || tag == ttRBracket || tag == ttRCurly;
}

}  // namespace

XString atominter::percentRefusal(int pos, bool lettersOnly) const
{
    percentWord const& word = percentWordAt(XString(source.c_str(), static_cast<unsigned>(source.size())), pos);
    return lettersOnly && !*word.letters ? XString() : XString(word.instead);
}

bool atominter::stackFull(pnode* node)
{
    setError(ieStackFull, startOf(node), node->getText(), wordsOf(seStackFull));
    return false;
}

bool atominter::callFailed(pnode* node, XString const& words)
{
    int pos = positionOf(node);
    if (pos == 0 && node->getlastch())
        pos = startOf(node->getlastch());
    setError(node->gettag() == ttFunction ? ieFunction : ieOperator, pos, node->getText(), words);
    return false;
}

// A group read by the value reader: a vector in square brackets, or a
// complex number as the calculator writes it.
bool atominter::readLiteral(pnode* node)
{
    ainternode const* token = ainternode::of(node);
    if (token->pair)
        return pushed(node, stack->push(*token->pair));
    pnode* group = node->gettag() == ttFunction ? node->getfirstch() : node;
    int const from = positionOf(group);
    int const end = ainternode::of(node)->end;
    XString const text = sourcePart(from, end > 0 ? end - from + 1 : static_cast<int>(source.size()));
    atom value = str2atom(text.c_str());
    if (group->gettag() == ttLBracket && value.type() != aVector) {
        setError(ieNotEvaluable, from, text, "Bad vector: numbers in square brackets, as [1 2 3]");
        return false;
    }
    return pushed(node, stack->push(std::move(value)));
}

// Applies an operator or a function to the values of its operands or its
// argument list, which must be as many as it takes.
bool atominter::applyCall(pnode* node, int base)
{
    ainternode const* token = ainternode::of(node);
    if (token->literal)
        return readLiteral(node);
    bool const function = node->gettag() == ttFunction;
    bool const sensitive = function ? caseSensitive : true;
    char const* const text = node->getText() ? node->getText() : "";
    int row = token->row;
    if (row < 0 || token->rowCase != sensitive)
        row = rowOf(text, sensitive);
    if (row < 0)
        return callFailed(node, (function ? "Unknown function " : "Unknown operator ") + XString(text));
    int const given = stack->count() - base;
    int const argc = _funcs[row].argc;
    if (function && !node->haschildren())
        return callFailed(node, "Missing ( after " + XString(text));
    if (function && given == 0)
        return callFailed(node, "Missing argument for " + XString(text));
    if (function && argc >= 0 && given != argc)
        return callFailed(node, XString(text) + " takes " + IntToStr(argc) + (argc == 1 ? " argument" : " arguments"));
    if (!function && given != argc) {
        int const pos = positionOf(node);
        if (std::strcmp(text, "%") == 0)
            return callFailed(node, percentRefusal(pos, false));
        if (pos >= 1 && sourcePart(pos, 3) == "+/-")
            return callFailed(node, "+/- is not taken in an expression: write -x");
        return callFailed(node, wordsOf(seTooFewArgs));
    }
    bool ok;
    if (function && mayNest(row)) {
        savedError const saved{errorCode, errorPos, lastToken, errorText, errorWords, source};
        ok = stack->evalrow(row, given);
        errorCode = saved.code;
        errorPos = saved.pos;
        lastToken = saved.token;
        errorText = saved.text;
        errorWords = saved.words;
        source = saved.source;
    } else {
        ok = stack->evalrow(row, given);
    }
    if (ok)
        return true;
    int const code = stack->errorcode();
    if (*stack->errwords())
        return callFailed(node, function ? namedAsTyped(stack->errwords(), _funcs[row].name, text) : stack->errwords());
    if (function && code == seUnknownFunction)
        return callFailed(node, XString(text) + " is not computed");
    bool const forName = function && code != seNotWhole;  // the words name the function
    return callFailed(node, forName ? wordsOf(code) + " for " + XString(text) : wordsOf(code));
}

// A plain list (the whole line, a group in brackets) gives one value.
bool atominter::oneValue(pnode* first, int given, pnode* group)
{
    if (given == 1)
        return true;
    if (given == 0) {
        int pos = first ? startOf(first) : 0;
        if (group)
            pos = positionOf(group);
        setError(ieNotEvaluable, pos, group ? group->getText() : "",
                 group ? "Empty brackets" : "The expression gives no value");
        return false;
    }
    // Each node of the list but its separators and its closer gave one value.
    int values = 0;
    for (pnode* n = first; n; n = n->getnext()) {
        int const tag = n->gettag();
        if (tag == ttSeparator && values > 0) {
            setError(ieOperator, positionOf(n), n->getText(), "Unexpected " + XString(n->getText()));
            return false;
        }
        if (tag == ttSeparator || isCloser(tag) || ++values < 2)
            continue;
        setError(ieOperator, startOf(n), n->getText(), "Missing operator");
        return false;
    }
    setError(ieOperator, first ? startOf(first) : 0, "", "Missing operator");
    return false;
}

bool atominter::apply(pnode* node, int base)
{
    char const* text = node->getText() ? node->getText() : "";
    switch (node->gettag()) {
    case ttInteger:
    case ttDouble:
    case ttExponent: return pushed(node, stack->push(atom(ainternode::of(node)->number, aifDec)));
    case ttBinInteger: return pushed(node, stack->push(atom(BinStrToInt(text), aifBin)));
    case ttOctInteger: return pushed(node, stack->push(atom(OctStrToInt(text), aifOct)));
    case ttHexInteger: return pushed(node, stack->push(atom(HexStrToInt(text), aifHex)));
    case ttMeasure: return pushed(node, stack->push(atom(StrToMeasure(XString(text)), aifDec)));
    case ttSymbol:
        // The truth values read back as the calculator writes them.
        if (std::string(text) == "True" || std::string(text) == "False")
            return pushed(node, stack->push(atom(text[0] == 'T')));
        return pushed(node, stack->push(str2atom(text)));
    case ttOperator: return applyCall(node, ainternode::of(node)->chained ? base - 1 : base);
    case ttFunction: return applyCall(node, base);
    case ttVariable:
    case ttConstant: {
        bool const variable = node->gettag() == ttVariable;
        atomlist* list = variable ? variables : constants;
        int const index = list ? list->findAtom(text, true) : -1;
        if (index >= 0)
            return pushed(node, stack->push(*list->getAtom(index)));
        setError(variable ? ieVariable : ieOperator, positionOf(node), text,
                 (variable ? "Unknown variable " : "Unknown constant ") + XString(text));
        return false;
    }
    case ttLParenth:
    case ttLCurly: {
        pnode* parent = node->getparent();
        if (parent && parent->gettag() == ttFunction)
            return true;  // an argument list: the function takes its values
        return oneValue(node->getfirstch(), stack->count() - base, node);
    }
    case ttLBracket: return readLiteral(node);
    case ttSeparator:
    case ttRParenth:
    case ttRBracket:
    case ttRCurly: return true;
    case ttString: setError(ieNotEvaluable, positionOf(node), text, "A text in quotes is no number"); return false;
    case ttExpression:
        setError(ieNotEvaluable, positionOf(node), text, "An expression in quotes is not evaluated here");
        return false;
    default: setError(ieNotEvaluable, positionOf(node), text, "Bad number " + XString(text)); return false;
    }
}

// Post-order walk of a list and everything below it, without recursion.
// Its frames go above those of the walks it runs within. A literal group is
// one value: its children are not walked.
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
        if (n->haschildren() && !ainternode::of(n)->literal) {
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
bool atominter::guardedWalk(pnode* first)
{
    if (nesting >= maxNesting) {
        setError(ieTooDeep, 0, "", "Expression values nested too deeply");
        return false;
    }
    // The source text of the walk comes back after each nested evaluation
    // (applyCall).
    if (spareTrees.size() <= static_cast<size_t>(nesting))
        spareTrees.resize(static_cast<size_t>(nesting) + 1);
    std::unique_ptr<ptree>& spare = spareTrees[static_cast<size_t>(nesting)];
    if (!spare)
        spare.reset(new ptree);
    // The walked tree waits in the spare's place; nested walks may move the
    // vector's slots, not the trees.
    tokens.swap(spare);
    ++nesting;
    bool const ok = walk(first);
    --nesting;
    tokens->clear();
    tokens.swap(spareTrees[static_cast<size_t>(nesting)]);
    return ok;
}

bool atominter::evalNode(pnode* parent)
{
    return stack && guardedWalk(firstOf(parent));
}

bool atominter::calcExp(bool pop)
{
    if (!stack || !tokens->getfirst() || errorCode != 0) {
        result = atom();
        return false;
    }
    if (log)
        Add2Log("Starting calculation...", true);
    // The values on the stack wait, out of reach, until the expression is
    // done (an evaluation nested in this one has a block of its own).
    size_t const level = static_cast<size_t>(nesting);
    if (asides.size() <= level)
        asides.resize(level + 1);
    stack->setaside(asides[level]);
    pnode* const first = tokens->getfirst();
    bool ok = guardedWalk(first) && errorCode == 0 && oneValue(first, stack->count(), nullptr);
    atomstack_block& below = asides[level];
    if (ok) {
        result = pop ? stack->pop() : stack->get(0);
        if (!stack->putback(below)) {
            stack->pop();
            setError(ieStackFull, 0, "", wordsOf(seStackFull));
            ok = false;
        }
    }
    if (!ok) {
        while (stack->count() > 0)
            stack->pop();
        stack->putback(below);
        result = atom();
        buildErrorText();
        if (log)
            Add2Log(errorText, true);
        return false;
    }
    if (log) {
        Add2Log("Calculation OK!", true);
        Add2Log(XString("Result is [") + result.getstring() + "]...", true);
    }
    return true;
}
