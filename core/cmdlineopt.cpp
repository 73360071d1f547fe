// Splitting the command line into options and looking them up.
#include "core/cmdlineopt.h"

#include <cstring>

TCmdLineOption::TCmdLineOption(char const* token)
{
    if (!token)
        return;
    hasName_ = true;
    // The split is at the first "=" after the first character.
    char const* eq = token[0] ? std::strchr(token + 1, '=') : nullptr;
    if (eq) {
        name_.assign(token, eq);
        value_ = eq + 1;
        hasValue_ = true;
    } else {
        name_ = token;
    }
}

// Tokens end at blanks outside quotes; a double quote or an apostrophe flips
// the one in-quotes flag and stays in the token. Tokens are kept whole.
TCmdLineOptions::TCmdLineOptions(char* text)
{
    if (!text)
        return;
    bool quoted = false;
    std::string token;
    for (char const* p = text;; ++p) {
        char c = *p;
        if (c == '\0' || (c == ' ' && !quoted)) {
            if (!token.empty())
                addOption(token.c_str());
            token.clear();
            if (c == '\0')
                break;
            continue;
        }
        if (c == '"' || c == '\'')
            quoted = !quoted;
        token += c;
    }
}

TCmdLineOptions::TCmdLineOptions(char** args, int n)
{
    for (int i = 0; args && i < n; ++i)
        addOption(args[i]);
}

void TCmdLineOptions::clear()
{
    options_.clear();
}

void TCmdLineOptions::addOption(char const* token)
{
    if (token)
        options_.push_back(std::make_unique<TCmdLineOption>(token));
}

bool TCmdLineOptions::haveOption(char const* name) const
{
    return getOptionIndex(name) >= 0;
}

int TCmdLineOptions::getOptionIndex(char const* name) const
{
    if (!name)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (std::strcmp(options_[static_cast<std::size_t>(i)]->name(), name) == 0)
            return i;
    return -1;
}

char const* TCmdLineOptions::getOptionValue(char const* name) const
{
    if (!name)
        return nullptr;
    for (auto const& o : options_)
        if (o->value() && std::strcmp(o->name(), name) == 0)
            return o->value();
    return nullptr;
}

char const* TCmdLineOptions::getOptionValue(int index) const
{
    TCmdLineOption* o = (*this)[index];
    return o ? o->value() : nullptr;
}

TCmdLineOption* TCmdLineOptions::operator[](int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return options_[static_cast<std::size_t>(index)].get();
}
