// The saved state as plain data: the settings and user variables of the state
// file, the text of each value in it and the value read back, and where a
// saved window position puts the window.
//
//   calcstate.cpp         the document: settings, variables, screen elements
//   calcstate_value.cpp   value texts that read back, and the reading rule
//   calcstate_place.cpp   window position against the screens, damaged copies
//   calcstate_fit.cpp     a document kept within the file's bound
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/fileload.h"
#include "core/kqxml.h"
#include "engine/atom.h"
#include "engine/calcsettings.h"

class atomlist;

// The longest text the state keeps of a value (a string or an expression
// within its marks), a history line or the typed line: a longer one is cut
// there, and told.
constexpr int maxStateText = kMaxTextLength;
// The bound of a state file, from the writer's own bounds: a stack of
// stateStackSlots values and the typed line, each a text at the text bound
// (maxStateText and its two marks) with every character written at its
// longest escape (xmlMaxEscapeLength) and at most stateElementMarkup bytes
// of indentation, tags and codes around it, and stateFrameBytes for the rest
// (declaration, settings, containers, the TVM registers, the converter).
// Names, the history, the variables and a vector's text (as long as its
// cells make it) have no bound of their own: a save that would pass
// maxStateFileSize leaves out what does not fit and says so
// (TCalcCore::StateBytes). A file above it is damage, not read.
constexpr int stateStackSlots = 1024;
constexpr long long stateElementMarkup = 64;
constexpr long long stateFrameBytes = 64LL << 10;
constexpr long long maxStateTextBytes = (maxStateText + 2LL) * xmlMaxEscapeLength + stateElementMarkup;
constexpr long long maxStateFileSize = (stateStackSlots + 1LL) * maxStateTextBytes + stateFrameBytes;
// The file name of the state and the suffix of a kept damaged copy.
extern char const* const stateFileName;  // "kqcalc.xml"
extern char const* const stateRootName;  // "KQCalc"
extern char const* const damagedSuffix;  // ".damaged"
extern char const* const stateVariablesName;  // "Variables", under the root

// ---- values

// The text of a value in the state file: the usual text form where it reads
// back to the same value and kind, else one that does (exponent form for
// reals, an expression in its apostrophes).
XString atomStateText(atom const& value);

// The shortest text that reads back to the same value (COPY and ECHO): its
// numbers as shortestText writes them (the exponent form where shorter),
// a vector's real cell as a real; other kinds as the state file writes them.
XString atomShortestText(atom const& value);

// The value of a state text with its "type" and "format" codes. False when
// the text does not read as that kind; the result is then what the reader
// made of it.
bool atomFromState(XString text, int type, int format, atom& result);

// The truth of a text True or False in any case into value; false, with
// value as it was, for any other text.
bool readTrueFalse(XString const& text, bool& value);

// Attribute orders of the two value elements.
enum TStateAttrOrder { saNameFirst, saNameLast };  // "Variable", "Atom"

// Adds a value element with its text and the attributes name, type, format.
xmlnode* addStateValue(xmltree& doc, xmlnode* parent, char const* element, atom const& value,
                       TStateAttrOrder order);
// The value of such an element, named by its "name" attribute. False when
// the text or a code does not read, which is noted in the document's faults
// (noteStateFault); a text longer than maxStateText (other than a
// vector's, as long as its cells make it) is cut there, and told.
// False too, and told, for a type or format code that is none (or missing):
// the value is then what its text reads as. A number the text gives that is
// not finite without saying so (past the doubles) reads as 0.
bool readStateValue(xmlnode* element, atom& result);

// ---- faults of the document read

// Notes that an element of a state read was not as the program writes it:
// in its document's record, at its line, with the saved values left out.
void noteStateFault(xmlnode* element, XString const& what, int leftOut = 0);
// The saved values an element holds: its elements without children (itself
// when it has none).
int stateValueCount(xmlnode* element);
// Notes each child of element whose name is none of known, with its values
// left out; without repeated also each known name that comes again. True
// when every child was known.
bool checkStateChildren(xmlnode* element, std::vector<char const*> const& known, bool repeated = false);
// The number of a child element into value: a plain, exponent or
// non-finite text as the program writes numbers. False for a missing child
// and for a text that does not read (noted; value as it was).
bool readStateNumber(xmlnode* parent, char const* name, double& value);
// A text as a fault quotes it: a long one cut.
XString shownStateText(XString const& text);

// ---- the document

enum TStateStatus {
    ssRead,     // read; whatever was missing kept its default
    ssMissing,  // no file: nothing read
    ssDamaged,  // not a state file, or parts that do not read
};

struct TCalcStateData {
    TStateStatus status = ssMissing;
    bool partRead = false;  // a state file, damaged or not: what read was taken
    bool hasPosition = false;
    TCalcSettings settings;
    std::vector<atom> variables;   // named, in file order
    XString typedLine;             // the line being typed at exit; empty: none
    int typedCursor = 0;           // its cursor, 0 to its length
    // Set before the read: a name whose elements keep only their last
    // limitKeep children while the file is read (the stack's free slots;
    // xmltree::limitChildren); null: none.
    char const* limitName = nullptr;
    int limitKeep = 0;
    std::unique_ptr<xmltree> doc;  // holds the screens' elements
    // What was not as written: the document's record, which the screens add
    // to as they read their elements (noteStateFault).
    TReadFaults const& faults() const;
    // The first fault in words with its line; empty when there is none.
    XString problem() const { return faults().firstText(); }
};

// A new document: settings and variables (index 0 first).
std::unique_ptr<xmltree> buildCalcState(TCalcSettings const& settings, atomlist const* variables);

// The line being typed, as an element after what the document holds so far
// ("InputLine", the cursor in its attribute "cursor"); nothing for an empty
// line. Blanks at its ends go, as the element's text keeps none.
void addTypedLine(xmltree& doc, XString text, int cursor);

// Takes the children of list out of its document, from its end (fromEnd)
// or its start, group by group while size, the document's written size in
// bytes, is above most, and lowers size by what each took; how many groups
// went.
int leaveOutChildren(xmlnode* list, bool fromEnd, int group, long long most, long long& size);

// A screen's element, empty, after what the document holds so far; the
// screen writes its state into it.
xmlnode* addScreenElement(xmltree& doc, char const* name);
// The element of that name a screen reads its state from; null when the
// file was no state file or has none.
xmlnode* screenElement(TCalcStateData const& data, char const* name);
// The document an element of the state belongs to; null for none.
xmltree* stateDocumentOf(xmlnode* element);

// Reads a state file from its bytes, as the shell found it where it lives
// (found: core/fileload.h; a missing file is ssMissing, one that was too
// large or did not read is damage). data.settings holds the defaults on
// entry; what the file lacks or what does not read keeps them, and is noted
// in its faults.
void readCalcState(fileload::TResult found, std::string bytes, TCalcStateData& data);
// Notes each child of a state read's root that is neither a setting nor
// one of the screens' elements, or that comes again, and each element after
// the root.
void checkStateRoot(TCalcStateData& data, std::vector<char const*> const& screens);

// Cuts an element's text longer than maxStateText there, told as what's.
XString boundedStateText(xmlnode* element, XString const& text, XString const& what);

// Puts read variables into the list: a value named X (either case) replaces
// the entry named "X" when there is one; the others are appended.
void applyStateVariables(std::vector<atom> const& variables, atomlist& list);

// ---- window and files

struct TScreenRect {
    int left, top, right, bottom;
};

// Moves a window of width x height at (left, top) onto the first screen when
// too little of it lies on any of them to be seen and dragged back.
void placeOnScreens(int& left, int& top, int width, int height, TScreenRect const* screens,
                    int count);

// Keeps a copy of a damaged state file as path + damagedSuffix, or when that
// is taken by other bytes as path + "." + n + damagedSuffix with the first
// free n from 2 on (older copies stay; a copy of the same bytes is reused).
// The file itself stays. The copy's path, empty text when it could not be
// made; cause, when given, then holds why (the system's words where it
// names the reason).
XString keepDamagedCopy(XString path, std::string* cause = nullptr);
