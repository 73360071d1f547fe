// Damaged state files through the core's real load path: one box names the
// first fault with its line and what was left out, the file is kept aside
// byte for byte, and what did read is loaded. A file the program wrote
// itself, with every kind of value, the history, the typed line and every
// setting, loads without a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "calc/TCalcCore.h"
#include "core/filesave.h"
#include "core/platform.h"
#include "engine/atom.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/THistory.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcUnitConv.h"
#include "tests/calc/support/coretest.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/bytefiles.h"
#include "tests/support/tempfile.h"

using calctest::core;
using calctest::shell;
using testsupport::readAll;
using testsupport::replaced;
using testsupport::writeAll;

namespace {

bool exists(std::string const& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

// The 1-based line of the first place of what in text; 0 when it is not there.
int lineOf(std::string const& text, std::string const& what)
{
    std::size_t const at = text.find(what);
    if (at == std::string::npos)
        return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// The code-page text in UTF-8 with its mark, each '~' as the bytes given.
std::string utf8Of(std::string const& text, std::string const& tilde)
{
    std::string out = "\xEF\xBB\xBF";
    for (char c : text)
        out += c == '~' ? tilde : c == '\260' ? std::string("\xC2\xB0") : std::string(1, c);
    return out;
}

// The code-page text in UTF-16 without its mark, each '~' as the unit given.
std::string utf16Of(std::string const& text, unsigned tilde)
{
    std::string out;
    for (char c : text) {
        unsigned const code = c == '~' ? tilde : c == '\260' ? 0xB0 : static_cast<unsigned char>(c);
        out += static_cast<char>(code & 0xFF);
        out += static_cast<char>(code >> 8);
    }
    return out;
}

// Eight values of every kind, oldest first.
char const* const stackTexts[] = {"45.6", "5_m", "\"abc\"", "#hFF", "(1,2)", "[1 2]", "'X+1'", "True"};
char const* const typedText = "25_\260C";

class StateDamage : public testing::Test {
protected:
    void SetUp() override
    {
        path = "state_damage_" + std::to_string(testsupport::processId()) + ".xml";
        clean();
        start();
    }
    void TearDown() override
    {
        calctest::reset();
        lcd.reset();
        clean();
    }
    void clean()
    {
        for (char const* suffix : {"", ".damaged", ".tmp"})
            std::remove((path + suffix).c_str());
        for (int n = 2; n <= 9; ++n)
            std::remove((path + "." + std::to_string(n) + ".damaged").c_str());
    }
    void start()
    {
        calctest::reset();
        lcd = lcdtest::makeLcd();
        ASSERT_TRUE(lcd);
        core().Create();
    }
    // The state the program writes of eight values, a history line and a typed line.
    std::string written()
    {
        for (char const* t : stackTexts)
            core().Stack()->push(str2atom(t));
        core().Algebraic()->History().addItem(new THistoryItem("2+3", atom(5, aifDec), "5"));
        lcd->inputLine->InsertText(typedText);
        std::string const text = core().StateDocument(core().CurrentSettings())->saveToString().chars();
        start();
        return text;
    }
    // A new core reads the file: the boxes it showed.
    std::vector<std::string> load()
    {
        start();
        TCalcStateData data;
        calctest::readStateFile(path, data);
        return shell().errors;
    }
    int depth() const { return core().Stack()->count(); }
    std::string level(int n) const { return core().Stack()->peek(n).getstring(12); }
    int historyCount() const { return core().Algebraic()->History().count(); }
    std::string typed() const { return lcdtest::str(lcd->inputLine->text); }

    std::string path;
    lcdtest::LcdPtr lcd{nullptr, nullptr};
};

TEST_F(StateDamage, EveryDamageIsToldOnceAndTheFileKept)
{
    std::string const good = written();
    std::string const longText(70000, 'x');
    std::string manyAttributes = "<InputLine";
    for (int i = 0; i < 5000; ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"1\"";
    struct Row {
        char const* what;
        std::string from, to;
        std::string fault;  // the first fault, after its line
        std::string at;     // a text on its line, in the damaged file
        std::string also;   // more the box says
        int values;         // on the stack after the load
        int history;
        std::string line;   // typed
    } const rows[] = {
        {"a misspelt start tag", "<Stack>", "<Stacx>", "<Stacx> has no end tag", "<Stacx>",
         "8 saved values were left out", 0, 1, typedText},
        {"an end tag made a start tag", "</Position>", "<xPosition>", "<xPosition> has no end tag", "<xPosition>",
         "saved values were left out", 0, 0, ""},
        {"an end tag made markup", "</Atom>", "<!Atom>", "<Atom> has no end tag", "<!Atom>",
         "7 saved values were left out", 1, 1, typedText},
        {"a misspelt list", "<Items>", "<Itens>", "<Itens> has no end tag", "<Itens>",
         "2 saved values were left out", 8, 0, typedText},
        {"a real that does not read", ">45.6<", ">4y.6<", "the value \"4y.6\" in <Stack> does not read as a real number",
         ">4y.6<", "", 8, 1, typedText},
        {"a unit that does not exist", ">5_m<", ">5_n<",
         "the value \"5_n\" in <Stack> does not read as a measured value", ">5_n<", "", 8, 1, typedText},
        {"a unit of a wrong case", ">5_m<", ">5_M<",
         "the value \"5_M\" in <Stack> does not read as a measured value", ">5_M<", "", 8, 1, typedText},
        {"a string without its quotes", ">&quot;abc&quot;<", ">abc<",
         "the value \"abc\" in <Stack> does not read as a string", ">abc<", "", 8, 1, typedText},
        {"a real of letters", ">45.6<", ">abc<", "the value \"abc\" in <Stack> does not read as a real number",
         ">abc<", "", 8, 1, typedText},
        {"an empty real", ">45.6<", "><", "the value \"\" in <Stack> does not read as a real number", "><", "", 8, 1,
         typedText},
        {"a complex cut", ">(1,2)<", ">(1,<", "the value \"(1,\" in <Stack> does not read as a complex number",
         ">(1,<", "", 8, 1, typedText},
        {"hexadecimal digits that are none", ">#hFF<", ">#zzz<",
         "the value \"#zzz\" in <Stack> does not read as a whole number", ">#zzz<", "", 8, 1, typedText},
        {"hexadecimal past 32 bits", ">#hFF<", ">#hFFFFFFFFFFFFFFFFFFFF<",
         "the value \"#hFFFFFFFFFFFFFFFFFFFF\" in <Stack> does not read as a whole number", ">#hFFFF", "", 8, 1,
         typedText},
        {"a real past the doubles", ">45.6<", ">1E400<",
         "the value \"1E400\" in <Stack> does not read as a real number", ">1E400<", "", 8, 1, typedText},
        {"a type code that does not read", "type=\"3\" format=\"1\" name=\"\">45.6", "type=\"3x\" format=\"1\" name=\"\">45.6",
         "the type or format code of a value in <Stack> does not read: 3x, 1", "type=\"3x\"", "", 8, 1, typedText},
        {"a string past the bound", ">&quot;abc&quot;<", ">&quot;" + longText + "&quot;<",
         "a text in <Stack> is longer than 65536 characters; the rest was left out", longText, "", 8, 1, typedText},
        {"a typed line past the bound", std::string(">") + typedText + "<", ">" + longText + "<",
         "<InputLine> is longer than 65536 characters; the rest was left out", longText, "", 8, 1,
         std::string(65536, 'x')},
        {"control bytes in the typed line", std::string(">") + typedText + "<", ">25\x01_\x1f\260C\x02<",
         "<InputLine> holds control characters; they were left out", "\x01", "", 8, 1, typedText},
        {"a typed line of 5,000 attributes", "<InputLine", manyAttributes,
         "<InputLine> has more than 4096 attributes; the rest were left out", "<InputLine", "", 8, 1, typedText},
        {"a converter category it lacks", "<Category>", "<Category>99", "<Category> is no category of the converter",
         "<Category>", "", 8, 1, typedText},
        {"a converter unit it lacks", "<BaseUnit>", "<BaseUnit>zz", "<BaseUnit> is no unit of its category",
         "<BaseUnit>", "", 8, 1, typedText},
        {"an element out of place", "<Precision>", "<Precisoin>", "the end tag </Precision> does not close <Precisoin>",
         "</Precision>", "", 8, 1, typedText},
        {"something after the root", "</KQCalc>", "</KQCalc><KQCalc/>", "<KQCalc> after the end of <KQCalc>",
         "</KQCalc><KQCalc/>", "", 8, 1, typedText},
        {"a file cut short", "</RPN>", "</RPN>\r\n", "file cut short (<KQCalc> has no end tag)", "", "", 8, 0, ""},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.what);
        clean();
        std::string bytes = replaced(good, r.from, r.to);
        if (r.fault.rfind("file cut short", 0) == 0)
            bytes = bytes.substr(0, bytes.find(r.to) + r.to.size());
        writeAll(path, bytes);
        std::vector<std::string> const boxes = load();
        ASSERT_EQ(1u, boxes.size());
        std::string const box = boxes[0];
        int const line = r.at.empty() ? lineOf(bytes, r.to) + 1 : lineOf(bytes, r.at);
        std::string const first = "could not be read (line " + std::to_string(line) + ": " + r.fault;
        EXPECT_NE(std::string::npos, box.find(first)) << box;
        EXPECT_NE(std::string::npos, box.find(r.also)) << box;
        EXPECT_NE(std::string::npos, box.find("the readable part was loaded")) << box;
        EXPECT_NE(std::string::npos, box.find("The file is kept as [" + path + ".damaged].")) << box;
        EXPECT_TRUE(bytes == readAll(path + ".damaged")) << "the copy is not the file";
        EXPECT_TRUE(bytes == readAll(path)) << "the file itself stays until a save";
        EXPECT_EQ(r.values, depth());
        EXPECT_EQ(r.history, historyCount());
        EXPECT_EQ(r.line, typed());
    }
}

// What did read is what was written, as far as it reads.
TEST_F(StateDamage, WhatReadsIsLoaded)
{
    std::string const good = written();
    writeAll(path, replaced(replaced(good, ">45.6<", ">4y.6<"), "<BaseUnit>", "<BaseUnit>zz"));
    std::vector<std::string> const boxes = load();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].find("; 1 more place was not as written")) << boxes[0];
    ASSERT_EQ(8, depth());
    EXPECT_EQ("0.", level(7));  // a number that cannot be read becomes 0
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(str2atom(stackTexts[i]).getstring(12), level(7 - i)) << i;

    // A control byte is dropped from the line, the rest of it kept.
    writeAll(path, replaced(good, std::string(">") + typedText + "<", ">2\x01" "5_\260C<"));
    ASSERT_EQ(1u, load().size());
    EXPECT_EQ(typedText, typed());
    // Blanks the dropped bytes leave at its ends go too, as a save would drop them.
    writeAll(path, replaced(good, std::string(">") + typedText + "<", ">\x02 25_\260C \x01<"));
    ASSERT_EQ(1u, load().size());
    EXPECT_EQ(typedText, typed());
}

// Random bytes, from a fixed seed, changed in the file: told and kept.
TEST_F(StateDamage, RandomBytesAreToldAndTheFileKept)
{
    std::string const good = written();
    std::mt19937 random(46);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        clean();
        std::string bytes = good;
        for (int i = 0; i < 40; ++i)
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        writeAll(path, bytes);
        std::vector<std::string> const boxes = load();
        ASSERT_EQ(1u, boxes.size());
        EXPECT_NE(std::string::npos, boxes[0].find("could not be read (")) << boxes[0];
        EXPECT_TRUE(bytes == readAll(path + ".damaged"));
    }
}

// A file in UTF-16 without its mark or in UTF-8 reads whole, without a box;
// a character outside the code page is named.
TEST_F(StateDamage, UnicodeFilesReadWithoutABoxOrNameTheCharacter)
{
    std::string const good = written();
    std::string utf16, utf8 = "\xEF\xBB\xBF";
    for (char c : good) {
        unsigned const code = c == '\260' ? 0xB0 : static_cast<unsigned char>(c);
        utf16 += static_cast<char>(code & 0xFF);
        utf16 += '\0';
        utf8 += code < 0x80 ? std::string(1, c) : std::string("\xC2\xB0");
    }
    for (std::string const& bytes : {utf16, utf8}) {
        writeAll(path, bytes);
        std::vector<std::string> const boxes = load();
        EXPECT_TRUE(boxes.empty()) << boxes[0];
        EXPECT_EQ(8, depth());
        EXPECT_EQ(1, historyCount());
        EXPECT_EQ(typedText, typed());
        EXPECT_FALSE(exists(path + ".damaged"));
    }
}

// A damage of the file written(), the box's text of it, and what loads.
struct DamageRow {
    char const* what;
    std::string from, to;
    std::string fault;  // the first fault, after its line
    std::string at;     // a text on its line, in the damaged file
    int deepest;        // the level of the value the row changes (-1: none)
    std::string shown;  // that level after the load
    std::string saved;  // what the next save writes of it; empty: not checked
};

std::vector<DamageRow> damageRows()
{
    std::string const longText(70000, 'x');
    std::string const x = "<Variable name=\"X\" type=\"3\" format=\"1\">0.</Variable>";
    auto variables = [](char const* a, char const* b) {
        return std::string("<Variable name=\"") + a + "\" type=\"3\" format=\"1\">6</Variable>\r\n      <Variable name=\"" +
               b + "\" type=\"3\" format=\"1\">7</Variable>";
    };
    auto real = [](char const* attrs, char const* text) {
        return std::string(attrs) + " name=\"\">" + text + "<";
    };
    char const* const realAttrs = "type=\"3\" format=\"1\"";
    return {
        {"a second variable X", x, variables("X", "X"), "a second variable named X in <Variables>",
         ">7<", -1, "", "name=\"X\" type=\"3\" format=\"1\">6<"},
        {"a second variable x", x, variables("X", "x"), "a second variable named X in <Variables>",
         ">7<", -1, "", "name=\"X\" type=\"3\" format=\"1\">6<"},
        {"a second variable A", x, variables("A", "A"), "a second variable named A in <Variables>",
         ">7<", -1, "", "name=\"A\" type=\"3\" format=\"1\">6<"},
        {"a NUL after a number", ">45.6<", std::string(">6\0<", 4), "a NUL byte was left out", std::string("6\0", 2),
         7, atom(6.0).getstring(12), ""},
        {"a type code that is no kind", real(realAttrs, "45.6"), real("type=\"99\" format=\"1\"", "45.6"),
         "the type code 99 of a value in <Stack> is no kind of value", "type=\"99\"", 7, "45.6", ""},
        {"a format code that is none", real(realAttrs, "45.6"), real("type=\"3\" format=\"77\"", "45.6"),
         "the format code 77 of a value in <Stack> is no format", "format=\"77\"", 7, "45.6",
         real(realAttrs, "45.6")},
        {"no type code", real(realAttrs, "45.6"), real("format=\"1\"", "45.6"),
         "a value in <Stack> has no type code", "<Atom format", 7, "45.6", ""},
        {"no format code", real(realAttrs, "45.6"), real("type=\"3\"", "45.6"),
         "a value in <Stack> has no format code", "<Atom type=\"3\" name", 7, "45.6", ""},
        {"an unknown entity", "&quot;abc&quot;", "&quot;a&bogus;c&quot;", "the entity &bogus; is none of XML's five",
         "&bogus;", 5, "\"a&bogus;c\"", "&quot;a&amp;bogus;c&quot;"},
        {"a reference to no character", "&quot;abc&quot;", "&quot;a&#0;c&quot;",
         "the reference &#0; names no character", "&#0;", 5, "\"a&#0;c\"", ""},
        {"a reference to half a pair", "&quot;abc&quot;", "&quot;a&#xD800;c&quot;",
         "the reference &#xD800; names no character", "&#xD800;", 5, "\"a&#xD800;c\"", ""},
        {"a reference outside the code page", "&quot;abc&quot;", "&quot;a&#8721;bc&quot;",
         "the character U+2211, which the code page (windows-1250) lacks, was left out", "&#8721;", 5, "\"abc\"",
         "&quot;abc&quot;"},
        {"a history line past the bound", ">2+3<", ">" + longText + "<",
         "an expression in <Items> is longer than 65536 characters; the rest was left out", longText, -1, "",
         ">" + std::string(65536, 'x') + "<"},
        {"a real past the doubles", ">45.6<", ">1E400<", "the value \"1E400\" in <Stack> does not read as a real number",
         ">1E400<", 7, atom(0.0).getstring(12), ">0.<"},
        {"a complex part past the doubles", ">(1,2)<", ">(1E400,2)<",
         "the value \"(1E400,2)\" in <Stack> does not read as a complex number", ">(1E400", 3,
         str2atom("(0,2)").getstring(12), ">(0.,2)<"},
        {"a vector cell past the doubles", ">[1 2]<", ">[1 -1E999]<",
         "the value \"[1 -1E999]\" in <Stack> does not read as a vector", ">[1 -1E999]<", 2,
         str2atom("[1 0]").getstring(12), ">[1 0.]<"},
        {"a measured value past the doubles", ">5_m<", ">1E400_m<",
         "the value \"1E400_m\" in <Stack> does not read as a measured value", ">1E400_m<", 6, "0._m", ">0E0_m<"},
        {"a register past the doubles", "<PV>0.</PV>", "<PV>1E400</PV>", "<PV> is no number: \"1E400\"", "<PV>", -1, "",
         "<PV>0.</PV>"},
        {"a converter value past the doubles", "<Value>", "<Value>1E400", "<Value> is no number: \"1E4000.\"",
         "<Value>", -1, "", "<Value>0.</Value>"},
    };
}

// More damage, each told with its line: the rest loads as written, the
// damaged place as the box says, and the file is kept byte for byte.
TEST_F(StateDamage, DamageReadAsTheBoxSays)
{
    std::string const good = written();
    for (DamageRow const& r : damageRows()) {
        SCOPED_TRACE(r.what);
        clean();
        std::string const bytes = replaced(good, r.from, r.to);
        writeAll(path, bytes);
        std::vector<std::string> const boxes = load();
        ASSERT_EQ(1u, boxes.size());
        std::string const first = "could not be read (line " + std::to_string(lineOf(bytes, r.at)) + ": " + r.fault;
        EXPECT_NE(std::string::npos, boxes[0].find(first)) << boxes[0];
        EXPECT_NE(std::string::npos, boxes[0].find("the readable part was loaded")) << boxes[0];
        EXPECT_TRUE(bytes == readAll(path + ".damaged")) << "the copy is not the file";
        EXPECT_TRUE(bytes == readAll(path)) << "the file itself stays until a save";
        ASSERT_EQ(8, depth());
        EXPECT_EQ(1, historyCount());
        EXPECT_EQ(typedText, typed());
        for (int i = 0; i < 8; ++i) {
            std::string const want = 7 - i == r.deepest ? r.shown : str2atom(stackTexts[i]).getstring(12);
            EXPECT_EQ(want, level(7 - i)) << i;
        }
        std::string const saved = core().StateBytes(core().CurrentSettings());
        EXPECT_TRUE(r.saved.empty() || saved.find(r.saved) != std::string::npos) << saved;
        EXPECT_EQ(std::string::npos, saved.find("inf")) << saved;
    }
}

// A file whose texts hold references and CDATA sections reads them as
// their text, without a box.
TEST_F(StateDamage, ReferencesAndCDataReadAsTheirText)
{
    std::string const good = written();
    struct Row {
        char const* what;
        std::string from, to;
        int deepest;
        std::string shown;
    } const rows[] = {
        {"a decimal reference", "&quot;abc&quot;", "&quot;a&#66;c&quot;", 5, "\"aBc\""},
        {"a hexadecimal reference", "&quot;abc&quot;", "&#x22;a&#x62;c&#34;", 5, "\"abc\""},
        {"the degree sign by its code", ">5_m<", ">5_&#176;C<", 6, "5_\260C"},
        {"a CDATA section", ">45.6<", "><![CDATA[7]]><", 7, atom(7.0).getstring(12)},
        {"a CDATA section in a string", "&quot;abc&quot;", "&quot;<![CDATA[a<b>&c]]>&quot;", 5, "\"a<b>&c\""},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.what);
        clean();
        writeAll(path, replaced(good, r.from, r.to));
        std::vector<std::string> const boxes = load();
        EXPECT_TRUE(boxes.empty()) << boxes[0];
        ASSERT_EQ(8, depth());
        EXPECT_EQ(r.shown, level(r.deepest));
        EXPECT_FALSE(exists(path + ".damaged"));
    }
}

// A character the code page lacks, in a file saved as UTF-8 or UTF-16, or
// a broken one, loses only itself: the box names it with its line, the rest
// loads, and the file is kept byte for byte.
TEST_F(StateDamage, ACharacterOutsideTheCodePageLosesOnlyItself)
{
    std::string const good = written();
    std::string const lacks = ", which the code page (windows-1250) lacks, was left out";
    // '~' (which the file has nowhere) marks where the character goes.
    std::string const inString = replaced(good, "&quot;abc&quot;", "&quot;a~bc&quot;");
    std::string const inLine = replaced(good, std::string(">") + typedText + "<", ">25_~\260C<");
    struct Row {
        char const* what;
        std::string bytes;
        std::string fault;
        std::string at;  // a text on its line
    } const rows[] = {
        {"UTF-8, in a string", utf8Of(inString, "\xE2\x88\x91"), "the character U+2211" + lacks, "a~bc"},
        {"UTF-8, in the typed line", utf8Of(inLine, "\xE2\x88\x91"), "the character U+2211" + lacks, "25_~"},
        {"UTF-8, broken", utf8Of(inString, "\xE2\x88"), "a broken character was left out", "a~bc"},
        {"UTF-8, a stray byte", utf8Of(inLine, "\x91"), "a broken character was left out", "25_~"},
        {"UTF-16, in a string", utf16Of(inString, 0x2211), "the character U+2211" + lacks, "a~bc"},
        {"UTF-16, in the typed line", utf16Of(inLine, 0x2211), "the character U+2211" + lacks, "25_~"},
        {"UTF-16, half a pair", utf16Of(inString, 0xD835), "a broken character was left out", "a~bc"},
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.what);
        clean();
        writeAll(path, r.bytes);
        std::vector<std::string> const boxes = load();
        ASSERT_EQ(1u, boxes.size());
        std::string const source = r.at == "a~bc" ? inString : inLine;
        std::string const first = "could not be read (line " + std::to_string(lineOf(source, r.at)) + ": " + r.fault + ")";
        EXPECT_NE(std::string::npos, boxes[0].find(first)) << boxes[0];
        EXPECT_NE(std::string::npos, boxes[0].find("the readable part was loaded")) << boxes[0];
        EXPECT_TRUE(r.bytes == readAll(path + ".damaged"));
        EXPECT_TRUE(r.bytes == readAll(path));
        ASSERT_EQ(8, depth());
        EXPECT_EQ("\"abc\"", level(5));
        EXPECT_EQ(1, historyCount());
        EXPECT_EQ(typedText, typed());
    }
}

// Values beyond the stack's room are counted while the file is read, not
// built: the document holds what the stack keeps.
TEST_F(StateDamage, ValuesBeyondTheStackAreCountedNotBuilt)
{
    std::string text = "<KQCalc><RPN><Stack>";
    for (int i = 1; i <= 5000; ++i)
        text += "<Atom type=\"3\" format=\"1\" name=\"\">" + std::to_string(i) + "</Atom>";
    text += "</Stack></RPN></KQCalc>";
    writeAll(path, text);
    start();
    TCalcStateData data;
    calctest::readStateFile(path, data);
    ASSERT_EQ(1u, shell().errors.size());
    EXPECT_NE(std::string::npos, shell().errors[0].find("1024 slots: 3976 values were left out")) << shell().errors[0];
    EXPECT_EQ(std::string::npos, shell().errors[0].find("could not be read")) << shell().errors[0];
    xmlnode* stack = screenElement(data, "RPN")->getNodeByName("Stack");
    EXPECT_EQ(1024, stack->count());
    EXPECT_EQ(3976, stack->droppedChildren());
    EXPECT_EQ("5000", level(0));
    EXPECT_EQ("3977", level(1023));
}

// Every kind of value in every format, variables, the history, the typed
// line and every setting, as the program writes them, come back without a box.
TEST_F(StateDamage, AFileTheProgramWroteLoadsWithoutABox)
{
    char const* const values[] = {"45.6",     "-0.",      "1.5E-300", "1.7976931348623157E308", "5_m",
                                  "2.5_km/h", "\"a<b&c\"", "\"\"",    "#hFFFFFFFF",             "#o777",
                                  "#b101",    "-7",       "(1,-2)",   "[1 (2,3) -4]",           "'SIN(X)+1'",
                                  "True",     "False",    "25_\260C", "X"};
    int n = 0;
    for (char const* t : values) {
        for (unsigned char format : {aifDec, aifExp, aifFixed}) {
            atom a = str2atom(t);
            if (a.type() == aDouble || a.type() == aMeasure || a.type() == aComplex)
                a = atom(a, format);
            core().Stack()->push(a);
        }
        atom v = str2atom(t);
        v.setname(("V" + std::to_string(n++)).c_str());
        core().Variables()->addatom(v, nullptr);
    }
    core().Stack()->push(atom(HUGE_VAL, aifDec));
    core().Stack()->push(atom(std::nan(""), aifExp));
    core().Algebraic()->History().addItem(new THistoryItem("2+3", atom(5, aifDec), "5"));
    core().Algebraic()->History().addItem(new THistoryItem("\"a\"&\"b\"", atom(), "\"ab\""));
    lcd->inputLine->InsertText("  1+\"<&>\" ");
    core().SetWorkingMode(algModeName);
    core().SetPrecision(9);
    core().SetAngleMeasure(amDeg);
    core().SetDisplayFormat(aifFixed);
    TCalcSettings settings = core().CurrentSettings();
    settings.left = -20;
    settings.top = 30000;
    settings.stayOnTop = true;
    int const values_ = depth();
    int const variables = core().Variables()->count();
    std::string const text = core().StateDocument(settings)->saveToString().chars();
    ASSERT_TRUE(core().StateDocument(settings)->saveToFile(path.c_str()));

    start();
    TCalcStateData data;
    calctest::readStateFile(path, data);
    EXPECT_TRUE(shell().errors.empty()) << shell().errors[0];
    EXPECT_FALSE(data.faults().any()) << lcdtest::str(data.problem());
    EXPECT_FALSE(exists(path + ".damaged"));
    EXPECT_EQ(values_, depth());
    EXPECT_EQ(variables, core().Variables()->count());
    EXPECT_EQ(2, historyCount());
    EXPECT_EQ(-20, data.settings.left);
    EXPECT_EQ(30000, data.settings.top);
    EXPECT_TRUE(data.settings.stayOnTop);
    EXPECT_EQ(9, core().Stack()->getprecision());
    EXPECT_EQ(amDeg, core().Stack()->getanglemeasure());
    EXPECT_EQ(aifFixed, core().Stack()->getdisplayformat());
    // And it writes the same file again.
    EXPECT_EQ(text, std::string(core().StateDocument(settings)->saveToString().chars()));
}

}  // namespace

namespace {

// A string value of n characters c.
atom stringOf(int n, char c)
{
    return atom(("\"" + std::string(static_cast<std::size_t>(n), c) + "\"").c_str());
}

}  // namespace

// The largest state the stack and the typed line hold: every value a string
// at the text bound of the character with the longest escape. It is written
// within the reader's bound, whole, and reads back whole without a box.
TEST_F(StateDamage, TheLargestStateIsWrittenWholeAndReadsBack)
{
    atom const longest = stringOf(kMaxTextLength, '"');
    ASSERT_EQ(aString, longest.type());
    ASSERT_EQ(std::string(static_cast<std::size_t>(kMaxTextLength), '"'), std::string(longest.text()));
    ASSERT_EQ(stateStackSlots, core().Stack()->getcapacity());
    for (int i = 0; i < stateStackSlots; ++i)
        ASSERT_TRUE(core().Stack()->push(longest)) << i;
    lcd->inputLine->InsertText(XString(std::string(static_cast<std::size_t>(kMaxTextLength), '"').c_str()));
    ASSERT_EQ(kMaxTextLength, lcd->inputLine->Length());
    TStateCut cut;
    std::string bytes = core().StateBytes(core().CurrentSettings(), &cut);
    EXPECT_FALSE(cut.any());
    EXPECT_LE(static_cast<long long>(bytes.size()), maxStateFileSize);
    // Every character of the texts took its longest escape.
    EXPECT_GT(static_cast<long long>(bytes.size()), (stateStackSlots + 1LL) * kMaxTextLength * xmlMaxEscapeLength);
    writeAll(path, bytes);
    std::string().swap(bytes);

    start();
    TCalcStateData data;
    calctest::readStateFile(path, data);
    EXPECT_TRUE(shell().errors.empty()) << shell().errors[0];
    EXPECT_FALSE(exists(path + ".damaged"));
    ASSERT_EQ(stateStackSlots, depth());
    for (int n : {0, stateStackSlots / 2, stateStackSlots - 1})
        EXPECT_TRUE(core().Stack()->peek(n).text() && std::string(core().Stack()->peek(n).text()) == longest.text())
            << n;
    EXPECT_EQ(kMaxTextLength, lcd->inputLine->Length());
}

// A state larger than the bound (the history, the variables and the names
// have none) leaves out the oldest history lines, then the last variables,
// then the deepest values, as far as it must; what is written reads back.
TEST_F(StateDamage, AStatePastTheBoundLeavesOutTheLeastMissedAndSaysSo)
{
    // Six history lines, four variables and five values of about 10,000 bytes each.
    auto fill = [] {
        std::string const expression = "\"" + std::string(10000, 'x') + "\"";
        for (int i = 0; i < 6; ++i)
            core().Algebraic()->History().addItem(
                new THistoryItem(expression.c_str(), atom(i, aifDec), std::to_string(i).c_str()));
        for (int i = 0; i < 4; ++i) {
            atom v = stringOf(10000, 'v');
            v.setname(("V" + std::to_string(i)).c_str());
            core().Variables()->addatom(v, nullptr);
        }
        for (int i = 0; i < 5; ++i)
            core().Stack()->push(stringOf(10000, static_cast<char>('a' + i)));
    };
    fill();
    TCalcSettings const settings = core().CurrentSettings();
    long long const whole = static_cast<long long>(core().StateBytes(settings).size());
    struct Row {
        long long most;
        int history, variables, values;
    } const rows[] = {
        {whole, 0, 0, 0},
        {whole - 1, 1, 0, 0},
        {whole - 55000, 6, 0, 0},
        {whole - 65000, 6, 1, 0},
        {whole - 100000, 6, 4, 0},
        {whole - 110000, 6, 5, 1},  // X last
    };
    for (Row const& r : rows) {
        SCOPED_TRACE(r.most);
        TStateCut cut;
        std::string const bytes = core().StateBytes(settings, &cut, r.most);
        EXPECT_LE(static_cast<long long>(bytes.size()), r.most);
        EXPECT_EQ(r.history, cut.history);
        EXPECT_EQ(r.variables, cut.variables);
        EXPECT_EQ(r.values, cut.values);
        // It reads back without a box: the newest lines, X and the first
        // variables, the top values.
        writeAll(path, bytes);
        start();
        TCalcStateData data;
        calctest::readStateFile(path, data);
        EXPECT_TRUE(shell().errors.empty()) << shell().errors[0];
        EXPECT_EQ(6 - r.history, historyCount());
        EXPECT_EQ(std::max(1, 5 - r.variables), core().Variables()->count());  // X is always there
        ASSERT_EQ(5 - r.values, depth());
        EXPECT_EQ('e', core().Stack()->peek(0).text()[0]);
        EXPECT_EQ('a' + r.values, core().Stack()->peek(depth() - 1).text()[0]);
        start();
        fill();
    }
    TStateCut cut;
    cut.history = 6;
    cut.values = 1;
    EXPECT_EQ("The saved state [f.xml] would be larger than a state file may be (" +
                  std::to_string(maxStateFileSize >> 20) +
                  " MB); left out of it: 6 oldest history lines, 1 deepest stack value.",
              lcdtest::str(stateCutText("f.xml", cut)));
}

// A damaged file whose copy cannot be made (a folder in the way of the
// copy's file) is told with the system's reason and stays as it was; the
// core names it for the exit, which then asks before saving over it.
TEST_F(StateDamage, ACopyThatFailsNamesWhyAndIsRemembered)
{
    std::string const bytes = replaced(written(), "<Stack>", "<Stacx>");
    writeAll(path, bytes);
    std::string const blocker = path + ".damaged" + filesave::tempSuffix();
    ASSERT_TRUE(testsupport::makeDir(blocker.c_str()));
    // The system's words for the step that fails.
    platform::clearSystemError();
    ASSERT_EQ(nullptr, std::fopen(blocker.c_str(), "wb"));
    std::string const reason = platform::systemErrorText();
    ASSERT_FALSE(reason.empty());
    EXPECT_EQ(" (" + reason.substr(0, reason.find_last_not_of(". ") + 1) + ")",
              lcdtest::str(causeInParentheses(reason)));
    std::vector<std::string> const boxes = load();
    testsupport::removeDir(blocker.c_str());
    ASSERT_EQ(1u, boxes.size());
    std::string const ending = " The file could not be kept" + lcdtest::str(causeInParentheses(reason)) +
                               "; the exit asks before the session is saved over it.";
    ASSERT_GT(boxes[0].size(), ending.size());
    EXPECT_EQ(ending, boxes[0].substr(boxes[0].size() - ending.size())) << boxes[0];
    std::string const fault = "line " + std::to_string(lineOf(bytes, "<Stacx>")) + ": <Stacx> has no end tag";
    EXPECT_NE(std::string::npos, boxes[0].find(fault)) << boxes[0];
    EXPECT_EQ(path, lcdtest::str(core().UnkeptDamage()));
    EXPECT_TRUE(bytes == readAll(path)) << "the damaged file changed";
    EXPECT_FALSE(exists(path + ".damaged"));
    EXPECT_EQ(1, historyCount());  // what read was loaded
    // A file that reads, and one kept aside, leave nothing to ask about.
    writeAll(path, written());
    EXPECT_TRUE(load().empty());
    EXPECT_EQ("", lcdtest::str(core().UnkeptDamage()));
    writeAll(path, bytes);
    EXPECT_EQ(1u, load().size());
    EXPECT_EQ("", lcdtest::str(core().UnkeptDamage()));
    EXPECT_TRUE(bytes == readAll(path + ".damaged"));
}

// A vector's text is as long as its cells make it: one of 20,001 cells of
// 20 digits each, longer than any text may be, is written and reads back
// whole, without a box.
TEST_F(StateDamage, AVectorLongerThanATextReadsBack)
{
    std::string typed = "[";
    for (int i = 0; i < 20000; ++i)
        typed += "1 ";
    typed += "1]";
    ASSERT_LE(static_cast<int>(typed.size()), TInputLine::maxLength);
    atom const ones = str2atom(typed.c_str());
    ASSERT_EQ(aVector, ones.type());
    atom const scaled = ones * atom(1.2345678901234e-300, aifDec);
    ASSERT_EQ(aVector, scaled.type());
    std::string const text = atomStateText(scaled).c_str();
    ASSERT_GT(text.size(), 5u * kMaxTextLength);
    core().Stack()->push(scaled);
    writeAll(path, core().StateBytes(core().CurrentSettings()));
    std::vector<std::string> const boxes = load();
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    ASSERT_EQ(1, depth());
    EXPECT_EQ(text, std::string(atomStateText(core().Stack()->peek(0)).c_str()));
}
