// atominter: the algebraic interpreter. A text is broken into tokens held in
// a tree, the tree is reshaped into an expression tree, and the expression
// tree is evaluated on the shared evaluation stack through its catalogue.
//
//   ainter.cpp         the object, names, trace, token nodes, fromString
//   ainter_node.h      the token node (position, catalogue row, free list)
//   ainter_tokens.cpp  the tokenizer
//   ainter_parse.cpp   the tree passes
//   ainter_eval.cpp    evaluation
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/astring.h"
#include "core/ptree.h"
#include "engine/atom.h"

class atomstack;
class atomlist;
typedef std::vector<std::unique_ptr<atom>> atomstack_block;  // atomstack::block

// Token types: the tags of the token tree's nodes.
constexpr int ttUnknown = 0;
constexpr int ttInteger = 1;
constexpr int ttBinInteger = 2;
constexpr int ttOctInteger = 3;
constexpr int ttHexInteger = 4;
constexpr int ttDouble = 5;
constexpr int ttExponent = 6;
constexpr int ttComplex = 7;
constexpr int ttMeasure = 8;
constexpr int ttString = 10;
constexpr int ttExpression = 11;
constexpr int ttSymbol = 12;
constexpr int ttOperator = 13;
constexpr int ttSeparator = 14;
constexpr int ttFunction = 15;
constexpr int ttVariable = 16;
constexpr int ttConstant = 17;
constexpr int ttLParenth = 20;
constexpr int ttRParenth = 21;
constexpr int ttLBracket = 30;
constexpr int ttRBracket = 31;
constexpr int ttLCurly = 40;
constexpr int ttRCurly = 41;
constexpr int ttLVert = 50;
constexpr int ttRVert = 51;
constexpr int ttBaseSign = 97;
constexpr int ttSpace = 98;
constexpr int ttOther = 99;

// Error codes: 1..5 from the tokenizer, 6..9 from evaluation, 10 for an
// expression nested too deeply (brackets, operator chains or expression
// values evaluating expression values), 11 for a line longer than maxLine,
// 12 for a value that does not fit on the stack.
constexpr int ieBadNumber = 1;
constexpr int ieParenthesis = 2;
constexpr int ieBracket = 3;
constexpr int ieCurly = 4;
constexpr int ieBadCharacter = 5;
constexpr int ieNotEvaluable = 6;
constexpr int ieFunction = 7;
constexpr int ieOperator = 8;  // also a constant that is not found
constexpr int ieVariable = 9;
constexpr int ieTooDeep = 10;
constexpr int ieTooLong = 11;
constexpr int ieStackFull = 12;

class atominter {
public:
    // Deepest bracket nesting the tokenizer takes.
    static constexpr int maxBrackets = 100;
    // Longest line the tokenizer takes, in characters; a longer one is
    // refused before any token is made.
    static constexpr int maxLine = 65536;
    // Deepest expression tree the passes build.
    static constexpr int maxDepth = 250;
    // Deepest nesting of evaluations (an expression value run while another
    // expression is being evaluated).
    static constexpr int maxNesting = 16;

    atominter();
    ~atominter();
    atominter(atominter const&) = delete;
    atominter& operator=(atominter const&) = delete;

    void assignStack(atomstack* s) { stack = s; }
    void assignConstants(atomlist* list) { constants = list; }
    void assignVariables(atomlist* list) { variables = list; }
    void setCaseSensitive(bool on) { caseSensitive = on; }
    void setNonAscii(bool on) { nonAscii = on; }

    // Tokenize and parse; false with errorCode, errorPos, lastToken and
    // errorText set on an error. The line is copied into storage kept from
    // line to line (null reads as an empty line).
    bool fromString(char const* text);
    bool fromString(XString const& text) { return fromString(text.chars()); }
    // Evaluates the parsed tree on its own: the values already on the stack
    // are out of its reach. On success result holds the one value the
    // expression gives, left on top of the stack unless pop is true; on
    // failure the stack is as it was.
    bool calcExp(bool pop);
    atom Result() const { return result; }

    // The name of a token type ("?" for none), to read a token tree by; the program does not call it.
    static XString typeToString(int type);
    bool isfunc(char const* name) const;
    bool isconst(char const* name) const;
    bool isvar(char const* name) const;
    // Why a variable of this name would not read back as itself, in words
    // (no name; not a letter, then letters or digits; a function's or a
    // constant's name); empty when it would.
    XString nameFault(XString const& name) const;
    // The words of that fault for a constant's name, for every screen that
    // refuses one.
    static XString constantNameFault(XString const& name);
    bool makeTokens(XString const& text) { return makeTokens(text.chars(), text.Length()); }
    bool makeTokens(char const* text, int length);
    void Add2Log(XString text, bool flag);

    // The passes, each on the children of a node (the top level for none).
    bool beforeParse(pnode* parent);
    bool removeBlanks(pnode* parent);
    bool parseFunctions(pnode* parent);
    bool parseMissedOperators(pnode* parent);
    bool parseOperators(pnode* parent);
    bool parseComplex(pnode* parent);
    // The passes marking the symbols that name known constants and variables; the program calls neither.
    bool parseConstants(pnode* parent);
    bool parseVariables(pnode* parent);

    // Evaluates the children of parent in order (the top level for none).
    bool evalNode(pnode* parent);

    // The token tree (for inspection); valid until the next fromString.
    ptree const* getTokens() const { return tokens.get(); }
    std::string const& getSource() const { return source; }
    atomstack* getStack() const { return stack; }

    // The outcome of the last error; read by the algebraic screen. The text
    // is what went wrong in words, then a line with the position of the
    // character at fault and the text from there (the code is for callers).
    int errorCode = 0;
    int errorPos = 0;
    XString lastToken;
    XString errorText;
    XString errorWords;

    // The 1-based start position a token node carries, 0 for none.
    static int positionOf(pnode const* node);

private:
    void setError(int code, int pos, XString const& token, XString const& words);
    void setError(int code, int pos, char const* token, int length, XString const& words);
    void buildErrorText();
    // Deletes a node with its subtree.
    void deleteNode(pnode* node);
    pnode* firstOf(pnode* parent) const;
    // Catalogue row of a name by the stack's rules, -1 for none or no stack.
    int rowOf(char const* name, bool sensitive) const;
    // The same with case, for the text of an operator token.
    int operatorRow(char const* name) const;
    // A new operator or function node without a position, with the row of
    // its name (whose capitals are the name itself), kept in known once
    // looked up.
    pnode* makeCall(char const* name, int tag, int& known);
    int rowOf(char const* name, int& known) const;
    // The text of the line from a 1-based position, as XString::SubString.
    XString sourcePart(int start, int count) const;

    // The tokenizer's reading state and steps (ainter_tokens.cpp).
    struct tokenizer;

    // Parse helpers.
    int operatorsOfList(pnode* parent);
    // The steps of the operator pass (ainter_parse.cpp).
    struct operatorsFound;
    operatorsFound scanList(pnode* parent);
    bool hang(pnode* op, pnode* first, pnode* second);
    bool tooDeep(pnode* op, pnode* operand);
    bool takePostfix();
    bool takeSigns();
    bool takeLevel(int level);
    void endChain();
    void retagSymbols(pnode* parent, atomlist const* list, int tag);

    // Evaluation helpers.
    bool walk(pnode* first);
    bool guardedWalk(pnode* first);
    bool apply(pnode* node, int base);
    bool applyCall(pnode* node, int base);
    bool callFailed(pnode* node, XString const& words);
    bool oneValue(pnode* first, int given, pnode* group);
    // ok, or false with the error of a full stack at node.
    bool pushed(pnode* node, bool ok) { return ok || stackFull(node); }
    bool stackFull(pnode* node);
    bool readLiteral(pnode* node);
    // The refusal of the percent word whose % stands at pos of the source
    // (%, %CH or %T in any letter case), saying what to write instead; with
    // lettersOnly, empty for a % alone.
    XString percentRefusal(int pos, bool lettersOnly) const;

    struct frame {
        pnode* node;
        int base;  // stack depth before the node's children ran
    };

    std::FILE* log = nullptr;
    atomlist* constants = nullptr;
    atomlist* variables = nullptr;
    std::unique_ptr<ptree> tokens;  // the tree read and walked: the line's, or a nested evaluation's while it runs
    std::string source;  // the line, its storage kept from line to line
    atomstack* stack = nullptr;
    atom result;
    bool caseSensitive = false;
    bool nonAscii = false;

    // The last line's tokens hold blanks, separators: the passes that work
    // on them have nothing to do without.
    bool blanks = false;
    bool separators = false;

    int nesting = 0;  // evaluations under way

    // Working storage kept from line to line.
    std::string opens;                               // tokenizer: open brackets
    std::vector<pnode*> listA, listB, listC;         // operator pass
    std::vector<frame> frames;                       // walks under way
    std::vector<std::unique_ptr<ptree>> spareTrees;  // trees of nested evaluations
    std::vector<atomstack_block> asides;             // values out of reach, by nesting
};
