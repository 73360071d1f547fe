// ASCII case for the names of the catalogue and the interpreter: only a to z
// have capitals, every other byte is its own.
#pragma once

inline char asciiupper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True when name, with a to z in capitals, is upper byte for byte (upper is
// taken as it is: a name already in capitals).
inline bool equalsupper(char const* name, char const* upper)
{
    for (;; ++name, ++upper) {
        char const c = asciiupper(*name);
        if (c != *upper)
            return false;
        if (c == '\0')
            return true;
    }
}
