// Covers: core/cmdlineopt.cpp
// Command-line splitter: any text gives a list of options, and the tokens
// joined by single blanks split into the same options again.
#include <cstring>
#include <string>
#include <vector>

#include "core/cmdlineopt.h"
#include "fuzz/fuzz_support.h"

namespace {

// A null value and an empty one stay distinct: an option "a" without a value gives "a", one with
// an empty value gives "a=".
std::string token(TCmdLineOption const* o)
{
    std::string t = o->name();
    if (o->value()) t += std::string("=") + o->value();
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    std::string text = fuzz::text(data, size);
    // The splitter gets its own NUL-terminated copy, so text stays untouched as the reference for
    // the comparison after construction.
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back(0);
    TCmdLineOptions opts(buf.data());
    if (std::strcmp(buf.data(), text.c_str()) != 0) fuzz::fail("the text was changed");

    std::string joined;
    std::vector<std::string> tokens;
    for (int i = 0; i < opts.count(); ++i) {
        TCmdLineOption* o = opts[i];
        if (!o || !o->name()) fuzz::fail("option without name");
        tokens.push_back(token(o));
        if (tokens.back().empty()) fuzz::fail("empty option");
        if (i < 64) {  // lookups walk the list: a few are enough
            int first = opts.getOptionIndex(o->name());
            // A repeated name may be found at an earlier index: for "a b a", option 2 can be found
            // at 0. An index beyond i would mean the option itself was missed.
            if (first < 0 || first > i) fuzz::fail("option not found by its name");
            if (o->value() && !opts.getOptionValue(o->name())) fuzz::fail("value not found by name");
        }
        if (opts.getOptionValue(i) != o->value()) fuzz::fail("value by index differs");
        if (!joined.empty()) joined += ' ';
        joined += tokens.back();
    }
    // One past the end and -1 must both give null rather than an element.
    if (opts[opts.count()] || opts[-1]) fuzz::fail("option outside the list");
    (void)opts.haveOption("--tray");
    (void)opts.getOptionValue("--skinname");

    std::vector<char> again(joined.begin(), joined.end());
    again.push_back(0);
    TCmdLineOptions split(again.data());
    // Equal counts are needed before the loop below, which uses the new list's index on the saved
    // tokens.
    if (split.count() != opts.count()) fuzz::fail("joined tokens split differently");
    std::vector<char*> args;
    for (int i = 0; i < split.count(); ++i) {
        if (token(split[i]) != tokens[static_cast<size_t>(i)]) fuzz::fail("joined tokens differ");
        // These pointers refer to the strings inside tokens, so tokens must not be changed or
        // resized while args is in use.
        args.push_back(const_cast<char*>(tokens[static_cast<size_t>(i)].c_str()));
    }
    TCmdLineOptions list(args.data(), static_cast<int>(args.size()));
    for (int i = 0; i < list.count(); ++i)
        if (token(list[i]) != tokens[static_cast<size_t>(i)]) fuzz::fail("argument list differs");
    return 0;
}
