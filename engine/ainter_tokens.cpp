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

// Reading state of one tokenizing run.
struct tokenizer {
    tokenizer(ptree& t, std::string& o) : tree(t), opens(o) {}
    ptree& tree;
    pnode* parent = nullptr;  // list the tokens go into (none: the top level)
    pnode* last = nullptr;    // last node of that list
    std::string& opens;       // open brackets, innermost last

    void append(pnode* node)
    {
        if (last)
            tree.insert_node_after(node, last);
        else if (parent)
            parent->addchild(node);
        else
            tree.addnode(node, nullptr);
        last = node;
    }
};

}  // namespace

bool atominter::makeTokens(XString const& text)
{
    tokens->clear();
    blanks = separators = false;
    if (log)
        Add2Log("Starting tokens...", true);

    char const* s = text.chars();
    int const len = text.Length();
    opens.clear();
    tokenizer t(*tokens, opens);
    int state = 0;
    int start = 0;           // the token being read is s[start - 1] up to s[i - 2]
    bool expDigits = false;  // a digit follows the exponent letter

    // The error shows the characters from position from to position to.
    auto fail = [&](int code, int pos, int from, int to, XString const& words) {
        setError(code, pos, s + from - 1, to - from + 1, words);
        if (log)
            Add2Log("Error constructing expression tree!", true);
        return false;
    };
    if (len > maxLine)
        return fail(ieTooLong, maxLine + 1, maxLine + 1, maxLine + 1, "Line too long");
    // Stores the token being read, which ends before position i; false on a
    // malformed number.
    auto store = [&](int i) {
        int const length = i - start;
        double number = 0;
        // The number tokens, ttInteger to ttMeasure, are checked and read.
        if (state >= ttInteger && state <= ttMeasure) {
            if (state == ttExponent && !expDigits)
                return fail(ieBadNumber, start, start, i - 1, "Missing digits of the exponent");
            bool const based = state == ttBinInteger || state == ttOctInteger || state == ttHexInteger;
            if (based && length < 3)
                return fail(ieBadNumber, start, start, i - 1, "Missing digits after " + XString(s + start - 1, 2u));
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
        }
        ainternode* node = new ainternode(s + start - 1, length, state, start);
        node->number = number;
        int tag = state;
        char const* name = node->getText();
        if (tag == ttSymbol) {
            int const row = rowOf(name, caseSensitive);
            if (row >= 0) {
                tag = ttFunction;
                node->row = row;
                node->rowCase = caseSensitive;
            } else if (isconst(name)) {
                tag = ttConstant;
            } else if (isvar(name)) {
                tag = ttVariable;
            }
            node->settag(tag);
        } else if (tag == ttOperator) {
            node->row = operatorRow(name);
            node->rowCase = true;
        }
        t.append(node);
        if (tag == ttSpace)
            blanks = true;
        else if (tag == ttSeparator)
            separators = true;
        if (tag == ttLParenth || tag == ttLBracket || tag == ttLCurly) {
            // A vector in square brackets is read as one value.
            node->literal = tag == ttLBracket;
            t.parent = node;
            t.last = nullptr;
        } else if (tag == ttRParenth || tag == ttRBracket || tag == ttRCurly) {
            ainternode::of(t.parent)->end = start;
            t.last = t.parent;
            t.parent = t.parent->getparent();
        }
        state = 0;
        return true;
    };

    int i = 1;
    while (i <= len) {
        char const c = s[i - 1];
        if (state == 0) {
            int next = startState(c);
            if (next < 0 && nonAscii)
                next = ttSymbol;
            if (next < 0)
                return fail(ieBadCharacter, i, i, i, "Unknown character " + XString(s + i - 1, 1u));
            if (next == ttLParenth || next == ttLBracket || next == ttLCurly) {
                if (static_cast<int>(t.opens.size()) >= maxBrackets)
                    return fail(ieTooDeep, i, i, i, "Brackets nested too deeply");
                t.opens.push_back(c);
            } else if (next == ttRParenth || next == ttRBracket || next == ttRCurly) {
                if (t.opens.empty() || t.opens.back() != openerOf(next))
                    return fail(closerError(next), i, i, i, "Unmatched " + XString(s + i - 1, 1u));
                t.opens.pop_back();
            }
            state = next;
            start = i;
            ++i;
            continue;
        }

        bool more = false;  // c continues the token (or changes its state)
        switch (state) {
        case ttInteger:
        case ttDouble:
            if (isDigit(c)) {
                more = true;
            } else if (c == '.') {
                if (state == ttDouble)
                    return fail(ieBadNumber, i, start, i, "Second point in a number");
                state = ttDouble;
                more = true;
            } else if (c == 'e' || c == 'E') {
                state = ttExponent;
                expDigits = false;
                more = true;
            } else if (c == '_') {
                state = ttMeasure;
                more = true;
            }
            break;
        case ttExponent:
            if (isDigit(c)) {
                expDigits = true;
                more = true;
            } else if ((c == '-' || c == '+') && (s[i - 2] == 'e' || s[i - 2] == 'E')) {
                more = true;
            } else if (c == '_') {
                if (!expDigits)
                    return fail(ieBadNumber, start, start, i - 1, "Missing digits of the exponent");
                state = ttMeasure;
                more = true;
            }
            break;
        case ttBaseSign:
            if (c == 'b' || c == 'B')
                state = ttBinInteger;
            else if (c == 'o' || c == 'O')
                state = ttOctInteger;
            else if (c == 'h' || c == 'H')
                state = ttHexInteger;
            else
                return fail(ieBadNumber, i, start, i, "# takes b, o or h: #b101, #o17, #hFF");
            more = true;
            break;
        case ttBinInteger:
        case ttOctInteger:
        case ttHexInteger:
            more = isBaseDigit(state, c);
            break;
        case ttMeasure:
            more = isUnitChar(c);
            // "2_m*3_s": a * or / between a whole unit and a digit ends the
            // measure when no longer text up to a later * or / (or the end)
            // is one.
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
            break;
        case ttString:
        case ttExpression:
            ++i;
            if (c == (state == ttString ? '"' : '\'') && !store(i))
                return false;
            continue;
        case ttSymbol:
            more = isLetter(c) || isDigit(c) || c == '$' || (nonAscii && startState(c) < 0);
            break;
        case ttOperator:
            if (i - start == 1 && extendsOperator(s[start - 1], c)) {
                ++i;
                if (!store(i))
                    return false;
                continue;
            }
            break;
        default:  // one-character tokens
            break;
        }
        if (more) {
            ++i;
            continue;
        }
        // The token ends here; the character is read again between tokens.
        if (!store(i))
            return false;
    }
    if (state != 0 && !store(i))
        return false;
    if (log)
        Add2Log("Expression tree is OK!", true);
    return true;
}
