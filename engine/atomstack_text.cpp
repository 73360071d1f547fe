// Text commands: catalogue functions by name, lines of words, and the
// argument lists of the interpreter.
#include <iterator>
#include <string>

#include "core/astrings.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"

// Returns how many words were added to the list. A blank inside brackets or quotes stays in its
// word, so [1 2] 'a b' + gives three words; the marks themselves are kept.
int split2strings(char const* text, TStringList* list, bool)
{
    if (!list || !text)
        return 0;
    std::string s(text);
    size_t const from = s.find_first_not_of(' ');
    if (from == std::string::npos)
        return 0;
    s = s.substr(from, s.find_last_not_of(' ') - from + 1);

    int added = 0;
    int depth = 0;
    bool quoted = false;      // inside double quotes
    bool apostrophe = false;  // inside single quotes
    std::string word;
    for (char c : s) {
        if (c == ' ' && !word.empty() && depth == 0 && !quoted && !apostrophe) {
            list->Add(XString(word.c_str()));
            ++added;
            word.clear();
            continue;
        }
        if (c == '[' || c == '(')
            ++depth;
        else if (c == ']' || c == ')')
            --depth;
        else if (c == '"')
            quoted = !quoted;
        else if (c == '\'')
            apostrophe = !apostrophe;
        word.push_back(c);
    }
    if (!word.empty()) {
        list->Add(XString(word.c_str()));
        ++added;
    }
    return added;
}

bool atomstack::eval(char const* name, bool casesensitive)
{
    int const row = isfunc(name, casesensitive);
    if (row < 0)
        return false;
    return eval(static_cast<TStackFunc>(_funcs[row].func));
}

bool atomstack::evalcmd(char const* line, bool casesensitive)
{
    TStringList words;
    int const n = split2strings(line, &words, false);
    if (n == 0)
        return false;
    // The words take effect one by one: when a later one fails, what the earlier ones did to the
    // stack stays done.
    for (int i = 0; i < n; ++i) {
        XString const word = words[i];
        // Function names are looked up before values, so a word that could be read as both runs
        // the function.
        if (isfunc(word.c_str(), casesensitive) >= 0) {
            if (!eval(word.c_str(), casesensitive))
                return false;
            continue;
        }
        atom value;
        if (!readvalue(word.c_str(), value) || value.isnull() || !push(value))
            return false;
    }
    return true;
}

bool atomstack::readvalue(char const* text, atom& value)
{
    if (!str2atom(text, value)) {
        fail(seInvalidArgs, "PUSH", refusalOf(text).c_str());
        return false;
    }
    return true;
}

bool atomstack::evalrow(int row, int given)
{
    if (row < 0 || row >= stackFuncCount)
        return false;
    // The refusals of an argument list count its arguments from the first.
    bool const outer = listed_;
    // Set for this evaluation only; the former setting comes back on success and on failure alike,
    // so an enclosing evaluation keeps its own.
    listed_ = given > 0;
    bool const ok = evallist(row, given);
    listed_ = outer;
    return ok;
}

bool atomstack::evallist(int row, int given)
{
    TStackFunc const f = static_cast<TStackFunc>(_funcs[row].func);
    int const argc = _funcs[row].argc;
    // These calls need no splitting: no list given, more values claimed than the stack holds (run
    // as a plain stack call), exactly the count the function takes, or a whole-stack function
    // (negative argc) whose list is the whole stack.
    if (given <= 0 || given > count() || given == argc || (argc < 0 && given == count()))
        return evalat(_funcs[row], given > 0 && given <= count());
    if (argc >= 0) {
        setok();
        // With argc 2, one given value is too few and three are invalid; the function isn't run in
        // either case.
        errcode_ = given < argc ? seTooFewArgs : seInvalidArgs;
        create_errmsg(f);
        return false;
    }
    // A whole-stack function on the given values only: the values below
    // them sit out and come back underneath whatever it leaves.
    auto const split = slots_.end() - given;
    // With five values on the stack and two given, the three deepest are moved aside and their
    // emptied slots erased, so evalat sees a stack of two. They go back to the front even when it
    // fails, or a refused call would lose them.
    std::vector<slot> below(std::make_move_iterator(slots_.begin()), std::make_move_iterator(split));
    slots_.erase(slots_.begin(), split);
    bool const ok = evalat(_funcs[row], true);
    slots_.insert(slots_.begin(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
    return ok;
}
