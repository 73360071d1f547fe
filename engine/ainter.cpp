// The interpreter object: names, trace, token nodes and fromString.
#include "engine/ainter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/ainter_node.h"
#include "engine/asciicase.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"

// A text value the stack gives is one the line can hold.
static_assert(atominter::maxLine == kMaxTextLength, "one bound for lines and texts");

namespace {

struct typename_ {
    int type;
    char const* name;
};

typename_ const typeNames[] = {
    {ttUnknown, "Unknown"},
    {ttInteger, "Integer"},
    {ttBinInteger, "Binary Integer"},
    {ttOctInteger, "Octal Integer"},
    {ttHexInteger, "Hexadecimal Integer"},
    {ttDouble, "Double"},
    {ttExponent, "Exponent"},
    {ttComplex, "Complex"},
    {ttMeasure, "Measure"},
    {ttString, "String"},
    {ttExpression, "Expression"},
    {ttSymbol, "Symbol"},
    {ttOperator, "Operator"},
    {ttSeparator, "Separator"},
    {ttFunction, "Function"},
    {ttVariable, "Variable"},
    {ttConstant, "Constant"},
    {ttLParenth, "Left Parenthesis"},
    {ttRParenth, "Right Parenthesis"},
    {ttLBracket, "Left Square Bracket"},
    {ttRBracket, "Right Square Bracket"},
    {ttLCurly, "Left Curly Bracket"},
    {ttRCurly, "Right Curly Bracket"},
    {ttSpace, "Blank character"},
};

// Under the address checker a node on the free list is poisoned, so that a
// use after its deletion is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define AINTER_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AINTER_POISON 1
#endif
#endif
#ifdef AINTER_POISON
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(block, size) ((void)(block), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(block, size) ((void)(block), (void)(size))
#endif

// Freed token nodes and the blocks of freed pair values, each block holding
// the address of the next in its first word (left unpoisoned). The lists
// outlive every interpreter (one may be a static that goes after the
// others), and the leak checker sees the blocks through them.
void* freeNodes = nullptr;
void* freePairs = nullptr;

void* takeBlock(void*& list, std::size_t size)
{
    void* const block = list;
    list = *static_cast<void**>(block);
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
}

void keepBlock(void*& list, void* block, std::size_t size)
{
    *static_cast<void**>(block) = list;
    list = block;
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(void*), size - sizeof(void*));
}

// Command texts of the catalogue that spell a function otherwise than its
// catalogue name; the commands are in capitals.
struct functionalias {
    char const* command;
    char const* name;
};

functionalias const functionAliases[] = {
    {"D2R", "Deg2Rad"},
    {"R2D", "Rad2Deg"},
    {"XROOT", "RootN"},
    {"FACT", "!"},
};

// A name for a command of the alias table: with case as it is, without case
// in capitals.
bool iscommand(char const* name, char const* command, bool sensitive)
{
    return sensitive ? std::strcmp(name, command) == 0 : equalsupper(name, command);
}

// An empty text, where it is not one already (no new buffer for each line).
void emptyText(XString& s)
{
    if (!s.c_str() || *s.c_str())
        s = "";
}

}  // namespace

// ---- token nodes

ainternode::ainternode(char const* text, int length, int tag, int position) : pos(position)
{
    setText(text, length);
    settag(tag);
    if (position != 0)
        pnode::setdata(4, &pos);
}

void* ainternode::operator new(std::size_t size)
{
    if (freeNodes && size == sizeof(ainternode))
        return takeBlock(freeNodes, size);
    return ::operator new(size);
}

void ainternode::operator delete(void* block, std::size_t size) noexcept
{
    if (block && size == sizeof(ainternode)) {
        keepBlock(freeNodes, block, size);
        return;
    }
    ::operator delete(block);
}

atom* ainternode::newPair(atom&& value)
{
    void* const block = freePairs ? takeBlock(freePairs, sizeof(atom)) : ::operator new(sizeof(atom));
    return new (block) atom(std::move(value));
}

// Apart from the node's destructor, which then keeps no register for it.
[[gnu::noinline]] void ainternode::freePair::operator()(atom* value) const noexcept
{
    value->~atom();
    keepBlock(freePairs, value, sizeof(atom));
}

// ---- the object

atominter::atominter() : tokens(std::make_unique<ptree>())
{
}

atominter::~atominter()
{
    if (log)
        std::fclose(log);
}

XString atominter::typeToString(int type)
{
    for (typename_ const& t : typeNames)
        if (t.type == type)
            return t.name;
    return "?";
}

bool atominter::isfunc(char const* name) const
{
    return stack && stack->isfunc(name, caseSensitive) >= 0;
}

bool atominter::isconst(char const* name) const
{
    return constants && constants->findAtom(name, caseSensitive) >= 0;
}

bool atominter::isvar(char const* name) const
{
    return variables && variables->findAtom(name, caseSensitive) >= 0;
}

XString atominter::nameFault(XString const& name) const
{
    auto letter = [](char c) { return asciiupper(c) >= 'A' && asciiupper(c) <= 'Z'; };
    int const length = name.Length();
    if (length == 0)
        return "No variable name";
    bool form = letter(name[1]);
    for (int i = 2; form && i <= length; ++i)
        form = letter(name[i]) || (name[i] >= '0' && name[i] <= '9');
    if (!form)
        return "A variable name is a letter, then letters or digits: " + name;
    if (rowOf(name.c_str(), caseSensitive) >= 0)
        return name + " is the name of a function";
    if (isconst(name.c_str()))
        return constantNameFault(name);
    return XString();
}

XString atominter::constantNameFault(XString const& name) { return name + " is the name of a constant"; }

void atominter::Add2Log(XString text, bool)
{
    if (log)
        std::fprintf(log, "%s\n", text.chars());
}

// ---- positions and nodes

int atominter::positionOf(pnode const* node)
{
    pnode* n = const_cast<pnode*>(node);
    if (!n || n->getdatasize() != 4 || !n->getdata())
        return 0;
    return *static_cast<int*>(n->getdata());
}

int atominter::rowOf(char const* name, bool sensitive) const
{
    if (!stack || !name)
        return -1;
    int row = stack->isfunc(name, sensitive);
    for (functionalias const& alias : functionAliases)
        if (row < 0 && iscommand(name, alias.command, sensitive))
            row = stack->isfunc(alias.name, true);
    return row;
}

int atominter::operatorRow(char const* name) const
{
    if (!stack || !name || name[0] == '\0' || name[1] != '\0')
        return rowOf(name, true);
    // The row plus 2 of each one-character operator once looked up, 0 before.
    static int known[256];
    int& row = known[static_cast<unsigned char>(name[0])];
    if (row == 0)
        row = rowOf(name, true) + 2;
    return row - 2;
}

int atominter::rowOf(char const* name, int& known) const
{
    if (known < 0 && stack)
        known = stack->isfunc(name, true);
    return known;
}

XString atominter::sourcePart(int start, int count) const
{
    int const length = static_cast<int>(source.size());
    if (start < 1 || start > length || count < 0)
        return XString();
    return XString(source.c_str() + start - 1, static_cast<unsigned>(std::min(count, length - start + 1)));
}

pnode* atominter::makeCall(char const* name, int tag, int& known)
{
    int const length = static_cast<int>(std::char_traits<char>::length(name));
    ainternode* node = new ainternode(name, length, tag, 0);
    node->rowCase = tag == ttFunction ? caseSensitive : true;
    node->row = rowOf(name, known);
    return node;
}

void atominter::deleteNode(pnode* node)
{
    if (pnode* parent = node->getparent())
        parent->delchild(node);
    else
        tokens->delnode(node);
}

pnode* atominter::firstOf(pnode* parent) const
{
    return parent ? parent->getfirstch() : tokens->getfirst();
}

// ---- errors

void atominter::setError(int code, int pos, XString const& token, XString const& words)
{
    errorCode = code;
    errorPos = pos;
    lastToken = token;
    errorWords = words;
}

void atominter::setError(int code, int pos, char const* token, int length, XString const& words)
{
    setError(code, pos, XString(token, static_cast<unsigned>(length)), words);
}

void atominter::buildErrorText()
{
    XString rest;
    if (errorPos >= 1 && errorPos <= static_cast<int>(source.size()))
        rest = source.c_str() + errorPos - 1;
    errorText = errorWords + "\nAt pos." + IntToStr(errorPos) + " in: ..." + rest;
}

// ---- parsing

bool atominter::fromString(char const* text)
{
    source.assign(text ? text : "");
    emptyText(lastToken);
    errorPos = 0;
    errorCode = 0;
    emptyText(errorWords);
    bool ok = makeTokens(source.c_str(), static_cast<int>(source.size()));
    if (ok)
        ok = beforeParse(nullptr);
    if (ok) {
        if (log)
            Add2Log("Removing blanks...", true);
        ok = (!blanks || removeBlanks(nullptr)) && parseFunctions(nullptr);
    }
    if (ok)
        ok = parseMissedOperators(nullptr);
    if (ok)
        ok = parseOperators(nullptr);
    if (ok && separators)
        ok = parseComplex(nullptr);
    if (errorCode != 0) {
        buildErrorText();
        if (log)
            Add2Log(errorText, true);
    }
    return ok;
}
