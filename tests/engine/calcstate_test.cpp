// The state file as data: value texts that read back, older texts, damage,
// settings with their defaults, variables, window placement, damaged copies.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/atomlist.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "tests/support/bytefiles.h"

namespace {

// An XString may hand back a null c_str(), and a std::string must not be built from null, so null
// becomes "" here and the tests can compare with "".
std::string text(XString const& s) { return s.c_str() ? s.c_str() : ""; }

// Plain == would call NaN different from itself and -0.0 equal to 0.0. Here two NaNs match
// whatever their bits, while sameReal(0.0, -0.0) is false, so a value that loses its sign on the
// way through the file is caught.
bool sameReal(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// Compares part by part, so the sign of a zero counts in either part: (-0,-2) is not the same cell
// as (0,-2).
bool sameCell(CComplex const& a, CComplex const& b)
{
    return sameReal(a.real(), b.real()) && sameReal(a.imag(), b.imag());
}

// Same kind, format, name and value (numbers to the last bit).
::testing::AssertionResult same(atom const& a, atom const& b)
{
    // An unnamed atom can return a null name. Null and "" count as the same name here, since the
    // file writes an unnamed value as name="".
    std::string const an = a.name() ? a.name() : "", bn = b.name() ? b.name() : "";
    // The kinds must agree before the switch below, which reads b through the accessors of a's
    // kind.
    if (a.type() != b.type() || a.format() != b.format() || an != bn)
        return ::testing::AssertionFailure() << "kind/format/name " << a.type() << "/" << int(a.format()) << "/"
                                             << an << " vs " << b.type() << "/" << int(b.format()) << "/" << bn;
    bool equal = true;
    switch (a.type()) {
    case aDouble: equal = sameReal(double(a), double(b)); break;
    case aComplex: equal = sameCell(CComplex(a), CComplex(b)); break;
    // Units are compared by their text. The exponent form is ignored for an infinite or NaN
    // amount: -infinity metres with the form set is written "-inf_m", which has no digits to carry
    // the form, so it can't be expected back.
    case aMeasure:
        equal = sameReal(a.asmeasure()->GetValue(), b.asmeasure()->GetValue()) &&
                text(a.asmeasure()->Unit().ToString()) == text(b.asmeasure()->Unit().ToString()) &&
                (a.asmeasure()->ExponentForm() == b.asmeasure()->ExponentForm() ||
                 !std::isfinite(a.asmeasure()->GetValue()));
        break;
    case aVector:
        equal = a.asvector()->GetSize() == b.asvector()->GetSize();
        // The size test above sets equal first, so b is not indexed past its end when the sizes
        // differ, and the loop stops at the first cell that differs.
        for (int i = 0; equal && i < a.asvector()->GetSize(); ++i)
            equal = sameCell(a.asvector()->GetValue(i), b.asvector()->GetValue(i));
        break;
    // The other kinds, such as integers, booleans, strings and expressions, are compared by their
    // text at 17 digits.
    default: equal = std::string(a.getstring(17)) == b.getstring(17); break;
    }
    // The form too: the value shows as it did.
    equal = equal && std::string(a.getstring(12)) == b.getstring(12);
    if (!equal)
        return ::testing::AssertionFailure() << a.getstring(17) << " vs " << b.getstring(17);
    return ::testing::AssertionSuccess();
}

// A value through a whole document's text and back.
atom throughDocument(atom const& v, bool* ok = nullptr)
{
    xmltree doc("KQCalc");
    // A null parent puts the element directly under the root, which is why the way back takes the
    // root's first child.
    addStateValue(doc, nullptr, "Atom", v, saNameLast);
    std::string const t = text(doc.saveToString());
    xmltree back;
    back.loadFromBuffer(t.c_str());
    atom r;
    // If the text gave no root, a null node goes to readStateValue, which returns false for it. A
    // failed load therefore ends as ok == false and not as a crash.
    bool const read = readStateValue(back.getRoot() ? back.getRoot()->getFirstCh() : nullptr, r);
    if (ok)
        *ok = read;
    return r;
}

CVector vector3(CComplex a, CComplex b, CComplex c)
{
    CComplex const cells[] = {a, b, c};
    return CVector(cells, 3);
}

atom named(atom const& v, char const* name) { return atom(v, name); }

}  // namespace

TEST(StateValue, EveryKindReadsBackAsItself)
{
    // The values sit where a text form easily loses something: both ends of int, negative numbers
    // in hex, octal and binary, fractions such as 1/3 that need up to 17 digits, the smallest
    // double 5e-324, infinities, NaN and -0.0 in several formats. The strings hold markup
    // characters and outer blanks, and '5' must come back as an expression, not as the integer 5.
    atom const values[] = {
        atom(42, aifDec), atom(-7, aifDec), atom(INT_MIN, aifDec), atom(INT_MAX, aifDec),
        atom(-1, aifHex), atom(255, aifHex), atom(-8, aifOct), atom(-5, aifBin), atom(0, aifBin),
        atom(true), atom(false),
        atom(0.5, aifDec), atom(0.0, aifDec), atom(1e-20, aifDec), atom(123456789012345678.0, aifDec),
        atom(1.0 / 3, aifDec), atom(-2.5e300, aifDec), atom(5e-324, aifDec), atom(3.141592653589793, aifDec),
        atom(HUGE_VAL, aifDec), atom(-HUGE_VAL, aifDec), atom(std::nan(""), aifDec),
        atom(1234.5, aifExp), atom(1.0 / 7, aifExp), atom(2.25, aifFixed), atom(1e-30, aifFixed),
        atom(-0.0, aifDec), atom(-0.0, aifExp), atom(-0.0, aifFixed), atom(CMeasure(-0.0, XString("m")), aifDec),
        atom(CComplex(1, 2), aifFixed), atom(CComplex(-0.0, -2), aifFixed),
        atom(CMeasure(12.5, XString("km")), aifDec), atom(CMeasure(1e-20, XString("m/s^2")), aifDec),
        atom(CMeasure(1.0 / 3, XString("kg")), aifExp),
        atom(CComplex(1, -2)), atom(CComplex(1e-20, 1.0 / 3)), atom(CComplex(2, 3), aifExp),
        atom(vector3(CComplex(1, 0), CComplex(2, 3), CComplex(1e-20, 0))),
        atom(vector3(CComplex(-0.5, 0), CComplex(1.0 / 3, -1e-30), CComplex(123456789012345678.0, 0))),
        atom("\"a<b & \"c\" 'd'\""), atom("\"  blanks  \""), atom("\"\""),
        atom("'x+1'"), atom("'abc'"), atom("'5'"), atom("'a<b'"),
        atom("abc"),
        named(atom(2.5, aifDec), "Rate"), named(atom(-3, aifOct), "N"),
    };
    for (atom const& v : values) {
        bool ok = false;
        atom const r = throughDocument(v, &ok);
        EXPECT_TRUE(ok) << v.getstring(17);
        // The failure message shows the written text, which tells whether writing or reading went
        // wrong.
        EXPECT_TRUE(same(v, r)) << "text " << text(atomStateText(v));
    }
}

namespace {

// A measured value as typed, or with its form set.
atom measure(char const* typed) { return str2atom(typed); }
// Sets the form apart from the number and the format, for pairs that typing would not give, such
// as 1e20 written without an exponent.
atom measure(double x, char const* unit, bool exponentForm, unsigned char format = aifDec)
{
    CMeasure m(x, XString(unit));
    m.SetExponentForm(exponentForm);
    return atom(m, format);
}

}  // namespace

TEST(StateValue, MeasuredValuesKeepTheirForm)
{
    // The exponent form, not the format, decides how an amount is written. With aifExp on both,
    // 1500 km gives "1.5E3_km" when the form is set and "1500_km" when it is not. Zero keeps the
    // difference too: "0E0_m" against "0._m".
    struct row {
        atom value;
        char const* text;
    } const rows[] = {
        {measure("1E-20_m"), "1E-20_m"},
        {measure("6.02E23_1/mol"), "6.02E23_1/mol"},
        {measure("1E20_m"), "1E20_m"},
        {measure("1.5E3_km"), "1.5E3_km"},
        {measure("-2.5E-7_s"), "-2.5E-7_s"},
        {measure("0E0_m"), "0E0_m"},
        {measure("12.5_km"), "12.5_km"},
        {measure("0_m"), "0._m"},
        {measure(1e-20, "m", false), "0.00000000000000000001_m"},
        {measure(1e20, "m", false), "100000000000000000000_m"},
        {measure(6.02e23, "m", false), "602000000000000000000000_m"},
        {measure(1500, "km", true, aifExp), "1.5E3_km"},
        {measure(1500, "km", false, aifExp), "1500_km"},
        {measure(1e-20, "m", false, aifFixed), "0.00000000000000000001_m"},
        {measure(HUGE_VAL, "m", false), "inf_m"},
        {measure(-HUGE_VAL, "m", true), "-inf_m"},
    };
    for (row const& r : rows) {
        // The exact text is checked as well as the round trip. A writer and reader that changed
        // together would still agree with each other, but would no longer match files already
        // saved.
        EXPECT_EQ(r.text, text(atomStateText(r.value))) << r.value.getstring(12);
        bool ok = false;
        atom const back = throughDocument(r.value, &ok);
        EXPECT_TRUE(ok) << r.text;
        EXPECT_TRUE(same(r.value, back)) << r.text;
    }
}

TEST(StateValue, InfiniteCellsOfAVectorReadBack)
{
    // What the general reader takes: a part beyond the range is an infinity.
    atom const v = str2atom("[1 (2,3) (1E420,0)]");
    ASSERT_EQ(aVector, v.type());
    ASSERT_EQ(3, v.asvector()->GetSize());
    EXPECT_STREQ("[1 (2,3i) inf]", v.getstring(-1));
    // Infinity and NaN are placed in the real part and in the imaginary part, because a cell with
    // a zero imaginary part is written as a plain real and the others as a pair.
    CComplex const odd[] = {CComplex(HUGE_VAL, 0), CComplex(-HUGE_VAL, 0), CComplex(0, HUGE_VAL),
                            CComplex(std::nan(""), 0), CComplex(1, std::nan(""))};
    for (atom const& a : {v, atom(CVector(odd, 5))}) {
        bool ok = false;
        atom const once = throughDocument(a, &ok);
        EXPECT_TRUE(ok) << a.getstring(12);
        EXPECT_TRUE(same(a, once)) << text(atomStateText(a));
        // A second trip starts from the value that was read, so it also shows that this value
        // writes a text that reads back the same.
        EXPECT_TRUE(same(a, throughDocument(once))) << text(atomStateText(once));
    }
}

TEST(StateValue, UsualTextsStayWhereTheyReadBack)
{
    // The texts are only as long as reading back needs. As a double, 1e20 / 3 is
    // 33333333333333331968, and neighbouring doubles there lie 4096 apart. The written
    // 33333333333333330000 is 1968 away, less than half that step, so it reads as the same double.
    // Negative zero needs a text of its own, "-0E0", since "0." would lose the sign.
    struct row {
        atom value;
        char const* text;
    } const rows[] = {
        {atom(12.5, aifDec), "12.5"},
        {atom(0.0, aifDec), "0."},
        {atom(-0.0, aifDec), "-0E0"},
        {atom(-0.0, aifFixed), "-0E0"},
        {atom(CMeasure(-0.0, XString("m")), aifDec), "-0_m"},
        {atom(vector3(CComplex(-0.0, 0), CComplex(1, 0), CComplex(2.5, 0))), "[-0E0 1 2.5]"},  // the sign of -0, a real cell as a real
        {atom(vector3(CComplex(1e20, 0), CComplex(1, 0), CComplex(1e20 / 3, 1))),
         "[1E20 1 (3.333333333333333E19,1)]"},
        {atom(CMeasure(1e20 / 3, XString("m")), aifDec), "33333333333333330000_m"},  // not every binary digit
        {atom(-1, aifHex), "#hFFFFFFFF"},
        {atom(1e-20, aifDec), "1E-20"},
        {atom(123456789012345678.0, aifDec), "1.2345678901234568E17"},
        {atom(true), "True"},
        {atom("'x+1'"), "'x+1'"},
    };
    for (row const& r : rows)
        EXPECT_EQ(r.text, text(atomStateText(r.value))) << r.value.getstring(17);
}

TEST(StateValue, OlderTextsStillRead)
{
    // Type and format come in as the element's attributes would give them. Numbers are taken as
    // written: 0.333333333333 stays a twelve-digit number and doesn't become 1/3. An expression
    // reads with no quotes around it, so x+1 equals the atom made from 'x+1'. The last row gives 0
    // for both and expects what str2atom makes of the text.
    struct row {
        char const* text;
        int type, format;
        atom expected;
    } const rows[] = {
        {"#hFF", aInteger, aifHex, atom(255, aifHex)},
        {"#o17", aInteger, aifOct, atom(15, aifOct)},
        {"#b101", aInteger, aifBin, atom(5, aifBin)},
        {"-12", aInteger, aifDec, atom(-12, aifDec)},
        {"0.333333333333", aDouble, aifDec, atom(0.333333333333, aifDec)},
        {"1.5E3", aDouble, aifExp, atom(1500.0, aifExp)},
        {"2.250000000000", aDouble, aifFixed, atom(2.25, aifFixed)},
        {"12.5_km", aMeasure, aifDec, atom(CMeasure(12.5, XString("km")), aifDec)},
        {"(1,2)", aComplex, aifDec, atom(CComplex(1, 2))},
        {"True", aBoolean, aifDec, atom(true)},
        {"x+1", aExpression, aifDec, atom("'x+1'")},
        {"abc", aExpression, aifDec, atom("abc")},
        {"\"s\"", aString, aifDec, atom("\"s\"")},
        {"[1 2]", aVector, aifDec, str2atom("[1 2]")},
        {"[(1E20,0) 1]", aVector, aifDec, atom(CVector(std::vector<double>{1e20, 1}.data(), 2))},
        {"33333333333333331968_m", aMeasure, aifDec, atom(CMeasure(1e20 / 3, XString("m")), aifDec)},
        {"5", 0, 0, str2atom("5")},
    };
    for (row const& r : rows) {
        atom a;
        EXPECT_TRUE(atomFromState(r.text, r.type, r.format, a)) << r.text;
        EXPECT_TRUE(same(r.expected, a)) << r.text;
    }
}

TEST(StateValue, TextsThatDoNotReadAreReported)
{
    // A text must fit the stated kind as a whole. "#b102" has a digit that binary lacks,
    // 99999999999 is above INT_MAX (2147483647), "12a" has a letter left over, and "xyz" lacks the
    // quotes of a string. Guessing another kind instead would quietly change the user's value.
    struct row {
        char const* text;
        int type, format;
    } const rows[] = {
        {"#hZZ", aInteger, aifHex}, {"#b102", aInteger, aifBin}, {"", aInteger, aifDec},
        {"99999999999", aInteger, aifDec}, {"12a", aInteger, aifDec}, {"abc", aDouble, aifDec},
        {"", aDouble, aifExp}, {"maybe", aBoolean, aifDec}, {"(1,x)", aComplex, aifDec},
        {"xyz", aString, aifDec}, {"[]", aVector, aifDec}, {"1_nounit", aMeasure, aifDec},
        {"1E20_M", aUnknown, aifDec},
    };
    for (row const& r : rows) {
        atom a;
        EXPECT_FALSE(atomFromState(r.text, r.type, r.format, a)) << r.text;
    }
    // The text 5 and the format are good here. The type "x1" is not a number, and that alone is
    // enough to refuse the element.
    xmltree doc;
    doc.loadFromBuffer("<KQCalc><Atom type=\"x1\" format=\"1\" name=\"\">5</Atom></KQCalc>");
    atom a;
    EXPECT_FALSE(readStateValue(doc.getRoot()->getFirstCh(), a));
    EXPECT_FALSE(readStateValue(nullptr, a));
}

TEST(StateValue, TrueAndFalseInAnyCase)
{
    for (char const* t : {"True", "TRUE", "true", "tRuE"}) {
        // The value starts as the opposite of what is expected, so a call that returned true
        // without storing anything would fail the next check.
        bool value = false;
        EXPECT_TRUE(readTrueFalse(t, value)) << t;
        EXPECT_TRUE(value) << t;
    }
    for (char const* t : {"False", "FALSE", "false"}) {
        bool value = true;
        EXPECT_TRUE(readTrueFalse(t, value)) << t;
        EXPECT_FALSE(value) << t;
    }
    // Anything else leaves the value as it was.
    for (char const* t : {"", "T", "1", "yes", " True", "True ", "Truth", "FALSE!"}) {
        // The whole text must be the word: blanks are not trimmed, a beginning such as "T" is not
        // enough, and "FALSE!" is refused for its last character. The value starts as true, so a
        // stray false would show.
        bool value = true;
        EXPECT_FALSE(readTrueFalse(t, value)) << t;
        EXPECT_TRUE(value) << t;
    }
}

TEST(StateValue, AttributesInTheirOrder)
{
    xmltree doc("KQCalc");
    // saNameFirst and saNameLast change only where the name attribute stands. The numbers in the
    // expected text are the enum values, 1 for an integer, 3 for a real and 2 for hex, so
    // renumbering those enums would change what saved files mean.
    xmlnode* v = addStateValue(doc, nullptr, "Variable", named(atom(3, aifHex), "N"), saNameFirst);
    xmlnode* s = addStateValue(doc, nullptr, "Atom", atom(1.5, aifDec), saNameLast);
    EXPECT_EQ("<Variable name=\"N\" type=\"1\" format=\"2\">#h3</Variable>\r\n", text(v->saveToString(0)));
    EXPECT_EQ("<Atom type=\"3\" format=\"1\" name=\"\">1.5</Atom>\r\n", text(s->saveToString(0)));
}

// ---- the document

namespace {

// Stay-on-top, mode, precision, angle measure and display format differ from the defaults a fresh
// state writes, so a setting that was not stored shows up as a default. Other tests search the
// written document for these very values, such as "<Precision>9<". Change one here and their rows
// must change with it.
TCalcSettings changed()
{
    TCalcSettings s;
    s.left = 120;
    s.top = -40;
    s.stayOnTop = true;
    s.mode = "ALG";
    s.precision = 9;
    s.angleMeasure = 2;
    s.displayFormat = aifFixed;
    return s;
}

// EXPECT and not ASSERT, so one run reports every setting that differs.
void expectSettings(TCalcSettings const& a, TCalcSettings const& b)
{
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.stayOnTop, b.stayOnTop);
    EXPECT_EQ(text(a.mode), text(b.mode));
    EXPECT_EQ(a.precision, b.precision);
    EXPECT_EQ(a.angleMeasure, b.angleMeasure);
    EXPECT_EQ(a.displayFormat, b.displayFormat);
}

// The screens' elements as the application writes them, in its order.
char const* const screenNames[] = {"RPN", "Algebra", "TVM", "UnitConverter"};

// A document with the screens' elements, the first holding an empty "Stack".
std::string document(TCalcSettings const& s, atomlist const* vars)
{
    // With a null list the document still gets its variables element, but an empty one.
    std::unique_ptr<xmltree> doc = buildCalcState(s, vars);
    xmlnode* rpn = nullptr;
    for (char const* name : screenNames) {
        xmlnode* element = addScreenElement(*doc, name);
        // Only the first pass sets rpn. Later passes keep it, so "Stack" ends up under the "RPN"
        // element whatever follows in the list.
        rpn = rpn ? rpn : element;
    }
    doc->addNode("Stack", "", rpn);
    return text(doc->saveToString());
}

// Reads the state file at path as the program does: its bytes, then them.
void readFile(std::string const& path, TCalcStateData& data)
{
    std::string bytes;
    // The load result goes on to readCalcState as it is, since that is what separates a file that
    // isn't there (ssMissing) from one that can't be used (ssDamaged). The size limit is applied
    // while loading.
    fileload::TResult const found = fileload::load(path.c_str(), maxStateFileSize, bytes);
    readCalcState(found, std::move(bytes), data);
}

// Reads the text as the state file's bytes.
void read(std::string const& t, TCalcStateData& data)
{
    // Passing flRead stands for a successful load, so the text is parsed with no file on disk.
    readCalcState(fileload::flRead, t, data);
}

using testsupport::replaced;

}  // namespace

TEST(StateDocument, SettingsAndVariablesReadBack)
{
    atomlist vars;
    vars.addatom(new atom(0.0, aifDec), "X", nullptr);
    vars.addatom(new atom("\"a<b\""), "S", nullptr);
    vars.addatom(new atom(-9, aifBin), "B", nullptr);
    std::string const t = document(changed(), &vars);
    // Position 0 pins the head of the file: the declaration with its code page, CR LF line ends
    // and an indent of three blanks.
    EXPECT_EQ(0u, t.find("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n<KQCalc>\r\n   <Position>\r\n"));

    TCalcStateData data;
    read(t, data);
    EXPECT_EQ(ssRead, data.status) << text(data.problem());
    EXPECT_TRUE(data.hasPosition);
    expectSettings(changed(), data.settings);
    ASSERT_EQ(3u, data.variables.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(same(*vars.getAtom(i), data.variables[static_cast<std::size_t>(i)]));
    // ASSERT, because the next line goes through this pointer.
    ASSERT_NE(nullptr, screenElement(data, "RPN"));
    EXPECT_NE(nullptr, screenElement(data, "RPN")->getNodeByName("Stack"));
    // The search position starts at the end of the variables and moves to each screen element
    // found. An element standing before its predecessor makes next > at false.
    std::size_t at = t.find("</Variables>");
    for (char const* name : screenNames) {
        EXPECT_NE(nullptr, screenElement(data, name)) << name;
        // After the variables, in the order they were added.
        std::size_t const next = t.find(std::string("<") + name);
        EXPECT_TRUE(at != std::string::npos && next != std::string::npos && next > at) << name;
        at = next;
    }
    EXPECT_EQ(nullptr, screenElement(data, "Other"));
}

// The line being typed at exit comes back with its cursor; an empty line
// writes nothing, so the file is the one written before the line was kept.
TEST(StateDocument, TypedLineReadsBackWithItsCursor)
{
    // The cursor counts characters from the start of the typed text. In "  12 " the two leading
    // blanks go, so cursor 1 would fall to -1 and comes back as 0. In " 3 4  " one leading blank
    // goes, so 6 becomes 5, past the three characters left, and comes back as 3, the end.
    struct {
        char const* typed;
        int cursor;
        char const* back;  // null: no element
        int backCursor;
    } const rows[] = {
        {"1+2", 3, "1+2", 3},
        {"SIN(30)", 4, "SIN(30)", 4},
        {"(1,-1)", 0, "(1,-1)", 0},
        {"\"a<b & c\"", 5, "\"a<b & c\"", 5},
        {"25_\260C", 2, "25_\260C", 2},
        {"  12 ", 1, "12", 0},  // the blanks at the ends go, the cursor stays on the text
        {" 3 4  ", 6, "3 4", 3},
        {"7", 99, "7", 1},
        {"", 0, nullptr, 0},
        {"   ", 2, nullptr, 0},
    };
    // The same document without a typed line. Rows that expect no element are compared with it
    // byte for byte.
    std::string const plain = document(changed(), nullptr);
    for (auto const& r : rows) {
        std::unique_ptr<xmltree> doc = buildCalcState(changed(), nullptr);
        for (char const* name : screenNames) {
            xmlnode* element = addScreenElement(*doc, name);
            // Comparing pointers is enough, because name is taken from screenNames itself.
            if (name == screenNames[0])
                doc->addNode("Stack", "", element);
        }
        // The line is added after the screens, and the document must be saved after that for the
        // line to be in the text.
        addTypedLine(*doc, r.typed, r.cursor);
        std::string const t = text(doc->saveToString());
        TCalcStateData data;
        read(t, data);
        EXPECT_EQ(ssRead, data.status) << r.typed << ": " << text(data.problem());
        if (!r.back) {
            EXPECT_EQ(plain, t) << "'" << r.typed << "'";
            EXPECT_EQ("", text(data.typedLine));
            continue;
        }
        EXPECT_EQ(r.back, text(data.typedLine)) << r.typed;
        EXPECT_EQ(r.backCursor, data.typedCursor) << r.typed;
    }
    // A cursor missing or outside the text puts it at the end; an older file has no line.
    for (char const* line : {"<InputLine>1+2</InputLine>", "<InputLine cursor=\"-1\">1+2</InputLine>",
                             "<InputLine cursor=\"x\">1+2</InputLine>", "<InputLine cursor=\"4\">1+2</InputLine>"}) {
        TCalcStateData data;
        read(std::string("<KQCalc>") + line + "</KQCalc>", data);
        EXPECT_EQ("1+2", text(data.typedLine)) << line;
        // A cursor may stand from 0 up to the length, here 3, which is behind the last character.
        // So "4" is the first position outside, and like -1, "x" or no attribute it falls back to
        // 3.
        EXPECT_EQ(3, data.typedCursor) << line;
    }
    TCalcStateData old;
    read(plain, old);
    EXPECT_EQ("", text(old.typedLine));
}

TEST(StateDocument, FreshStateIsWrittenWithItsDefaults)
{
    atomlist vars;
    vars.addatom(new atom(0.0, aifDec), "X", nullptr);
    // These element texts are the file format itself: mode "?", precision 5, and a real zero
    // written "0." with its point, so that it does not look like an integer.
    std::string const t = document(TCalcSettings(), &vars);
    for (char const* line : {"<Mode>?</Mode>", "<Precision>5</Precision>", "<AngleMeasure>1</AngleMeasure>",
                             "<DisplayFormat>0</DisplayFormat>",
                             "<Variable name=\"X\" type=\"3\" format=\"1\">0.</Variable>", "<StayOnTop>False</StayOnTop>"})
        EXPECT_NE(std::string::npos, t.find(line)) << line;
    // Without a list the element is still written, closed in its own tag, so the shape of the file
    // stays the same.
    std::string const none = document(TCalcSettings(), nullptr);
    EXPECT_NE(std::string::npos, none.find("<Variables/>"));
}

TEST(StateDocument, MissingElementsKeepTheDefaults)
{
    for (char const* t : {"<KQCalc></KQCalc>", "<?xml version=\"1.0\"?><KQCalc><Position></Position></KQCalc>"}) {
        TCalcStateData data;
        // The defaults are whatever the caller put into data.settings, not those of a new
        // TCalcSettings. Reading overwrites only what the file gives, so a caller must fill in the
        // settings before the call.
        data.settings = changed();
        read(t, data);
        EXPECT_EQ(ssRead, data.status) << t;
        expectSettings(changed(), data.settings);
        EXPECT_TRUE(data.variables.empty());
        EXPECT_EQ(nullptr, screenElement(data, "RPN"));
    }
}

TEST(StateDocument, PrecisionIsBroughtIntoRange)
{
    // A precision that is a number but out of range is moved to the nearest limit, and the file
    // still counts as read. 0 and 12 lie within the limits and pass unchanged.
    struct row {
        char const* value;
        int precision;
    } const rows[] = {{"99", maxPrecision}, {"-3", minPrecision}, {"0", 0}, {"12", 12}};
    for (row const& r : rows) {
        TCalcStateData data;
        read(std::string("<KQCalc><Precision>") + r.value + "</Precision></KQCalc>", data);
        EXPECT_EQ(ssRead, data.status);
        EXPECT_EQ(r.precision, data.settings.precision) << r.value;
    }
}

TEST(StateDocument, ValuesThatDoNotReadKeepTheirDefaultsAndAreNamed)
{
    TCalcSettings const d = changed();
    std::string const good = document(d, nullptr);
    struct row {
        char const* from;
        char const* to;
        // The element name that must appear in the problem text. An angle measure of 7 or a
        // display format of 3 is refused and not moved to a limit, unlike a precision of 99. The
        // precision 99999999999 is refused as well, because it does not fit an int.
        char const* named;
    } const rows[] = {
        {"<Precision>9<", "<Precision>nine<", "Precision"},
        {"<Precision>9<", "<Precision>99999999999<", "Precision"},
        {"<AngleMeasure>2<", "<AngleMeasure>7<", "AngleMeasure"},
        {"<DisplayFormat>6<", "<DisplayFormat>3<", "DisplayFormat"},
        {"<Mode>ALG<", "<Mode>XYZ<", "Mode"},
        {"<StayOnTop>True<", "<StayOnTop>maybe<", "StayOnTop"},
        {"<Left>120<", "<Left>1e3<", "Left"},
    };
    for (row const& r : rows) {
        TCalcStateData data;
        // The defaults equal what the good file holds, so a difference after reading can only come
        // from the broken element.
        data.settings = d;
        read(replaced(good, r.from, r.to), data);
        EXPECT_EQ(ssDamaged, data.status) << r.to;
        // Pos counts from 1, and 0 means that the name was not found.
        EXPECT_NE(0, data.problem().Pos(r.named, 1)) << text(data.problem());
        expectSettings(d, data.settings);
    }
}

TEST(StateDocument, AVariableThatDoesNotReadIsLeftOut)
{
    TCalcStateData data;
    // The bad variable stands in the middle, so C coming back shows that reading goes on after a
    // failure. The file is still reported as damaged, though both good variables are kept.
    read("<KQCalc><Variables><Variable name=\"A\" type=\"1\" format=\"1\">7</Variable>"
         "<Variable name=\"B\" type=\"1\" format=\"2\">#hXY</Variable>"
         "<Variable name=\"C\" type=\"3\" format=\"1\">2.5</Variable></Variables></KQCalc>",
         data);
    EXPECT_EQ(ssDamaged, data.status);
    EXPECT_NE(0, data.problem().Pos("Variables", 1));
    ASSERT_EQ(2u, data.variables.size());
    EXPECT_STREQ("A", data.variables[0].name());
    EXPECT_STREQ("C", data.variables[1].name());
}

TEST(StateDocument, ForeignOrDamagedTextsAreDamage)
{
    std::string const good = document(changed(), nullptr);
    // From nothing at all to nearly right: an empty file, plain text, binary bytes, another root
    // element, the right root in the wrong case, and half of a good document. The root's name is
    // case-sensitive, so "kqcalc" counts as foreign.
    std::string const cases[] = {
        "", "hello", "\x01\x02\xff binary", "<Other><Precision>3</Precision></Other>",
        "<kqcalc><Precision>3</Precision></kqcalc>", good.substr(0, good.size() / 2),
    };
    for (std::string const& t : cases) {
        TCalcStateData data;
        data.settings = changed();
        read(t, data);
        EXPECT_EQ(ssDamaged, data.status) << t;
        EXPECT_GT(data.problem().Length(), 0);
    }
    TCalcStateData data;
    // A file that does not exist is a state of its own, apart from damage; a first start would
    // look like this.
    readFile("calcstate_no_such_file.xml", data);
    EXPECT_EQ(ssMissing, data.status);
}

TEST(StateDocument, VariablesGoIntoTheList)
{
    atomlist list;
    list.addatom(new atom(0.0, aifDec), "X", nullptr);
    // Traced: "x" matches the list's X without regard to case and replaces its value in place, and
    // the name stays "X". Both A's are appended, because duplicates are not merged, and so is the
    // unnamed value. That makes 1 + 3 = 4 entries.
    std::vector<atom> const read = {named(atom(255, aifHex), "x"), named(atom(1.5, aifDec), "A"),
                                    named(atom(2.5, aifDec), "A"), atom(3.5, aifDec)};
    applyStateVariables(read, list);
    ASSERT_EQ(4, list.count());
    EXPECT_TRUE(same(named(atom(255, aifHex), "X"), *list.getAtom(0)));
    EXPECT_STREQ("A", list.getAtom(1)->name());
    EXPECT_STREQ("A", list.getAtom(2)->name());
    EXPECT_EQ(nullptr, list.getAtom(3)->name());

    // A stored X replaces an X that is already in the list but does not create one, so this list
    // stays empty.
    atomlist noX;
    applyStateVariables({named(atom(1.0, aifDec), "X")}, noX);
    EXPECT_EQ(0, noX.count());
}

// ---- files

namespace {

// The files lie in the working directory under fixed names, so two of these tests must not run
// there at the same time. path has to stay declared before copy, whose initializer uses it.
struct StateFiles : ::testing::Test {
    std::string const path = "calcstate_test.xml";
    std::string const copy = path + damagedSuffix;
    // Cleaning before the test as well as after it keeps files left by a run that was broken off
    // from deciding the result.
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    // Removing a file that isn't there merely returns an error, which is ignored. Numbered copies
    // such as ".2.damaged" are not covered here; the test that makes them removes them.
    void clean()
    {
        std::remove(path.c_str());
        std::remove(copy.c_str());
        std::remove((path + ".tmp").c_str());
    }
    static void write(std::string const& name, std::string const& bytes)
    {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the next step reads it. Binary mode keeps CR LF and zero bytes as they are.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    // A file that can't be opened gives "", the same as an empty one, so an expected "" would not
    // prove that the file exists.
    static std::string readAll(std::string const& name)
    {
        std::ifstream f(name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(StateFiles, WrittenFileReadsBack)
{
    atomlist vars;
    vars.addatom(new atom(1e-20, aifDec), "Tiny", nullptr);
    std::unique_ptr<xmltree> doc = buildCalcState(changed(), &vars);
    // Goes through saveToFile and the loader, where the document tests above stay in memory.
    // Without a file the rest has nothing to read, hence ASSERT.
    ASSERT_TRUE(doc->saveToFile(path.c_str()));
    TCalcStateData data;
    readFile(path, data);
    EXPECT_EQ(ssRead, data.status) << text(data.problem());
    expectSettings(changed(), data.settings);
    ASSERT_EQ(1u, data.variables.size());
    EXPECT_TRUE(same(*vars.getAtom(0), data.variables[0]));
}

TEST_F(StateFiles, MissingFileIsNoDamage)
{
    TCalcStateData data;
    readFile(path, data);
    EXPECT_EQ(ssMissing, data.status);
}

TEST_F(StateFiles, CutShortOrHugeFilesAreDamage)
{
    std::string const good = document(changed(), nullptr);
    // Twelve bytes are more than the nine characters of "</KQCalc>" and a CR LF, so the root
    // element is left open.
    write(path, good.substr(0, good.size() - 12));
    TCalcStateData data;
    readFile(path, data);
    EXPECT_EQ(ssDamaged, data.status);

    write(path, good);
    {
        // "r+b" keeps the good content. Writing one byte at offset maxStateFileSize makes the file
        // one byte longer than the limit, the smallest size that must be refused. The file has to
        // be closed before it is read, or the byte could still sit in the buffer.
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(nullptr, f);
        std::fseek(f, static_cast<long>(maxStateFileSize), SEEK_SET);
        std::fputc(' ', f);
        std::fclose(f);
    }
    readFile(path, data);
    EXPECT_EQ(ssDamaged, data.status);
    EXPECT_EQ("file too large", text(data.problem()));
    // The file begins with a complete good state, yet nothing of it is taken over.
    EXPECT_EQ(nullptr, screenElement(data, "RPN"));
}

// A file that is there but does not read is damage, told as such.
TEST_F(StateFiles, UnreadableFileIsDamage)
{
    TCalcStateData data;
    // The load result is given directly, so no file with blocked access is needed.
    readCalcState(fileload::flUnreadable, std::string(), data);
    EXPECT_EQ(ssDamaged, data.status);
    // partRead tells damage that left nothing to use from damage where the rest was read, as with
    // the characters left out of a Unicode file further down.
    EXPECT_FALSE(data.partRead);
    EXPECT_EQ("file not readable", text(data.problem()));
}

namespace {

// The text as Notepad saves it as Unicode: the mark, then each character's
// two bytes.
std::string unicodeFile(std::u16string const& chars, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : chars) {
        // "<" is U+003C and becomes 3C 00 in little-endian order and 00 3C in big-endian. Half the
        // bytes of such a file are zero, so it must travel as a std::string with its length and
        // not as a C string.
        char const hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// A text of ASCII and the degree sign as its characters.
std::u16string widened(std::string const& t)
{
    std::u16string out;
    // The step through unsigned char matters where char is signed: the degree sign, byte B0, would
    // otherwise widen to FFB0 and not to 00B0.
    for (char c : t)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));  // the degree sign is U+00B0 too
    return out;
}

}  // namespace

// A state file saved as Unicode reads as the same file in the code page; a
// character the code page lacks is left out and named with its line, and
// the rest reads.
TEST_F(StateFiles, UnicodeFileReadsInTheCodePage)
{
    atomlist vars;
    // The degree sign is written in octal because such an escape ends after three digits. As
    // "\xB0C" the hex escape would swallow the C of the unit.
    vars.addatom(new atom(str2atom("25_\260C")), "T", nullptr);
    vars.addatom(new atom(0.5, aifDec), "H", nullptr);
    std::string const t = document(changed(), &vars);
    for (bool big : {false, true}) {
        write(path, unicodeFile(widened(t), big));
        TCalcStateData data;
        readFile(path, data);
        EXPECT_EQ(ssRead, data.status) << big << ": " << text(data.problem());
        expectSettings(changed(), data.settings);
        ASSERT_EQ(2u, data.variables.size()) << big;
        EXPECT_TRUE(same(*vars.getAtom(0), data.variables[0]));
        EXPECT_TRUE(same(*vars.getAtom(1), data.variables[1]));
    }
    struct {
        std::u16string chars;
        char const* said;
    } const refused[] = {
        {u"<KQCalc>\r\n<Mode>ALG</Mode>\r\n<Precision>\u4E2D""7</Precision></KQCalc>",
         "line 3: the character U+4E2D, which the code page (windows-1250) lacks, was left out"},
        {u"<KQCalc><Mode>ALG</Mode><Precision>\U0001F600""7</Precision></KQCalc>",
         "line 1: the character U+1F600, which the code page (windows-1250) lacks, was left out"},
        {u"<KQCalc><Mode>ALG</Mode><Precision>\xD800""7</Precision></KQCalc>", "line 1: a broken character was left out"},
    };
    for (auto const& r : refused) {
        write(path, unicodeFile(r.chars, false));
        TCalcStateData data;
        readFile(path, data);
        EXPECT_EQ(ssDamaged, data.status);
        // Damaged, but with the rest usable: the mode before the lost character and the precision
        // after it both read, and the 7 left beside the gap is taken as the value.
        EXPECT_TRUE(data.partRead);
        EXPECT_EQ(r.said, text(data.problem()));
        EXPECT_EQ("ALG", text(data.settings.mode));
        EXPECT_EQ(7, data.settings.precision);
    }
    // Cut short in Unicode is damage as in the code page.
    std::string const whole = unicodeFile(widened(t), false);
    // 24 bytes are 12 characters of two bytes, the same cut as in the code page test. An even
    // number keeps the pairs whole, so it is the missing end that is reported and not half a
    // character.
    write(path, whole.substr(0, whole.size() - 24));
    TCalcStateData cut;
    readFile(path, cut);
    EXPECT_EQ(ssDamaged, cut.status);
    EXPECT_NE(std::string::npos, text(cut.problem()).find("file cut short")) << text(cut.problem());
}

TEST_F(StateFiles, EveryDamagedFileIsKeptBesideIt)
{
    // The first copy has no number, and further ones count from 2. A new copy is made only when
    // the content differs from one already kept. Otherwise each start with the same damaged file
    // would add another.
    std::string const second = path + ".2.damaged", third = path + ".3.damaged";
    write(path, "not a state");
    EXPECT_EQ(copy, text(keepDamagedCopy(path.c_str())));
    EXPECT_EQ("not a state", readAll(copy));
    // The file stays where it is; the next start with it finds its copy made.
    EXPECT_EQ("not a state", readAll(path));
    EXPECT_EQ(copy, text(keepDamagedCopy(path.c_str())));
    // Opening the file serves as the test for whether it exists: no second copy may have been made
    // for the same content.
    EXPECT_FALSE(std::ifstream(second).good());
    std::remove(path.c_str());
    EXPECT_EQ("", text(keepDamagedCopy(path.c_str())));  // nothing to keep
    EXPECT_FALSE(std::ifstream(second).good());
    write(path, "second");
    EXPECT_EQ(second, text(keepDamagedCopy(path.c_str())));
    write(path, "third");
    EXPECT_EQ(third, text(keepDamagedCopy(path.c_str())));
    EXPECT_EQ("not a state", readAll(copy));  // older copies stay
    EXPECT_EQ("second", readAll(second));
    EXPECT_EQ("third", readAll(third));
    // The fixture's clean() does not know these two names. Left behind, ".2.damaged" would make
    // the checks above that it does not exist fail in the next run.
    std::remove(second.c_str());
    std::remove(third.c_str());
}

// ---- placement

TEST(StatePlace, WindowComesBackOnAScreen)
{
    TScreenRect const one[] = {{0, 0, 1920, 1080}};
    // The second screen lies to the left of the first, so negative positions are valid there. The
    // numbers are left, top, right and bottom edges, with right and bottom just outside the
    // screen.
    TScreenRect const two[] = {{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
    // The furthest position is the screen's edge less the window's size: 1920 - 200 = 1720 and
    // 1080 - 300 = 780. A window larger than the screen goes to the top left corner. At -150 most
    // of the window is over the second screen, giving 0 - 200 = -200 and 1024 - 300 = 724; at
    // -100, with half its width on either, the first is used. INT_MAX + 300 does not fit an int,
    // so the placement must not simply add the size to the position.
    struct row {
        TScreenRect const* screens;
        int count;
        int left, top, width, height;
        int wantLeft, wantTop;
    } const rows[] = {
        {one, 1, 100, 100, 200, 300, 100, 100},
        {one, 1, -20, 50, 200, 300, 0, 50},
        {one, 1, 50, -20, 200, 300, 50, 0},
        {one, 1, 5000, 5000, 200, 300, 1720, 780},
        {one, 1, 1900, 100, 200, 300, 1720, 100},
        {one, 1, INT_MIN, INT_MAX, 200, 300, 0, 780},
        {one, 1, 10, 10, 3000, 2000, 0, 0},
        {two, 2, -1000, 100, 200, 300, -1000, 100},
        {two, 2, -5000, 100, 200, 300, 0, 100},
        {two, 2, -150, 900, 200, 300, -200, 724},
        {two, 2, -100, 900, 200, 300, 0, 780},
        {nullptr, 0, 500, 500, 200, 300, 0, 0},
    };
    for (row const& r : rows) {
        // placeOnScreens changes the position in place, so it works on copies and the row keeps
        // the starting values for the messages.
        int left = r.left, top = r.top;
        placeOnScreens(left, top, r.width, r.height, r.screens, r.count);
        EXPECT_EQ(r.wantLeft, left) << r.left << "," << r.top;
        EXPECT_EQ(r.wantTop, top) << r.left << "," << r.top;
    }
}
