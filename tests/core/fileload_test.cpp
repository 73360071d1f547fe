// Whole files read into bytes: every byte as it is on disk, and the missing,
// unreadable and too large files told apart with nothing read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/fileload.h"
#include "tests/core/support/testfiles.h"

namespace {

char const* const file = "fileload_test.bin";
char const* const folder = "fileload_test_dir";

TEST(FileLoad, ReadsEveryByteUpToTheBound)
{
    std::string const bytes("<a>\r\n\0\x1A\xB0\n</a>", 12);
    struct {
        long long most;
        fileload::TResult result;
    } const cases[] = {
        {100, fileload::flRead},
        {12, fileload::flRead},  // exactly the bound
        {11, fileload::flTooLarge},
        {0, fileload::flTooLarge},
    };
    ASSERT_TRUE(testfiles::write(file, bytes));
    for (auto const& c : cases) {
        std::string got = "old";
        EXPECT_EQ(c.result, fileload::load(file, c.most, got)) << c.most;
        EXPECT_TRUE(got == (c.result == fileload::flRead ? bytes : std::string())) << c.most;
    }
    ASSERT_TRUE(testfiles::write(file, ""));
    std::string got = "old";
    EXPECT_EQ(fileload::flRead, fileload::load(file, 0, got));
    EXPECT_EQ("", got);
    std::remove(file);
}

TEST(FileLoad, MissingAndUnreadableFilesReadNothing)
{
    ASSERT_TRUE(testfiles::makeDir(folder));
    struct {
        char const* path;
        fileload::TResult result;
    } const cases[] = {
        {"fileload_no_such_file.bin", fileload::flMissing},
        {"", fileload::flMissing},
        {nullptr, fileload::flMissing},
        {folder, fileload::flUnreadable},
#ifndef _WIN32
        {"/dev/zero", fileload::flTooLarge},  // tells no size: counted while read
#endif
    };
    for (auto const& c : cases) {
        std::string got = "old";
        EXPECT_EQ(c.result, fileload::load(c.path, 1 << 16, got)) << (c.path ? c.path : "null");
        EXPECT_EQ("", got);
    }
    testfiles::removeDir(folder);
}

}  // namespace
