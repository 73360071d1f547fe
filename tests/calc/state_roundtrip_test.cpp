// The state the core writes and reads back, as bytes, without a window:
// every kind of value in every form on the stack and in the variables, the
// formats the values keep, the defaults of what a file lacks, and a state
// file written by an earlier build (tests/calc/data), which keeps reading
// as it was written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "calc/TCalcCore.h"
#include "core/astrings.h"
#include "engine/atom.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/THistory.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcTVM.h"
#include "modes/uCalcUnitConv.h"
#include "numeric/ameasure.h"
#include "tests/calc/support/coretest.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/bytefiles.h"
#include "tests/support/tempfile.h"

using calctest::core;
using calctest::shell;

namespace {

std::string text(XString const& s) { return s.c_str() ? s.c_str() : ""; }

atom measured(double x, char const* unit, bool exponentForm, unsigned char format = aifDec)
{
    CMeasure m(x, XString(unit));
    m.SetExponentForm(exponentForm);
    return atom(m, format);
}

CVector cells(std::initializer_list<CComplex> list) { return CVector(list.begin(), int(list.size())); }

// Every kind of value in the forms and formats it can show in.
std::vector<atom> everyKind()
{
    double const inf = HUGE_VAL;
    return {
        str2atom("1E-20_m"), str2atom("6.02E23_1/mol"), str2atom("1E20_m"), str2atom("1.5E3_km"),
        str2atom("-2.5E-7_s"), str2atom("0E0_m"), str2atom("12.5_km/h"), str2atom("0_m"),
        measured(1e-20, "m", false), measured(1e20, "m", false), measured(6.02e23, "kg", false),
        measured(1500, "km", false, aifExp), measured(1500, "km", true, aifExp), measured(1e-20, "m", false, aifFixed),
        measured(inf, "m", false), str2atom("25_\260C"),
        atom(0.5, aifDec), atom(1e-20, aifDec), atom(123456789012345678.0, aifDec), atom(-2.5e300, aifDec),
        atom(1.0 / 3, aifExp), atom(1e-300, aifExp), atom(2.25, aifFixed), atom(1e-30, aifFixed), atom(inf, aifDec),
        atom(-0.0, aifDec), atom(std::nan(""), aifExp),
        atom(42, aifDec), atom(-1, aifHex), atom(255, aifHex), atom(-8, aifOct), atom(5, aifBin), atom(-5, aifBin),
        atom(CComplex(1, -2)), atom(CComplex(1e-20, 1.0 / 3)), atom(CComplex(2, 3e30), aifExp),
        atom(cells({{1, 0}, {2, 3}, {1e-20, 0}})), atom(cells({{1, 0}, {2, 3}, {inf, 0}})),
        atom(cells({{0, inf}, {-inf, 0}, {-0.5, 1e-30}})),
        atom("\"a<b & c\""), atom("\"\""), atom("\"&#66; ]]> \""), atom("'x+1'"), atom("'a<b'"), atom("abc"),
        atom(true), atom(false),
    };
}

// Equal in kind, format, name, value to the last bit, unit and the form shown.
::testing::AssertionResult sameValue(atom const& a, atom const& b)
{
    std::string const an = a.name() ? a.name() : "", bn = b.name() ? b.name() : "";
    bool const flags = a.type() != aMeasure || b.type() != aMeasure ||
                       a.asmeasure()->ExponentForm() == b.asmeasure()->ExponentForm();
    if (a.type() == b.type() && a.format() == b.format() && an == bn && flags &&
        text(atomStateText(a)) == text(atomStateText(b)) && std::string(a.getstring(12)) == b.getstring(12))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.getstring(12) << " " << a.type() << "/" << int(a.format()) << " vs "
                                         << b.getstring(12) << " " << b.type() << "/" << int(b.format());
}

class StateRoundTrip : public testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override
    {
        calctest::reset();
        lcd.reset();
    }
    // A new core, as at a start.
    void start()
    {
        calctest::reset();
        lcd = lcdtest::makeLcd();
        ASSERT_TRUE(lcd);
        core().Create();
    }
    // The bytes the core writes, read by a new core: what it read.
    TCalcStateData restart(TCalcSettings const& settings)
    {
        std::string const bytes = core().StateBytes(settings);
        start();
        TCalcStateData data;
        core().ReadState("kqcalc.xml", fileload::flRead, bytes, data);
        return data;
    }
    TCalcTVM& tvm() const { return *static_cast<TCalcTVM*>(core().TVM()); }
    TCalcUnitConv& converter() const { return *static_cast<TCalcUnitConv*>(core().UnitConverter()); }
    atomstack& stack() const { return *core().Stack(); }
    atomlist& variables() const { return *core().Variables(); }
    THistoryList& history() const { return core().Algebraic()->History(); }

    lcdtest::LcdPtr lcd{nullptr, nullptr};
};

TEST_F(StateRoundTrip, EveryKindInEveryFormComesBackOnTheStackAndInTheVariables)
{
    std::vector<atom> const values = everyKind();
    int n = 0;
    for (atom const& v : values) {
        stack().push(v);
        variables().addatom(new atom(v), ("V" + std::to_string(n++)).c_str(), nullptr);
    }
    TCalcStateData const data = restart(core().CurrentSettings());
    EXPECT_TRUE(shell().errors.empty()) << shell().errors[0];
    EXPECT_EQ(ssRead, data.status);
    ASSERT_EQ(n, stack().count());
    ASSERT_EQ(n + 1, variables().count());
    for (int i = 0; i < n; ++i) {
        atom const& v = values[i];
        EXPECT_TRUE(sameValue(v, stack().peek(n - 1 - i))) << "stack " << i;
        EXPECT_TRUE(sameValue(atom(v, ("V" + std::to_string(i)).c_str()), *variables().getAtom(i + 1)))
            << "variable " << i;
    }
}

// Each value comes back in the format it showed in before the exit; the
// display format applies to the values pushed after the start.
TEST_F(StateRoundTrip, LoadedValuesKeepTheirOwnFormats)
{
    struct {
        atom value;
        unsigned char format;
    } const values[] = {
        {atom(0.25, aifDec), aifDec},
        {atom(1234.5, aifExp), aifExp},
        {atom(0.5, aifFixed), aifFixed},
        {atom(CComplex(1, 2), aifExp), aifExp},
        {atom(CComplex(1, 2), aifFixed), aifFixed},
        {atom(*str2atom("1.5_km").asmeasure(), aifExp), aifExp},
        {atom(7, aifHex), aifHex},
    };
    int const n = static_cast<int>(sizeof values / sizeof values[0]);
    for (unsigned char display : {formatDefault, aifExp, aifFixed}) {
        SCOPED_TRACE(int(display));
        start();
        for (auto const& v : values)
            stack().push(v.value);
        core().SetDisplayFormat(display);
        restart(core().CurrentSettings());
        ASSERT_EQ(n, stack().count());
        EXPECT_EQ(display, stack().getdisplayformat());
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(values[i].format, stack().peek(n - 1 - i).format()) << "value " << i;
        stack().push(atom(2.0, aifDec));
        EXPECT_EQ(display == formatDefault ? aifDec : display, stack().peek(0).format());
    }
}

// A register or the converter's value that is not finite (a solve at a
// rate of 0) is written as what it reads back as, so that no text the
// reader refuses is ever saved for them.
TEST_F(StateRoundTrip, RegistersAndTheConverterAreWrittenAsTheyReadBack)
{
    tvm().values[tvmPV] = HUGE_VAL;
    tvm().values[tvmPY] = std::nan("");
    tvm().values[tvmFV] = 2.5;
    converter().value = -HUGE_VAL;
    std::string const bytes = core().StateBytes(core().CurrentSettings());
    EXPECT_NE(std::string::npos, bytes.find("<PV>0.</PV>")) << bytes;
    EXPECT_NE(std::string::npos, bytes.find("<PY>12</PY>")) << bytes;
    EXPECT_NE(std::string::npos, bytes.find("<Value>0.</Value>")) << bytes;
    EXPECT_EQ(ssRead, restart(core().CurrentSettings()).status);
    EXPECT_TRUE(shell().errors.empty()) << shell().errors[0];
    EXPECT_EQ(2.5, tvm().values[tvmFV]);
}

TEST_F(StateRoundTrip, MissingElementsKeepTheDefaults)
{
    TCalcStateData data;
    core().ReadState("kqcalc.xml", fileload::flRead, "<?xml version=\"1.0\"?>\r\n<KQCalc>\r\n</KQCalc>\r\n", data);
    EXPECT_TRUE(shell().errors.empty()) << shell().errors[0];
    EXPECT_EQ(ssRead, data.status);
    EXPECT_FALSE(data.hasPosition);
    EXPECT_EQ(5, stack().getprecision());
    EXPECT_EQ(amRad, stack().getanglemeasure());
    EXPECT_EQ(0, stack().getdisplayformat());
    EXPECT_EQ(1, variables().count());
    EXPECT_EQ(0, stack().count());
    EXPECT_EQ(0, history().count());
    EXPECT_EQ(12.0, tvm().values[tvmPY]);
}

// The kept file: what the program held when it wrote it (every kind of value
// on the stack and in the variables, two history lines, a typed line, the
// TVM registers, the converter, every setting), as fillEverything puts it.
char const* const keptFile = KQ_TEST_DATA_DIR "/kqcalc-everything.xml";

TCalcSettings everySetting()
{
    TCalcSettings s;
    s.left = -20;
    s.top = 30000;
    s.stayOnTop = true;
    s.mode = algModeName;
    s.precision = 9;
    s.angleMeasure = amDeg;
    s.displayFormat = aifFixed;
    return s;
}

double const registers[tvmRegisterCount] = {360, 12, 6.5, 200000, -1264.136046, 1e-20};

void fillEverything(TCalcCore& core, TInputLine& line)
{
    int n = 0;
    for (atom const& v : everyKind()) {
        core.Stack()->push(v);
        core.Variables()->addatom(new atom(v), ("V" + std::to_string(n++)).c_str(), nullptr);
    }
    core.Algebraic()->History().addItem(new THistoryItem("2+3", atom(5, aifDec), "5"));
    core.Algebraic()->History().addItem(new THistoryItem("1/3", atom(1.0 / 3, aifDec), "0.33333"));
    line.InsertText("1+\"<&>\"");
    line.SetCursorPos(2);
    TCalcTVM& tvm = *static_cast<TCalcTVM*>(core.TVM());
    for (int i = 0; i < tvmRegisterCount; ++i)
        tvm.values[i] = registers[i];
    TCalcUnitConv& converter = *static_cast<TCalcUnitConv*>(core.UnitConverter());
    TStringList units, names;
    converter.categoryId = converter.categoryIds->String(1).ToInt();
    GetMeasuresInCategory(converter.categoryId, &units, &names);
    converter.baseUnit = units.String(1);
    converter.value = 12.5;
}

// What a core holds of its state.
struct Held {
    std::vector<atom> stack, variables;
    std::vector<THistoryItem> history;
    std::string typed;
    int cursor = 0;
    std::vector<double> registers;
    int category = 0;
    std::string unit;
    double value = 0;
    std::string mode;
    int precision = 0, angleMeasure = 0, displayFormat = 0;
};

Held held(TCalcCore& core, TInputLine const& line)
{
    Held h;
    for (int i = core.Stack()->count() - 1; i >= 0; --i)
        h.stack.push_back(core.Stack()->peek(i));
    for (int i = 0; i < core.Variables()->count(); ++i)
        h.variables.push_back(*core.Variables()->getAtom(i));
    THistoryList& history = core.Algebraic()->History();
    for (int i = 0; i < history.count(); ++i)
        h.history.push_back(*history.item(i));
    h.typed = lcdtest::str(line.text);
    h.cursor = line.cursor;
    TCalcTVM& tvm = *static_cast<TCalcTVM*>(core.TVM());
    h.registers.assign(tvm.values, tvm.values + tvmRegisterCount);
    TCalcUnitConv& converter = *static_cast<TCalcUnitConv*>(core.UnitConverter());
    h.category = converter.categoryId;
    h.unit = text(converter.baseUnit);
    h.value = converter.value;
    h.mode = text(core.ModeName());
    h.precision = core.Stack()->getprecision();
    h.angleMeasure = core.Stack()->getanglemeasure();
    h.displayFormat = core.Stack()->getdisplayformat();
    return h;
}

void expectSame(Held const& wrote, Held const& read)
{
    ASSERT_EQ(wrote.stack.size(), read.stack.size());
    for (std::size_t i = 0; i < read.stack.size(); ++i)
        EXPECT_TRUE(sameValue(wrote.stack[i], read.stack[i])) << "stack " << i;
    ASSERT_EQ(wrote.variables.size(), read.variables.size());
    for (std::size_t i = 0; i < read.variables.size(); ++i)
        EXPECT_TRUE(sameValue(wrote.variables[i], read.variables[i])) << "variable " << i;
    ASSERT_EQ(wrote.history.size(), read.history.size());
    for (std::size_t i = 0; i < read.history.size(); ++i) {
        EXPECT_EQ(text(wrote.history[i].expression), text(read.history[i].expression)) << i;
        EXPECT_EQ(text(wrote.history[i].text), text(read.history[i].text)) << i;
        // A result whose shown text is its value's keeps no value of its own.
        if (read.history[i].value.isnull())
            EXPECT_EQ(text(atomShortestText(wrote.history[i].value)), text(wrote.history[i].text)) << i;
        else
            EXPECT_TRUE(sameValue(wrote.history[i].value, read.history[i].value)) << "history " << i;
    }
    EXPECT_EQ(wrote.typed, read.typed);
    EXPECT_EQ(wrote.cursor, read.cursor);
    EXPECT_EQ(wrote.registers, read.registers);
    EXPECT_EQ(wrote.category, read.category);
    EXPECT_EQ(wrote.unit, read.unit);
    EXPECT_EQ(wrote.value, read.value);
    EXPECT_EQ(wrote.mode, read.mode);
    EXPECT_EQ(wrote.precision, read.precision);
    EXPECT_EQ(wrote.angleMeasure, read.angleMeasure);
    EXPECT_EQ(wrote.displayFormat, read.displayFormat);
}

// The settings fillEverything's core saves with.
void applySettings(TCalcCore& core)
{
    TCalcSettings const s = everySetting();
    core.SetWorkingMode(s.mode);
    core.SetPrecision(s.precision);
    core.SetAngleMeasure(s.angleMeasure);
    core.SetDisplayFormat(static_cast<unsigned char>(s.displayFormat));
}

// A file that an earlier build wrote reads as it was written, without a box:
// the format it has stays readable. (It was written by fillEverything's
// core: applySettings, then StateBytes(everySetting()).)
TEST_F(StateRoundTrip, AFileOfAnEarlierBuildReadsAsItWasWritten)
{
    // A copy where the program keeps it, so that what a damage sets aside stays here.
    std::string const path = "state_roundtrip_" + std::to_string(testsupport::processId()) + ".xml";
    std::string const bytes = testsupport::readAll(keptFile);
    ASSERT_FALSE(bytes.empty()) << keptFile;
    testsupport::writeAll(path, bytes);
    TCalcStateData data;
    calctest::readStateFile(path, data);
    for (char const* suffix : {"", ".damaged"})
        std::remove((path + suffix).c_str());
    EXPECT_TRUE(shell().errors.empty()) << shell().errors[0];
    EXPECT_EQ(ssRead, data.status);
    EXPECT_EQ(-20, data.settings.left);
    EXPECT_EQ(30000, data.settings.top);
    EXPECT_TRUE(data.settings.stayOnTop);
    Held const read = held(core(), *lcd->inputLine);

    start();
    fillEverything(core(), *lcd->inputLine);
    applySettings(core());
    Held const wrote = held(core(), *lcd->inputLine);
    ASSERT_FALSE(wrote.stack.empty());
    expectSame(wrote, read);
}

}  // namespace
