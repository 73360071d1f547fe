// The stack's record block: round trips, and damaged blocks that are
// refused without pushing anything.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/atomstack.h"
#include "numeric/arecord.h"
#include "tests/engine/support/stack_values.h"

using namespace stacktest;

namespace {

// Every stream in these tests goes through this one name, and the write modes truncate it, so a
// test must finish with one block before it writes the next.
char const* const path = "atomstack_record_test.bin";

// Owns the stream for one scope: the destructor closes it, and a failed open leaves f null, which
// the destructor skips.
struct file {
    std::FILE* f;
    explicit file(char const* mode) : f(std::fopen(path, mode)) {}
    ~file()
    {
        if (f)
            std::fclose(f);
    }
};

// Uses the position after save as the block's size. That works because "w+b" starts from an empty
// file and save writes from its beginning.
std::vector<unsigned char> bytesof(atomstack const& s)
{
    file out("w+b");
    EXPECT_TRUE(s.save(out.f));
    std::vector<unsigned char> b(static_cast<size_t>(std::ftell(out.f)));
    std::rewind(out.f);
    EXPECT_EQ(b.size(), std::fread(b.data(), 1, b.size(), out.f));
    return b;
}

// Loads the bytes onto the stack; the result of load.
bool loadbytes(atomstack& s, std::vector<unsigned char> const& b)
{
    // An empty vector writes nothing and leaves an empty file, which is how the cut at 0 bytes is
    // tested.
    file in("w+b");
    if (!b.empty())
        std::fwrite(b.data(), 1, b.size(), in.f);
    // C requires a reposition between writing and reading the same stream; rewind does that and
    // also puts load at the first byte.
    std::rewind(in.f);
    return s.load(in.f);
}

// Overwrites the count in bytes 6 to 9, lowest byte first. 3 becomes 03 00 00 00, and -1 becomes
// FF four times, since the shift works on the unsigned value.
void setcount(std::vector<unsigned char>& b, int32_t n)
{
    for (int i = 0; i < 4; ++i)
        b[static_cast<size_t>(6 + i)] = static_cast<unsigned char>(static_cast<uint32_t>(n) >> (8 * i));
}

void allkinds(atomstack& s)
{
    s.push(Named(I(255, aifHex), "h"));
    s.push(R(2.5, aifExp));
    s.push(R(-0.125, aifFixed));
    s.push(B(true));
    s.push(C(1, -2));
    s.push(M(5, "km"));
    s.push(V({1, 2, 3}));
    s.push(Named(S("text"), "s"));
    s.push(E("x+1"));
    s.push(Y("y"));
}

}  // namespace

TEST(StackRecord, RoundTripKeepsKindsValuesNamesAndFormats)
{
    atomstack s(32);
    allkinds(s);
    std::vector<unsigned char> const b = bytesof(s);
    ASSERT_GE(b.size(), 10u);
    // Six bytes are compared, not five: the literal's closing NUL belongs to the header. With the
    // four count bytes after it, that makes the minimum of 10.
    EXPECT_EQ(0, std::memcmp(b.data(), "STACK", 6));
    atomstack t(32);
    ASSERT_TRUE(loadbytes(t, b));
    EXPECT_EQ(contents(s), contents(t));
}

TEST(StackRecord, LoadingTwiceStacksTheValuesAgain)
{
    atomstack s(8);
    s.push(R(1));
    s.push(R(2));
    std::vector<unsigned char> const b = bytesof(s);
    atomstack t(8);
    ASSERT_TRUE(loadbytes(t, b));
    ASSERT_TRUE(loadbytes(t, b));
    // The list runs from the bottom up, so the second load lands on top of the first and keeps its
    // order.
    EXPECT_EQ((std::vector<std::string>{"D/1/1 1", "D/1/1 2", "D/1/1 1", "D/1/1 2"}), contents(t));
}

TEST(StackRecord, EmptyStackWritesTheHeaderOnly)
{
    atomstack s(8);
    std::vector<unsigned char> const b = bytesof(s);
    EXPECT_EQ(10u, b.size());
    atomstack t(8);
    t.push(R(1));
    // A count of zero is a valid block: load succeeds and the value already on the stack stays.
    EXPECT_TRUE(loadbytes(t, b));
    EXPECT_EQ(1, t.count());
}

TEST(StackRecord, StreamIsLeftBehindTheBlock)
{
    atomstack s(8);
    s.push(R(1));
    std::vector<unsigned char> b = bytesof(s);
    size_t const block = b.size();
    b.insert(b.end(), {'T', 'A', 'I', 'L'});
    file in("w+b");
    std::fwrite(b.data(), 1, b.size(), in.f);
    std::rewind(in.f);
    atomstack t(8);
    ASSERT_TRUE(t.load(in.f));
    // load must consume exactly the block, with no reading ahead, so that a caller can go on with
    // whatever follows in the same stream.
    EXPECT_EQ(static_cast<long>(block), std::ftell(in.f));
    char tail[5] = {};
    EXPECT_EQ(4u, std::fread(tail, 1, 4, in.f));
    EXPECT_STREQ("TAIL", tail);
}

TEST(StackRecord, LoadedValuesTakeTheDisplayFormatOfTheirKind)
{
    atomstack s(8);
    s.push(R(1));
    s.push(I(7, aifOct));
    atomstack t(8);
    t.set_displayformat(aifExp);
    ASSERT_TRUE(loadbytes(t, bytesof(s)));
    // The real was pushed first and sits at level 1. It takes the loading stack's format, while
    // the octal integer above it keeps its own.
    EXPECT_EQ(aifExp, t.peek(1).format());
    EXPECT_EQ(aifOct, t.peek(0).format());
}

TEST(StackRecord, DamagedBlocksPushNothing)
{
    atomstack s(8);
    s.push(R(1));
    s.push(S("two"));
    std::vector<unsigned char> const good = bytesof(s);

    std::vector<std::vector<unsigned char>> bad;
    for (char const* head : {"STACX", "stack", "BLOCK"}) {
        std::vector<unsigned char> b = good;
        // Only the five letters change; the NUL behind them stays, so the refusal comes from the
        // letters alone.
        std::memcpy(b.data(), head, 5);
        bad.push_back(b);
    }
    {
        std::vector<unsigned char> b = good;
        b[5] = 'X';  // the NUL of the header is part of it
        bad.push_back(b);
    }
    // The block holds two records: 3 asks for one more than there is, -1 is negative, and the two
    // large counts exceed both the data and the stack's room.
    for (int32_t n : {3, -1, 1 << 30, 0x7fffffff}) {
        std::vector<unsigned char> b = good;
        setcount(b, n);
        bad.push_back(b);
    }
    // These lengths end in turn before the header, inside its letters, one byte short of the full
    // count, and twice inside the last record. In the last two the first record is whole, yet it
    // must not be pushed.
    for (size_t cut : {size_t(0), size_t(3), size_t(9), good.size() - 1, good.size() - 6}) {
        bad.push_back(std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(cut)));
    }
    {
        std::vector<unsigned char> b = good;
        b[10 + 8] = 99;  // the first record's kind
        bad.push_back(b);
    }
    {
        std::vector<unsigned char> b = good;
        b[10] = 200;  // the first record's total length
        bad.push_back(b);
    }
    for (size_t i = 0; i < bad.size(); ++i) {
        atomstack t(8);
        t.push(Y("kept"));
        EXPECT_FALSE(loadbytes(t, bad[i])) << i;
        EXPECT_EQ((std::vector<std::string>{"Y/1/1 kept"}), contents(t)) << i;
        // A refused block is told by the return value only; the stack's own error state stays
        // untouched.
        EXPECT_EQ(seOk, t.errorcode());
    }
}

TEST(StackRecord, BlockThatDoesNotFitPushesNothing)
{
    atomstack s(8);
    s.push(R(1));
    s.push(R(2));
    atomstack t(3);
    t.push(R(0));
    t.push(R(0));
    // Two values present and two in the block need four places of three, so not even the first one
    // is pushed. After one drop, 1 + 2 = 3 fits exactly.
    EXPECT_FALSE(loadbytes(t, bytesof(s)));
    EXPECT_EQ(2, t.count());
    t.drop(0);
    EXPECT_TRUE(loadbytes(t, bytesof(s)));
    EXPECT_EQ(3, t.count());
}

TEST(StackRecord, FailedWritesAreReported)
{
    atomstack s(8);
    EXPECT_FALSE(s.save(nullptr));
    EXPECT_FALSE(s.load(nullptr));
    {
        // Creates the file and closes it at the end of the scope, so the read-only open below
        // succeeds even when this test runs alone.
        file out("wb");
        ASSERT_NE(nullptr, out.f);
    }
    file readonly("rb");
    ASSERT_NE(nullptr, readonly.f);
    EXPECT_FALSE(s.save(readonly.f));  // even the header cannot be written
    s.push(R(1));
    EXPECT_FALSE(s.save(readonly.f));
}

#ifndef _WIN32
TEST(StackRecord, FullDiskIsReported)
{
    // A small block stays in the stream's buffer until the flush finds the disk full.
    atomstack s(8);
    s.push(R(1));
    std::FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(nullptr, full);
    // save has to flush before it answers; an error that only showed up at fclose would come after
    // the result was given.
    EXPECT_FALSE(s.save(full));
    std::fclose(full);
}
#endif
