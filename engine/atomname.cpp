// The shared text of a value's name.
#include "engine/atomname.h"

#include <cstring>
#include <new>

// Builds the new block, count and text in one allocation, before letting the old one go, so text
// may point into the name being replaced.
void atomname::set(char const* text)
{
    block* p = nullptr;
    if (text && *text) {
        std::size_t const n = std::strlen(text);
        p = new (::operator new(sizeof(block) + n + 1)) block{1};
        std::memcpy(p + 1, text, n + 1);
    }
    if (p_)
        letgo(p_);
    p_ = p;
}

void atomname::letgo(block* p) noexcept
{
    if (--p->holders == 0) {
        p->~block();
        ::operator delete(p);
    }
}
