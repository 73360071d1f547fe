// The state document: settings, variables and the screens' elements, written
// and read with defaults for whatever is missing or does not read.
#include "engine/calcstate.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/platform.h"
#include "core/utf16.h"
#include "engine/atomlist.h"

char const* const stateFileName = "kqcalc.xml";
char const* const stateRootName = "KQCalc";
char const* const damagedSuffix = ".damaged";

namespace {

char const* const typedLineElement = "InputLine";
char const* const cursorAttr = "cursor";
char const* const trueText = "True";
char const* const falseText = "False";
char const* const modeNames[] = {noModeName, rpnModeName, algModeName};
int const angleMeasures[] = {amRad, amDeg};
int const displayFormats[] = {formatDefault, aifExp, aifFixed};

// Bytes at the end of a file that must hold the root's end tag.
constexpr long tailBytes = 64;

void damage(TCalcStateData& data, char const* what)
{
    data.status = ssDamaged;
    if (data.problem.Pos(what, 1) > 0)
        return;
    if (data.problem.Length() > 0)
        data.problem += ", ";
    data.problem += what;
}

// The integer text of a child element into value; a missing child keeps it.
void readInt(TCalcStateData& data, xmlnode* parent, char const* name, int& value)
{
    xmlnode* e = parent->getNodeByName(name);
    if (!e)
        return;
    XString const t = e->getValue();
    long long const n = t.Length() > 0 && t.IsInteger() ? std::strtoll(t.c_str(), nullptr, 10) : LLONG_MIN;
    if (n < INT_MIN || n > INT_MAX)
        return damage(data, name);
    value = static_cast<int>(n);
}

void readBool(TCalcStateData& data, xmlnode* parent, char const* name, bool& value)
{
    xmlnode* e = parent->getNodeByName(name);
    if (!e)
        return;
    if (!readTrueFalse(e->getValue(), value))
        return damage(data, name);
}

template <typename T, std::size_t n>
bool oneOf(T const (&list)[n], T value)
{
    for (T const& v : list)
        if (v == value)
            return true;
    return false;
}

bool oneOfTexts(char const* const (&list)[3], XString const& value)
{
    for (char const* v : list)
        if (value == v)
            return true;
    return false;
}

// A code that must be one of a list: anything else keeps the default.
template <std::size_t n>
void readCode(TCalcStateData& data, xmlnode* root, char const* name, int const (&allowed)[n], int& value)
{
    int v = value;
    readInt(data, root, name, v);
    if (!oneOf(allowed, v))
        return damage(data, name);
    value = v;
}

void readSettings(TCalcStateData& data, xmlnode* root)
{
    TCalcSettings& s = data.settings;
    if (xmlnode* position = root->getNodeByName("Position")) {
        data.hasPosition = true;
        readInt(data, position, "Left", s.left);
        readInt(data, position, "Top", s.top);
        readBool(data, position, "StayOnTop", s.stayOnTop);
    }
    if (xmlnode* mode = root->getNodeByName("Mode")) {
        XString const m = mode->getValue().UpperCase();
        if (oneOfTexts(modeNames, m))
            s.mode = m;
        else
            damage(data, "Mode");
    }
    readInt(data, root, "Precision", s.precision);
    s.precision = s.precision < minPrecision ? minPrecision : s.precision > maxPrecision ? maxPrecision : s.precision;
    readCode(data, root, "AngleMeasure", angleMeasures, s.angleMeasure);
    readCode(data, root, "DisplayFormat", displayFormats, s.displayFormat);
}

void readVariables(TCalcStateData& data, xmlnode* root)
{
    xmlnode* list = root->getNodeByName("Variables");
    if (!list)
        return;
    for (xmlnode* e = list->getFirstCh(); e; e = e->getNext()) {
        atom value;
        if (readStateValue(e, value))
            data.variables.push_back(value);
        else
            damage(data, "Variables");
    }
}

// The typed line; a cursor missing or outside the text puts it at the end.
void readTypedLine(TCalcStateData& data, xmlnode* root)
{
    xmlnode* line = root->getNodeByName(typedLineElement);
    if (!line)
        return;
    data.typedLine = line->getValue();
    XString const c = line->getAttrValue(cursorAttr);
    int const n = data.typedLine.Length();
    int const cursor = c.Length() > 0 && c.Length() < 10 && c.IsInteger() ? c.ToInt() : n;
    data.typedCursor = cursor < 0 || cursor > n ? n : cursor;
}

// Everything after the load: root, settings, variables, the typed line.
void readDocument(TCalcStateData& data)
{
    xmlnode* root = data.doc->getRoot();
    if (!root || root->getName() != stateRootName) {
        data.status = ssDamaged;
        data.problem = "not a state file";
        return;
    }
    data.partRead = true;
    readSettings(data, root);
    readVariables(data, root);
    readTypedLine(data, root);
}

// True when the text, less trailing line ends and blanks, ends in the root's end tag.
bool endsWithRoot(char const* text, std::size_t n)
{
    while (n > 0 && std::strchr(" \r\n\t", text[n - 1]) && text[n - 1])
        --n;
    std::string const tag = std::string("</") + stateRootName + ">";
    return n >= tag.size() && std::memcmp(text + n - tag.size(), tag.data(), tag.size()) == 0;
}

// The end of the file as its text: a file saved as UTF-16 read in the code page.
bool fileEndsWithRoot(char const* path)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    char mark[2] = {0, 0};
    bool const unicode = utf16::hasMark(mark, std::fread(mark, 1, sizeof mark, f));
    // Whole characters of two bytes after the mark.
    char buf[2 * tailBytes];
    if (std::fseek(f, -static_cast<long>(sizeof buf), SEEK_END) != 0)
        std::fseek(f, unicode ? 2 : 0, SEEK_SET);
    std::size_t const n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    std::string tail = unicode ? std::string(mark, 2) : std::string();
    tail.append(buf, n);
    int line = 0;
    unsigned code = 0;
    if (unicode && utf16::toCodePage(tail, line, code) != utf16::u16Read)
        return false;
    return endsWithRoot(tail.data(), tail.size());
}

// What kept the file from loading, in words.
XString loadProblem(xmltree const& doc)
{
    switch (doc.lastError()) {
    case 6: {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", doc.errorChar());
        return "the file is saved as Unicode and line " + IntToStr(doc.errorLine()) + " holds the character " +
               code + ", which the code page of the calculator (windows-1250) lacks";
    }
    case 7: return "the file is saved as Unicode and holds a broken character";
    default: return "file not readable";
    }
}

void begin(TCalcStateData& data)
{
    data.status = ssRead;
    data.problem = XString();
    data.partRead = false;
    data.hasPosition = false;
    data.variables.clear();
    data.typedLine = XString();
    data.typedCursor = 0;
    data.doc.reset(new xmltree());
}

}  // namespace

std::unique_ptr<xmltree> buildCalcState(TCalcSettings const& s, atomlist const* variables)
{
    std::unique_ptr<xmltree> doc(new xmltree(stateRootName));
    xmlnode* position = doc->addNode("Position", "", nullptr);
    doc->addNode("Left", IntToStr(s.left), position);
    doc->addNode("Top", IntToStr(s.top), position);
    doc->addNode("StayOnTop", s.stayOnTop ? trueText : falseText, position);
    doc->addNode("Mode", s.mode, nullptr);
    doc->addNode("Precision", IntToStr(s.precision), nullptr);
    doc->addNode("AngleMeasure", IntToStr(s.angleMeasure), nullptr);
    doc->addNode("DisplayFormat", IntToStr(s.displayFormat), nullptr);
    xmlnode* list = doc->addNode("Variables", "", nullptr);
    for (int i = 0; variables && i < variables->count(); ++i)
        addStateValue(*doc, list, "Variable", *variables->getAtom(i), saNameFirst);
    return doc;
}

void addTypedLine(xmltree& doc, XString text, int cursor)
{
    int const n = text.Length();
    int lead = 0, end = n;
    while (lead < n && text[lead + 1] == ' ')
        ++lead;
    while (end > lead && text[end] == ' ')
        --end;
    if (end == lead)
        return;
    cursor = std::min(std::max(cursor - lead, 0), end - lead);
    xmlnode* e = doc.addNode(typedLineElement, text.SubString(lead + 1, end - lead), nullptr);
    e->setAttrValue(cursorAttr, IntToStr(cursor), true);
}

xmlnode* addScreenElement(xmltree& doc, char const* name)
{
    return doc.addNode(name, "", nullptr);
}

xmlnode* screenElement(TCalcStateData const& data, char const* name)
{
    xmlnode* root = data.partRead && data.doc ? data.doc->getRoot() : nullptr;
    return root ? root->getNodeByName(name) : nullptr;
}

xmltree* stateDocumentOf(xmlnode* element)
{
    return element ? dynamic_cast<xmltree*>(element->getowner()) : nullptr;
}

void readCalcState(XString path, TCalcStateData& data)
{
    begin(data);
    if (!platform::fileExists(path.c_str())) {
        data.status = ssMissing;
        return;
    }
    if (platform::fileSize(path.c_str()) > maxStateFileSize) {
        data.status = ssDamaged;
        data.problem = "file too large";
        return;
    }
    data.doc->loadFromFile(path);
    if (data.doc->lastError() != 0) {
        data.status = ssDamaged;
        data.problem = loadProblem(*data.doc);
        return;
    }
    bool const whole = fileEndsWithRoot(path.c_str());
    readDocument(data);
    if (!whole && data.status == ssRead)
        damage(data, "file cut short");
}


void applyStateVariables(std::vector<atom> const& variables, atomlist& list)
{
    for (atom const& v : variables) {
        char const* name = v.name() ? v.name() : "";
        if (XString(name).UpperCase() == "X") {
            int const x = list.findAtom("X", false);
            if (x >= 0) {
                atom* copy = new atom(v);
                if (!list.replaceatom(x, copy, "X", nullptr))
                    delete copy;
            }
            continue;
        }
        list.addatom(v, nullptr);
    }
}
