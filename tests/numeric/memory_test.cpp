// Running out of memory: an allocation that fails while cells are stored or
// a measured value text is read gives that function's refusal (an empty
// value, false, 0 or -1), never an exception. This executable's operator new
// fails the allocation it is told to.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

#include "numeric/ameasure.h"
#include "numeric/amatrix.h"
#include "numeric/avector.h"
#include "tests/support/tempfile.h"

namespace {

// Allocations still let through before one fails; -1: none fails. Only one
// fails each time, so that the code after it can allocate again.
long failAfter = -1;
bool failed = false;

void* allocate(std::size_t n)
{
    if (failAfter == 0) {
        failAfter = -1;
        failed = true;
        throw std::bad_alloc();
    }
    if (failAfter > 0) --failAfter;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

// Fails the allocation after the next `after` ones.
void failNext(long after = 0)
{
    failed = false;
    failAfter = after;
}

bool stopFailing()
{
    failAfter = -1;
    return failed;
}

// A stream holding the record of a vector or matrix, at its start.
template <typename T>
FILE* saved(T const& value)
{
    FILE* f = testsupport::tempFile();
    value.Save(f);
    std::rewind(f);
    return f;
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::nothrow_t const&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, std::nothrow_t const&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::nothrow_t const&) noexcept { std::free(p); }
void operator delete[](void* p, std::nothrow_t const&) noexcept { std::free(p); }

TEST(Memory, TheHookFailsOneAllocation)
{
    failNext();
    EXPECT_THROW(delete new int(1), std::bad_alloc);
    EXPECT_TRUE(stopFailing());
    int* p = nullptr;
    EXPECT_NO_THROW(p = new int(2));
    delete p;
}

TEST(Memory, CellsWithoutMemoryLeaveAnEmptyVectorOrMatrix)
{
    CVector v;
    failNext();
    EXPECT_EQ(0, v.SetSize(1000));
    EXPECT_TRUE(stopFailing());
    EXPECT_EQ(0, v.GetSize());

    CMatrix m;
    failNext();
    m.SetSize(30, 40);
    EXPECT_TRUE(stopFailing());
    EXPECT_TRUE(m.IsEmpty());

    CMatrix const full(2, 3, nullptr);
    CMatrix copy;
    failNext();
    copy = full;
    EXPECT_TRUE(stopFailing());
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(Memory, RecordsWithoutMemoryAreRefused)
{
    double const cells[3] = {1, 2, 3};
    FILE* f = saved(CVector(cells, 3));
    CVector v(cells, 3);
    failNext();
    EXPECT_EQ(-1, v.Load(f));
    EXPECT_TRUE(stopFailing());
    EXPECT_EQ(0, v.GetSize());
    std::fclose(f);

    f = saved(CMatrix(2, 3, nullptr));
    CMatrix m(1, 1, nullptr);
    failNext();
    EXPECT_EQ(-1, m.Load(f));
    EXPECT_TRUE(stopFailing());
    EXPECT_TRUE(m.IsEmpty());
    std::fclose(f);
}

TEST(Memory, MeasuredValueTextWithoutMemoryDoesNotRead)
{
    // The texts, and whether their reading takes a heap block at all (a
    // short text stays inside its XString).
    struct row {
        char const* text;
        bool allocates;
    };
    row const rows[] = {
        {"12.5_km/h", true},
        {"1.5E3_m^2*s/kg", true},
        {"+5_m", true},
        {"_m", true},
        {"7", false},
    };
    for (row const& r : rows) {
        char const* const text = r.text;
        SCOPED_TRACE(text);
        // Once whole first, so that the unit tables are built.
        CMeasure whole;
        ASSERT_TRUE(StrToMeasure(XString(text), whole));
        // Each allocation of the reading fails in turn, until one reading
        // needs no more than it was given.
        long k = 0;
        for (;; ++k) {
            XString t(text);
            CMeasure m;
            bool ok = true;
            failNext(k);
            EXPECT_NO_THROW(ok = StrToMeasure(std::move(t), m)) << "allocation " << k;
            if (!stopFailing()) {
                EXPECT_TRUE(ok);
                break;
            }
            EXPECT_FALSE(ok) << "allocation " << k;
        }
        EXPECT_EQ(r.allocates, k > 0);
    }
}
