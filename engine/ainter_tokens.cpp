// The tokenizer: a state machine whose state is the type of the token being
// read (0 between tokens). Bracket tokens hold the tokens between them.
#include <cmath>
#include <string>

#include "core/decimal.h"
#include "engine/ainter.h"
#include "engine/ainter_node.h"
#include "engine/razazi.h"
#include "numeric/ameasure.h"

namespace {

// The degree sign of the temperature units, in the Windows code page.
constexpr char degreeSign = '\xB0';

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isOperatorChar(char c)
{
    switch (c) {
    case '+': case '-': case '*': case '/': case '^': case '%':
    case '&': case '|': case ':': case '=': case '<': case '>': case '!':
        return true;
    default:
        return false;
    }
}

// The characters of a measure's unit.
bool isUnitChar(char c)
{
    return isLetter(c) || isDigit(c) || c == '/' || c == '^' || c == '*' || c == degreeSign;
}

bool readsAsMeasure(char const* text, int length)
{
    CMeasure measure;
    return StrToMeasure(XString(text, unsigned(length)), measure);
}

// The state a character starts between tokens, -1 for none.
constexpr int firstState(char c)
{
    if (isDigit(c))
        return ttInteger;
    if (isLetter(c) || c == '$')
        return ttSymbol;
    if (isOperatorChar(c))
        return ttOperator;
    switch (c) {
    case '.': return ttDouble;
    case '#': return ttBaseSign;
    case '"': return ttString;
    case '\'': return ttExpression;
    case '_': return ttMeasure;
    case '(': return ttLParenth;
    case '[': return ttLBracket;
    case '{': return ttLCurly;
    case ')': return ttRParenth;
    case ']': return ttRBracket;
    case '}': return ttRCurly;
    case ';': case ',': return ttSeparator;
    case ' ': return ttSpace;
    default: return -1;
    }
}

// firstState of every byte.
struct startTable {
    signed char state[256];
    constexpr startTable() : state()
    {
        for (int c = 0; c < 256; ++c)
            state[c] = static_cast<signed char>(firstState(static_cast<char>(c)));
    }
};

constexpr startTable starts;

int startState(char c) { return starts.state[static_cast<unsigned char>(c)]; }

char openerOf(int closer)
{
    return closer == ttRParenth ? '(' : closer == ttRBracket ? '[' : '{';
}

int closerError(int closer)
{
    return closer == ttRParenth ? ieParenthesis : closer == ttRBracket ? ieBracket : ieCurly;
}

bool isBaseDigit(int state, char c)
{
    switch (state) {
    case ttBinInteger: return c == '0' || c == '1';
    case ttOctInteger: return c >= '0' && c <= '7';
    default: return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
}

// Two-character operators: <= >= == <>, from the one-character operator op.
bool extendsOperator(char op, char c)
{
    return (op == '<' && (c == '=' || c == '>')) || (op == '>' && c == '=') || (op == '=' && c == '=');
}

}  // namespace

// Reading state of one tokenizing run, with its steps. Positions are
// 1-based: the character at i is s[i - 1].
struct atominter::tokenizer {
    tokenizer(atominter& owner, char const* text, int length)
        : in(owner), tree(*owner.tokens), opens(owner.opens), s(text), len(length)
    {
        opens.clear();
    }

    atominter& in;
    ptree& tree;
    std::string& opens;       // open brackets, innermost last
    char const* const s;
    int const len;
    pnode* parent = nullptr;  // list the tokens go into (none: the top level)
    pnode* last = nullptr;    // last node of that list
    int state = 0;            // type of the token being read, 0 between tokens
    int start = 0;            // the token being read is s[start - 1] up to s[i - 2]
    bool expDigits = false;   // a digit follows the exponent letter

    // What the character at i does to the token being read: it goes on, it
    // ends the token before it (and is read again between tokens) or with
    // it; or the error is set.
    enum step { goesOn, endsBefore, endsWith, failed };

    bool fail(int code, int pos, int from, int to, XString const& words);
    bool begin(int i);
    step next(int i, char c);
    step number(int i, char c);
    step exponent(int i, char c);
    step baseSign(int i, char c);
    bool unitGoesOn(int i, char c) const;
    bool store(int i);
    bool readNumber(int i, double& number);
    int classify(ainternode* node) const;
    void append(pnode* node);
    void nest(ainternode* node, int tag);
};

// The error shows the characters from position from to position to.
bool atominter::tokenizer::fail(int code, int pos, int from, int to, XString const& words)
{
    in.setError(code, pos, s + from - 1, to - from + 1, words);
    if (in.log)
        in.Add2Log("Error constructing expression tree!", true);
    return false;
}

// Starts a token with the character at i, between tokens; a bracket is
// matched here.
inline bool atominter::tokenizer::begin(int i)
{
    char const c = s[i - 1];
    int next = startState(c);
    if (next < 0 && in.nonAscii)
        next = ttSymbol;
    if (next < 0)
        return fail(ieBadCharacter, i, i, i, "Unknown character " + XString(s + i - 1, 1u));
    if (next == ttLParenth || next == ttLBracket || next == ttLCurly) {
        if (static_cast<int>(opens.size()) >= maxBrackets)
            return fail(ieTooDeep, i, i, i, "Brackets nested more than " + IntToStr(maxBrackets) + " deep");
        opens.push_back(c);
    } else if (next == ttRParenth || next == ttRBracket || next == ttRCurly) {
        if (opens.empty() || opens.back() != openerOf(next))
            return fail(closerError(next), i, i, i, "Unmatched " + XString(s + i - 1, 1u));
        opens.pop_back();
    }
    state = next;
    start = i;
    return true;
}

[[gnu::always_inline]] inline atominter::tokenizer::step atominter::tokenizer::next(int i, char c)
{
    switch (state) {
    case ttInteger:
    case ttDouble:
        return number(i, c);
    case ttExponent:
        return exponent(i, c);
    case ttBaseSign:
        return baseSign(i, c);
    case ttBinInteger:
    case ttOctInteger:
    case ttHexInteger:
        return isBaseDigit(state, c) ? goesOn : endsBefore;
    case ttMeasure:
        return unitGoesOn(i, c) ? goesOn : endsBefore;
    case ttString:
        return c == '"' ? endsWith : goesOn;
    case ttExpression:
        return c == '\'' ? endsWith : goesOn;
    case ttSymbol:
        return isLetter(c) || isDigit(c) || c == '$' || (in.nonAscii && startState(c) < 0) ? goesOn : endsBefore;
    case ttOperator:
        return i - start == 1 && extendsOperator(s[start - 1], c) ? endsWith : endsBefore;
    default:  // one-character tokens
        return endsBefore;
    }
}

// Digits, a point, the exponent letter or the unit's underscore.
inline atominter::tokenizer::step atominter::tokenizer::number(int i, char c)
{
    if (isDigit(c))
        return goesOn;
    if (c == '.') {
        if (state == ttDouble) {
            fail(ieBadNumber, i, start, i, "Second point in a number");
            return failed;
        }
        state = ttDouble;
        return goesOn;
    }
    if (c == 'e' || c == 'E') {
        state = ttExponent;
        expDigits = false;
        return goesOn;
    }
    if (c == '_') {
        state = ttMeasure;
        return goesOn;
    }
    return endsBefore;
}

// The exponent's sign right after its letter, its digits, then a unit.
inline atominter::tokenizer::step atominter::tokenizer::exponent(int i, char c)
{
    if (isDigit(c)) {
        expDigits = true;
        return goesOn;
    }
    if ((c == '-' || c == '+') && (s[i - 2] == 'e' || s[i - 2] == 'E'))
        return goesOn;
    if (c == '_') {
        if (!expDigits) {
            fail(ieBadNumber, i, start, i - 1, "Missing digits of the exponent");
            return failed;
        }
        state = ttMeasure;
        return goesOn;
    }
    return endsBefore;
}

// The letter of the base after #.
inline atominter::tokenizer::step atominter::tokenizer::baseSign(int i, char c)
{
    if (c == 'b' || c == 'B')
        state = ttBinInteger;
    else if (c == 'o' || c == 'O')
        state = ttOctInteger;
    else if (c == 'h' || c == 'H')
        state = ttHexInteger;
    else {
        fail(ieBadNumber, i, start, i, "# takes b, o or h: #b101, #o17, #hFF");
        return failed;
    }
    return goesOn;
}

// "2_m*3_s": a * or / between a whole unit and a digit ends the measure when
// no longer text up to a later * or / (or the end) is one. One before what
// no unit starts with ("3_m*#h3", "3_m/(1,2)", "3_m*[1 2]") ends it too.
bool atominter::tokenizer::unitGoesOn(int i, char c) const
{
    bool more = isUnitChar(c);
    if ((c == '*' || c == '/') && (i >= len || !(isLetter(s[i]) || isDigit(s[i]) || s[i] == degreeSign)) &&
        readsAsMeasure(s + start - 1, i - start))
        return false;
    if ((c == '*' || c == '/') && i < len && isDigit(s[i]) && readsAsMeasure(s + start - 1, i - start)) {
        more = false;
        for (int end = i + 1; !more && end <= len + 1; ++end) {
            bool const last = end > len || !isUnitChar(s[end - 1]);
            if (last || s[end - 1] == '*' || s[end - 1] == '/')
                more = readsAsMeasure(s + start - 1, end - start);
            if (last)
                break;
        }
    }
    return more;
}

// Stores the token being read, which ends before position i; false on a
// malformed number.
bool atominter::tokenizer::store(int i)
{
    double number = 0;
    // The number tokens, ttInteger to ttMeasure, are checked and read.
    if (state >= ttInteger && state <= ttMeasure && !readNumber(i, number))
        return false;
    ainternode* node = new ainternode(s + start - 1, i - start, state, start);
    node->number = number;
    int const tag = classify(node);
    append(node);
    if (tag == ttSpace)
        in.blanks = true;
    else if (tag == ttSeparator)
        in.separators = true;
    nest(node, tag);
    state = 0;
    return true;
}

// Checks a number token that ends before position i and reads its value.
bool atominter::tokenizer::readNumber(int i, double& number)
{
    int const length = i - start;
    // A missing part is at fault where it would begin.
    if (state == ttExponent && !expDigits)
        return fail(ieBadNumber, i, start, i - 1, "Missing digits of the exponent");
    bool const based = state == ttBinInteger || state == ttOctInteger || state == ttHexInteger;
    if (based && length < 3)
        return fail(ieBadNumber, i, start, i - 1, "Missing digits after " + XString(s + start - 1, 2u));
    if (based && !basedFits(XString(s + start - 1, unsigned(length)).c_str()))
        return fail(ieBadNumber, start, start, i - 1, "Number out of range");
    if (state == ttMeasure) {
        XString const typed(s + start - 1, unsigned(length));
        int const unit = typed.Pos("_", 1) + 1;
        XString const words = unitRefusalOf(typed.SubString(unit, length).c_str());
        if (words.Length() > 0)
            return fail(ieBadNumber, start + unit - 1, start, i - 1, words);
    }
    // A number beyond the largest double would read as an infinity.
    if (state == ttDouble || state == ttExponent || state == ttInteger || state == ttMeasure) {
        number = decimalToDouble(s + start - 1, s + start - 1 + length);
        if (!std::isfinite(number))
            return fail(ieBadNumber, start, start, i - 1, "Number out of range");
    }
    return true;
}

// The tag of a new token: a symbol naming a function, a constant or a
// variable takes that tag; a function and an operator get their row.
inline int atominter::tokenizer::classify(ainternode* node) const
{
    char const* name = node->getText();
    if (state == ttOperator) {
        node->row = in.operatorRow(name);
        node->rowCase = true;
        return state;
    }
    if (state != ttSymbol)
        return state;
    int tag = ttSymbol;
    int const row = in.rowOf(name, in.caseSensitive);
    if (row >= 0) {
        tag = ttFunction;
        node->row = row;
        node->rowCase = in.caseSensitive;
    } else if (in.isconst(name)) {
        tag = ttConstant;
    } else if (in.isvar(name)) {
        tag = ttVariable;
    }
    node->settag(tag);
    return tag;
}

inline void atominter::tokenizer::append(pnode* node)
{
    if (last)
        tree.insert_node_after(node, last);
    else if (parent)
        parent->addchild(node);
    else
        tree.addnode(node, nullptr);
    last = node;
}

// An opening bracket takes the tokens up to its closer; a vector in square
// brackets is read as one value.
inline void atominter::tokenizer::nest(ainternode* node, int tag)
{
    if (tag == ttLParenth || tag == ttLBracket || tag == ttLCurly) {
        node->literal = tag == ttLBracket;
        parent = node;
        last = nullptr;
    } else if (tag == ttRParenth || tag == ttRBracket || tag == ttRCurly) {
        ainternode::of(parent)->end = start;
        last = parent;
        parent = parent->getparent();
    }
}

bool atominter::makeTokens(char const* text, int length)
{
    tokens->clear();
    blanks = separators = false;
    if (log)
        Add2Log("Starting tokens...", true);
    tokenizer t(*this, text, length);
    if (t.len > maxLine)
        return t.fail(ieTooLong, maxLine + 1, maxLine + 1, maxLine + 1, "Line too long");
    int i = 1;
    while (i <= t.len) {
        if (t.state == 0) {
            if (!t.begin(i))
                return false;
            ++i;
            continue;
        }
        switch (t.next(i, t.s[i - 1])) {
        case tokenizer::goesOn:
            ++i;
            break;
        case tokenizer::endsWith:
            ++i;
            if (!t.store(i))
                return false;
            break;
        case tokenizer::endsBefore:
            if (!t.store(i))
                return false;
            break;
        case tokenizer::failed:
            return false;
        }
    }
    if (t.state != 0 && !t.store(i))
        return false;
    if (log)
        Add2Log("Expression tree is OK!", true);
    return true;
}
