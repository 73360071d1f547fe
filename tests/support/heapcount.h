// The heap blocks a program takes, counted: included by one file of an
// executable, it replaces the global operator new and delete (malloc and
// free underneath), and heapBlocks counts every operator new.
#pragma once

#include <cstdlib>
#include <new>

namespace testsupport {

inline long long heapBlocks = 0;

}  // namespace testsupport

// The replacements pair malloc with free themselves.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n)
{
    ++testsupport::heapBlocks;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
