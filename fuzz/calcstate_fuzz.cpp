// Covers: engine/calcstate.cpp engine/calcstate_value.cpp
// State file reader: any file's bytes give settings in their ranges, and variables
// and a typed line that the writer writes and the reader reads back the same.
#include <cstdio>
#include <string>

#include "engine/atomlist.h"
#include "engine/calcstate.h"
#include "fuzz/fuzz_support.h"

namespace {

// A null c_str() becomes empty text, since a std::string must not be built from a null pointer;
// null and empty therefore compare as equal in the checks below.
std::string str(XString const& s) { return s.c_str() ? s.c_str() : ""; }

bool sameSettings(TCalcSettings const& a, TCalcSettings const& b)
{
    return a.left == b.left && a.top == b.top && a.stayOnTop == b.stayOnTop && a.mode == b.mode &&
           a.precision == b.precision && a.angleMeasure == b.angleMeasure && a.displayFormat == b.displayFormat;
}

void checkRanges(TCalcSettings const& s)
{
    if (s.precision < minPrecision || s.precision > maxPrecision) fuzz::fail("precision out of range");
    if (s.angleMeasure != 1 && s.angleMeasure != 2) fuzz::fail("angle measure not a measure");
    if (s.displayFormat != 0 && s.displayFormat != aifExp && s.displayFormat != aifFixed)
        fuzz::fail("display format not a format");
    // "?" is accepted beside the two named modes, so a file that settles on neither still passes.
    if (s.mode != "?" && s.mode != "RPN" && s.mode != "ALG") fuzz::fail("mode not a mode");
}

}  // namespace

// The input is read once as arbitrary bytes, then written and read again; the first result is the
// reference, so the second read must match it in settings, typed line, cursor and variables.
extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    TCalcStateData first;
    readCalcState(fileload::flRead, std::string(reinterpret_cast<char const*>(data), size), first);
    // Even an empty input counts as a file that was read. Other statuses pass here, because
    // arbitrary bytes may well be damaged.
    if (first.status == ssMissing) fuzz::fail("a file read as no file");
    checkRanges(first.settings);

    // What was read, written and read again, is the same.
    atomlist vars;
    for (atom const& v : first.variables) vars.addatom(v, nullptr);
    std::unique_ptr<xmltree> doc = buildCalcState(first.settings, &vars);
    addTypedLine(*doc, first.typedLine, first.typedCursor);
    TCalcStateData again;
    readCalcState(fileload::flRead, doc->saveToBytes(), again);
    // This check is stricter than the one after the first read: the writer produced these bytes,
    // so only ssRead will do.
    if (again.status != ssRead) fuzz::fail("written state does not read");
    if (!sameSettings(first.settings, again.settings)) fuzz::fail("settings changed on save and load");
    if (str(again.typedLine) != str(first.typedLine) || again.typedCursor != first.typedCursor)
        fuzz::fail("typed line changed on save and load");
    // The sizes must be compared before the loop, which indexes both lists with one counter.
    // Variables are matched by position, so their order has to survive too.
    if (again.variables.size() != first.variables.size()) fuzz::fail("variables lost on save and load");
    for (size_t i = 0; i < first.variables.size(); ++i) {
        atom const& a = first.variables[i];
        atom const& b = again.variables[i];
        std::string const an = a.name() ? a.name() : "", bn = b.name() ? b.name() : "";
        bool const kind = a.type() == b.type() && a.format() == b.format() && an == bn;
        bool const value = str(atomStateText(a)) == str(atomStateText(b)) &&
                           std::string(a.getstring(12)) == b.getstring(12);
        // Both sides are printed first because fuzz::fail aborts.
        if (!kind || !value) {
            std::fprintf(stderr, "[%s] %d/%d %s -> [%s] %d/%d %s\n", an.c_str(), a.type(), a.format(),
                         str(atomStateText(a)).c_str(), bn.c_str(), b.type(), b.format(), str(atomStateText(b)).c_str());
            // When kind holds, the value must be what differed; if both differ, the kind is
            // reported.
            fuzz::fail(kind ? "variable value changed" : "variable kind changed");
        }
    }
    return 0;
}
