// atomname: the name of a value, one pointer wide. The text is set once and
// then shared by every copy of the value (a copy counts one more holder and
// takes no heap block); no text at all for an unnamed value, which is what
// the copy, move and destructor of a value test first.
#pragma once

#include <cstddef>

class atomname {
public:
    constexpr atomname() noexcept {}
    atomname(atomname const& other) noexcept : p_(other.p_)
    {
        if (p_)
            ++p_->holders;
    }
    atomname(atomname&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    ~atomname()
    {
        if (p_)
            letgo(p_);
    }

    atomname& operator=(atomname const& other) noexcept
    {
        block* const p = other.p_;  // counted before the old one goes: it may be the same
        if (p)
            ++p->holders;
        if (p_)
            letgo(p_);
        p_ = p;
        return *this;
    }
    atomname& operator=(atomname&& other) noexcept
    {
        block* const p = other.p_;
        other.p_ = nullptr;
        if (p_)
            letgo(p_);
        p_ = p;
        return *this;
    }

    // A copy of text (which may be this name's own); null or "" leaves none.
    void set(char const* text);
    void reset() noexcept
    {
        if (p_)
            letgo(p_);
        p_ = nullptr;
    }
    char const* c_str() const { return p_ ? reinterpret_cast<char const*>(p_ + 1) : nullptr; }

private:
    struct block {
        std::size_t holders;  // the text follows, NUL-terminated
    };
    static void letgo(block* p) noexcept;  // one holder fewer; freed by the last

    block* p_ = nullptr;
};
