// The interpreter object: names, trace, position blocks and fromString.
#include "engine/ainter.h"

#include <vector>

#include "engine/atomlist.h"
#include "engine/atomstack.h"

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

}  // namespace

atominter::atominter() : tokens(new ptree)
{
}

atominter::~atominter()
{
    clearTreeData(tokens->getfirst());
    delete tokens;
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

void atominter::Add2Log(XString text, bool)
{
    if (log)
        std::fprintf(log, "%s\n", text.c_str() ? text.c_str() : "");
}

// ---- position blocks

int atominter::positionOf(pnode const* node)
{
    pnode* n = const_cast<pnode*>(node);
    if (!n || n->getdatasize() != 4 || !n->getdata())
        return 0;
    return *static_cast<int*>(n->getdata());
}

void atominter::setPosition(pnode* node, int pos)
{
    node->setdata(4, new int(pos));
}

void atominter::clearTreeData(pnode* first)
{
    std::vector<pnode*> todo;
    for (pnode* n = first; n; n = n->getnext())
        todo.push_back(n);
    while (!todo.empty()) {
        pnode* n = todo.back();
        todo.pop_back();
        if (n->getdatasize() == 4) {
            delete static_cast<int*>(n->getdata());
            n->cleardata();
        }
        for (pnode* c = n->getfirstch(); c; c = c->getnext())
            todo.push_back(c);
    }
}

void atominter::deleteNode(pnode* node)
{
    if (node->getdatasize() == 4) {
        delete static_cast<int*>(node->getdata());
        node->cleardata();
    }
    clearTreeData(node->getfirstch());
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

void atominter::setError(int code, int pos, XString const& token)
{
    errorCode = code;
    errorPos = pos;
    lastToken = token;
}

void atominter::buildErrorText()
{
    XString rest;
    if (errorPos >= 1 && errorPos <= source.Length())
        rest = source.SubString(errorPos, source.Length());
    errorText = "Error code " + IntToStr(errorCode) + " at pos." + IntToStr(errorPos) + " in: ..." + rest;
}

// ---- parsing

bool atominter::fromString(XString text)
{
    source = text;
    lastToken = "";
    errorPos = 0;
    errorCode = 0;
    bool ok = makeTokens(text);
    if (ok)
        ok = beforeParse(nullptr);
    if (ok) {
        Add2Log("Removing blanks...", true);
        ok = removeBlanks(nullptr) && parseFunctions(nullptr);
    }
    if (ok)
        ok = parseMissedOperators(nullptr);
    if (ok)
        ok = parseOperators(nullptr);
    if (ok)
        ok = parseComplex(nullptr);
    if (errorCode != 0) {
        buildErrorText();
        Add2Log(errorText, true);
    }
    return ok;
}
