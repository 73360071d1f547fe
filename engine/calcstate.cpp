// The state document: settings, variables and the screens' elements, written
// and read with defaults for whatever is missing or does not read.
#include "engine/calcstate.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/atomlist.h"

char const* const stateFileName = "kqcalc.xml";
char const* const stateRootName = "KQCalc";
char const* const damagedSuffix = ".damaged";
char const* const stateVariablesName = "Variables";

namespace {

char const* const typedLineElement = "InputLine";
char const* const cursorAttr = "cursor";
char const* const trueText = "True";
char const* const falseText = "False";
char const* const modeNames[] = {noModeName, rpnModeName, algModeName};
int const angleMeasures[] = {amRad, amDeg};
int const displayFormats[] = {formatDefault, aifExp, aifFixed};

// The root's children besides the screens', each at most once.
std::vector<char const*> const settingElements = {"Position", "Mode",      "Precision",    "AngleMeasure",
                                                  "DisplayFormat", stateVariablesName, typedLineElement};

XString quoted(XString const& text)
{
    return "\"" + shownStateText(text) + "\"";
}

// The integer text of a child element into value; a missing child keeps it.
void readInt(xmlnode* parent, char const* name, int& value)
{
    xmlnode* e = parent->getNodeByName(name);
    if (!e)
        return;
    XString const t = e->getValue();
    // LLONG_MIN marks a text that is no integer. It lies outside the int range, as do the limits
    // strtoll returns for numbers too long for it, so the one range test below refuses all of
    // these and value stays as it was.
    long long const n = t.Length() > 0 && t.IsInteger() ? std::strtoll(t.c_str(), nullptr, 10) : LLONG_MIN;
    if (n < INT_MIN || n > INT_MAX)
        return noteStateFault(e, "<" + XString(name) + "> is no whole number: " + quoted(t));
    value = static_cast<int>(n);
}

void readBool(xmlnode* parent, char const* name, bool& value)
{
    xmlnode* e = parent->getNodeByName(name);
    if (e && !readTrueFalse(e->getValue(), value))
        noteStateFault(e, "<" + XString(name) + "> is neither True nor False: " + quoted(e->getValue()));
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
void readCode(xmlnode* root, char const* name, int const (&allowed)[n], int& value)
{
    // Starting from the present value lets a missing or unreadable element pass the list test
    // unchanged, as long as that value is an allowed code. An AngleMeasure of 3 is noted as a
    // fault and the former measure stays.
    int v = value;
    readInt(root, name, v);
    if (oneOf(allowed, v))
        value = v;
    else
        noteStateFault(root->getNodeByName(name), "<" + XString(name) + "> is not one of its codes: " + IntToStr(v));
}

void readSettings(TCalcStateData& data, xmlnode* root)
{
    TCalcSettings& s = data.settings;
    if (xmlnode* position = root->getNodeByName("Position")) {
        data.hasPosition = true;
        checkStateChildren(position, {"Left", "Top", "StayOnTop"});
        readInt(position, "Left", s.left);
        readInt(position, "Top", s.top);
        readBool(position, "StayOnTop", s.stayOnTop);
    }
    if (xmlnode* mode = root->getNodeByName("Mode")) {
        // The comparison is made in upper case, so "rpn" is read and kept as "RPN"; the fault
        // message shows the text as the file had it.
        XString const m = mode->getValue().UpperCase();
        if (oneOfTexts(modeNames, m))
            s.mode = m;
        else
            noteStateFault(mode, "<Mode> is no mode: " + quoted(mode->getValue()));
    }
    readInt(root, "Precision", s.precision);
    // A precision out of range is clamped without a fault: 25 becomes 20 and -1 becomes 0.
    s.precision = s.precision < minPrecision ? minPrecision : s.precision > maxPrecision ? maxPrecision : s.precision;
    readCode(root, "AngleMeasure", angleMeasures, s.angleMeasure);
    readCode(root, "DisplayFormat", displayFormats, s.displayFormat);
}

// The name a variable is found by: X in either case is the one entry "X".
std::string variableKey(atom const& value)
{
    std::string const name = value.name() ? value.name() : "";
    return name == "x" ? "X" : name;
}

// Each variable that reads; one that does not is left out, and so is a
// second one of a name (the writer writes each name once).
void readVariables(TCalcStateData& data, xmlnode* root)
{
    xmlnode* list = root->getNodeByName(stateVariablesName);
    if (!list)
        return;
    std::unordered_set<std::string> names;
    for (xmlnode* e = list->getFirstCh(); e; e = e->getNext()) {
        atom value;
        bool const read = readStateValue(e, value);
        std::string const key = variableKey(value);
        // The order of the tests matters: a name is entered only for a variable that was read, so
        // a damaged entry doesn't shut out a good one of the same name further down. Values
        // without a name never count as repeated.
        bool const again = read && !key.empty() && !names.insert(key).second;
        if (again)
            noteStateFault(e, "a second variable named " + shownStateText(key.c_str()) + " in <Variables>");
        if (read && !again)
            data.variables.push_back(value);
        else
            data.doc->faults().leftOut++;
    }
}

// The typed line; a cursor missing puts it at the end (as one outside the
// text, which is a fault). Control characters are dropped and a line longer
// than the input line takes is cut, both told.
void readTypedLine(TCalcStateData& data, xmlnode* root)
{
    xmlnode* line = root->getNodeByName(typedLineElement);
    if (!line)
        return;
    std::string text = line->getValue().chars();
    std::size_t const had = text.size();
    // Tabs and line breaks go too. The test c > 0 spares bytes above 127, which are negative where
    // char is signed.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c > 0 && c < ' '; }), text.end());
    if (text.size() < had)
        noteStateFault(line, "<InputLine> holds control characters; they were left out");
    if (text.size() > static_cast<std::size_t>(maxStateText)) {
        text.resize(static_cast<std::size_t>(maxStateText));
        noteStateFault(line, "<InputLine> is longer than " + IntToStr(maxStateText) + " characters; the rest was left out");
    }
    // Blanks at its ends go, as the writer writes none (those the dropped
    // characters left; the cursor stays on the text).
    std::size_t const lead = std::min(text.find_first_not_of(' '), text.size());
    text = text.substr(lead, text.find_last_not_of(' ') + 1 - lead);
    data.typedLine = text.c_str();
    XString const c = line->getAttrValue(cursorAttr);
    int const n = data.typedLine.Length();
    // Fewer than ten characters means at most 999999999, which fits an int. A missing, overlong or
    // non-numeric cursor becomes -1.
    int const raw = c.Length() > 0 && c.Length() < 10 && c.IsInteger() ? c.ToInt() : -1;
    // The cursor moves left with the blanks cut from the front: two blanks before 2+3 and a cursor
    // of 4 give 2. One that stood within those blanks goes to 0.
    int const cursor = raw < 0 ? -1 : std::max(raw - static_cast<int>(lead), 0);
    bool const inText = cursor >= 0 && cursor <= n;
    data.typedCursor = inText ? cursor : n;
    // A missing cursor goes to the end silently; one that is there but can't be used goes there
    // too and is noted.
    if (!inText && c.Length() > 0)
        noteStateFault(line, "<InputLine> has no cursor in its text: " + quoted(c));
}

// Everything after the load: root, settings, variables, the typed line.
void readDocument(TCalcStateData& data)
{
    xmlnode* root = data.doc->getRoot();
    if (!root || root->getName() != stateRootName) {
        data.doc->faults().clear();
        data.doc->faults().note("not a state file", 0);
        return;
    }
    // Set only once the root has the right name. screenElement and checkStateRoot look at nothing
    // in the document without it.
    data.partRead = true;
    readSettings(data, root);
    readVariables(data, root);
    readTypedLine(data, root);
}

// A whole file refused: that alone is told.
void refuse(TCalcStateData& data, XString const& why)
{
    data.status = ssDamaged;
    data.doc->faults().clear();
    data.doc->faults().note(why, 0);
}

// Resets everything a former read left except the settings and the child limit, which are the
// caller's: whatever the settings hold now stands for each element the file lacks. The limit is
// handed to the new tree here, before any bytes are loaded into it.
void begin(TCalcStateData& data)
{
    data.status = ssRead;
    data.partRead = false;
    data.hasPosition = false;
    data.variables.clear();
    data.typedLine = XString();
    data.typedCursor = 0;
    data.doc.reset(new xmltree());
    if (data.limitName)
        data.doc->limitChildren(data.limitName, data.limitKeep);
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
    xmlnode* list = doc->addNode(stateVariablesName, "", nullptr);
    // A null list still writes the Variables element, only without entries.
    for (int i = 0; variables && i < variables->count(); ++i)
        addStateValue(*doc, list, "Variable", *variables->getAtom(i), saNameFirst);
    return doc;
}

// Drops the blanks at both ends and moves the cursor to match. XString counts characters from 1,
// the cursor from 0: two blanks, 2+3 and one blank with cursor 4 give lead 2, end 5, the text 2+3
// and cursor 2. A blank line writes no element at all.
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

// Null when the element is null or its owner is no xmltree; noteStateFault then drops its note
// silently.
xmltree* stateDocumentOf(xmlnode* element)
{
    return element ? dynamic_cast<xmltree*>(element->getowner()) : nullptr;
}

// A missing file is no fault, and the defaults stand. A file that can't be read as a document is
// refused whole, with partRead left false.
void readCalcState(fileload::TResult found, std::string bytes, TCalcStateData& data)
{
    begin(data);
    switch (found) {
    case fileload::flMissing:
        data.status = ssMissing;
        return;
    case fileload::flTooLarge: return refuse(data, "file too large");
    case fileload::flUnreadable: return refuse(data, "file not readable");
    case fileload::flRead: break;
    }
    data.doc->loadFromBytes(std::move(bytes));
    if (data.doc->lastError() != 0)
        return refuse(data, "file not readable");
    readDocument(data);
    // Damaged doesn't mean empty: with partRead set, the settings, variables and typed line that
    // could be read are still in data.
    if (data.doc->faults().any())
        data.status = ssDamaged;
}

// Call this after readCalcState, with the names of the screens' elements, which the reader itself
// doesn't know; an element named in neither list is noted as having no place.
void checkStateRoot(TCalcStateData& data, std::vector<char const*> const& screens)
{
    xmlnode* root = data.partRead && data.doc ? data.doc->getRoot() : nullptr;
    if (!root)
        return;
    std::vector<char const*> known = settingElements;
    known.insert(known.end(), screens.begin(), screens.end());
    checkStateChildren(root, known);
    // Siblings of the root are elements that follow its end tag; each is noted with the number of
    // values lost in it.
    for (xmlnode* e = root->getNext(); e; e = e->getNext())
        noteStateFault(e, "<" + shownStateText(e->getName()) + "> after the end of <" + stateRootName + ">",
                       stateValueCount(e));
    // Tested again because faults may have been noted since readCalcState set the status, here or
    // by other callers of noteStateFault.
    if (data.doc->faults().any())
        data.status = ssDamaged;
}

TReadFaults const& TCalcStateData::faults() const
{
    // A static empty object, so the returned reference stays valid when there is no document.
    static TReadFaults const none;
    return doc ? doc->faults() : none;
}

void noteStateFault(xmlnode* element, XString const& what, int leftOut)
{
    if (xmltree* doc = stateDocumentOf(element))
        doc->faults().note(what, element->line(), leftOut);
}

// Counts the elements without children, at least 1 for any element. If A holds B and C, and C
// holds D, the count is 2, for B and D.
int stateValueCount(xmlnode* element)
{
    if (!element)
        return 0;
    // Without recursion: a damaged file may nest deeply.
    int values = 0;
    pnode* const top = element;
    pnode* n = element;
    while (n) {
        if (n->getfirstch()) {
            n = n->getfirstch();
            continue;
        }
        ++values;
        // Climbs until a node has a next sibling, but not past top; otherwise the siblings of the
        // element itself would be counted.
        while (n != top && !n->getnext())
            n = n->getparent();
        n = n == top ? nullptr : n->getnext();
    }
    return values;
}

// Checks the direct children only and removes nothing. An unknown child, or a second one of a name
// unless repeated is set, is noted with the number of values in it and makes the result false. A
// null element passes.
bool checkStateChildren(xmlnode* element, std::vector<char const*> const& known, bool repeated)
{
    if (!element)
        return true;
    bool all = true;
    std::vector<bool> seen(known.size(), false);
    for (xmlnode* c = element->getFirstCh(); c; c = c->getNext()) {
        XString const name = c->getName();
        std::size_t i = 0;
        // Ends with i equal to known.size() when the name isn't in the list, so that case must be
        // tested before seen[i] is used.
        while (i < known.size() && name != known[i])
            ++i;
        XString why;
        if (i == known.size())
            why = "<" + shownStateText(name) + "> has no place in <" + element->getName() + ">";
        else if (seen[i] && !repeated)
            why = "a second <" + name + "> in <" + element->getName() + ">";
        else
            seen[i] = true;
        if (why.Length() > 0) {
            noteStateFault(c, why, stateValueCount(c));
            all = false;
        }
    }
    return all;
}

XString boundedStateText(xmlnode* element, XString const& text, XString const& what)
{
    if (text.Length() <= maxStateText)
        return text;
    noteStateFault(element, what + " is longer than " + IntToStr(maxStateText) + " characters; the rest was left out");
    return text.SubString(1, maxStateText);
}

XString shownStateText(XString const& text)
{
    // The limit is for the text taken over; with the dots a message shows up to 43 characters.
    constexpr int most = 40;
    return text.Length() > most ? text.SubString(1, most) + "..." : text;
}

void applyStateVariables(std::vector<atom> const& variables, atomlist& list)
{
    for (atom const& v : variables) {
        char const* name = v.name() ? v.name() : "";
        // X in either case replaces the list's own entry in place, under the name "X", and is
        // never added as a new one; a list without that entry skips it.
        if (XString(name).UpperCase() == "X") {
            int const x = list.findAtom("X", false);
            if (x >= 0) {
                // replaceatom takes over the pointer only when it succeeds. Until then the
                // unique_ptr owns the copy and frees it on a refusal, so release must come after
                // the test.
                auto copy = std::make_unique<atom>(v);
                if (list.replaceatom(x, copy.get(), "X", nullptr))
                    copy.release();  // the list took it
            }
            continue;
        }
        list.addatom(v, nullptr);
    }
}
