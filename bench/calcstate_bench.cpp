// The state file of a full session: a full stack of 1024 values of mixed
// kinds, a history of 1000 lines and 100 variables, saved to a file and
// loaded back (the screens' elements written and read the way they do).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/atomlist.h"
#include "engine/calcstate.h"
#include "engine/razazi.h"

namespace {

// A session is built once in memory and shared by both benchmarks. Saving turns it into an XML
// tree and writes the file; loading reads the file back through the tree into fresh containers and
// compares their sizes with these constants. Both use the same file name, relative to the working
// directory, and remove the file when they end.
int const stackSize = 1024;
int const historyLines = 1000;
int const variableCount = 100;
char const* const benchFile = "calcstate_bench.xml";

// One value of each kind in turn.
atom mixed(int i)
{
    double const cells[3] = {i * 0.5, 1.0 / (i + 1), -2.0};
    // The text case carries <, > and &, so the writer has to escape them: i = 7 gives "text <7> &
    // more" with its quotes.
    switch (i % 9) {
    case 0: return atom(i * 12345, aifDec);
    case 1: return atom(-i, aifHex);
    case 2: return atom(1.0 / (i + 3), aifDec);
    case 3: return atom(i * 1e-20, aifExp);
    case 4: return atom(CComplex(i, -1.0 / (i + 1)));
    case 5: return atom(CVector(cells, 3));
    case 6: return atom(CMeasure(i * 0.25, XString("km/h")), aifDec);
    case 7: return atom(("\"text <" + std::to_string(i) + "> & more\"").c_str());
    default: return atom(("'x^" + std::to_string(i) + "+1'").c_str());
    }
}

struct Session {
    std::vector<atom> stack;
    std::vector<std::string> history;
    atomlist variables;
    Session()
    {
        for (int i = 0; i < stackSize; ++i)
            stack.push_back(mixed(i));
        // Odd lines contain a < as well. Even ones are copied into a std::string at once, since
        // the atom they are read from is a temporary.
        for (int i = 0; i < historyLines; ++i)
            history.push_back(i % 2 ? "SIN(" + std::to_string(i) + ")*2<3" : std::string(mixed(i).getstring(12)));
        for (int i = 0; i < variableCount; ++i)
            variables.addatom(new atom(mixed(i)), ("V" + std::to_string(i)).c_str(), nullptr);
    }
};

// Built on the first call, which both benchmarks make before their timed loop, so the construction
// is not measured.
Session const& session()
{
    static Session const s;
    return s;
}

// The element names must match those LoadState looks up: Stack under RPN, Items under Algebra.
// Building the tree counts towards the save time.
bool save(Session const& s)
{
    std::unique_ptr<xmltree> doc = buildCalcState(TCalcSettings(), &s.variables);
    xmlnode* stack = doc->addNode("Stack", "", addScreenElement(*doc, "RPN"));
    for (atom const& v : s.stack)
        addStateValue(*doc, stack, "Atom", v, saNameLast);
    xmlnode* items = doc->addNode("Items", "", addScreenElement(*doc, "Algebra"));
    for (std::string const& line : s.history)
        doc->addNode("Item", line.c_str(), items);
    return doc->saveToFile(benchFile);
}

void SaveState(benchmark::State& state)
{
    Session const& s = session();
    for (auto _ : state)
        if (!save(s))
            state.SkipWithError("state file not written");
    std::remove(benchFile);
}
BENCHMARK(SaveState)->Unit(benchmark::kMillisecond);

void LoadState(benchmark::State& state)
{
    // One save before the loop supplies the file that every iteration reads.
    if (!save(session()))
        state.SkipWithError("state file not written");
    for (auto _ : state) {
        // Declared inside the loop, so each pass starts empty and its clean-up is timed too.
        TCalcStateData data;
        std::string bytes;
        fileload::TResult const found = fileload::load(benchFile, maxStateFileSize, bytes);
        readCalcState(found, std::move(bytes), data);
        std::vector<atom> stack;
        xmlnode* rpn = screenElement(data, "RPN");
        xmlnode* list = rpn ? rpn->getNodeByName("Stack") : nullptr;
        // A missing element leaves a null list and no values, which the size check below then
        // reports.
        for (xmlnode* e = list ? list->getFirstCh() : nullptr; e; e = e->getNext()) {
            stack.emplace_back();
            readStateValue(e, stack.back());
        }
        std::vector<XString> history;
        xmlnode* algebra = screenElement(data, "Algebra");
        xmlnode* items = algebra ? algebra->getNodeByName("Items") : nullptr;
        for (xmlnode* e = items ? items->getFirstCh() : nullptr; e; e = e->getNext())
            history.push_back(e->getValue());
        atomlist variables;
        applyStateVariables(data.variables, variables);
        // Sizes alone are compared, 1024, 1000 and 100, which keeps the check cheap within the
        // timed loop.
        if (data.status != ssRead || stack.size() != stackSize || history.size() != historyLines ||
            variables.count() != variableCount)
            state.SkipWithError("state did not read back whole");
    }
    std::remove(benchFile);
}
BENCHMARK(LoadState)->Unit(benchmark::kMillisecond);

}  // namespace
