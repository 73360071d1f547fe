// The platform seam: recorded message boxes, case mapping, file look-ups, the clipboard.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/platform.h"
#include "tests/support/clipboard.h"
#include "tests/support/msgbox.h"

// Drives the platform functions and compares their results with fixed values. Message boxes return
// an answer set beforehand and land in a shared list, so that list is cleared first. The clipboard
// test moves from the system's clipboard to a test one and back, and the test one must be removed
// before the system's text can be seen again.
TEST(Platform, MessageBoxIsRecordedNotShown)
{
    testsupport::shownBoxes().clear();
    testsupport::setMessageBoxAnswer(platform::idYes);
    EXPECT_EQ(platform::idYes, platform::messageBox("text", "caption", platform::mbYesNo));
    // Set before the ASSERT below, which can leave the test early, so that idYes does not stay
    // behind for later tests.
    testsupport::setMessageBoxAnswer(platform::idOk);
    ASSERT_EQ(1u, testsupport::shownBoxes().size());
    EXPECT_EQ("text", testsupport::shownBoxes()[0].text);
    EXPECT_EQ("caption", testsupport::shownBoxes()[0].caption);
    EXPECT_EQ(platform::mbYesNo, testsupport::shownBoxes()[0].flags);
}

TEST(Platform, AnsiCaseMapping)
{
    char s[] = "abc XYZ 1\xE8\xC8";
    platform::upperCase(s, static_cast<unsigned>(std::strlen(s)));
    // E8 and C8 are one letter's two cases, so both end as C8 here and as E8 below.
    EXPECT_STREQ("ABC XYZ 1\xC8\xC8", s);
    platform::lowerCase(s, static_cast<unsigned>(std::strlen(s)));
    EXPECT_STREQ("abc xyz 1\xE8\xE8", s);
}

TEST(Platform, FileLookups)
{
    char const* path = "platform_test.tmp";
    std::FILE* f = std::fopen(path, "wb");
    ASSERT_NE(nullptr, f);
    std::fputs("12345", f);
    std::fclose(f);
    EXPECT_TRUE(platform::fileExists(path));
    EXPECT_EQ(5, platform::fileSize(path));
    std::remove(path);
    EXPECT_FALSE(platform::fileExists(path));
    EXPECT_EQ(-1, platform::fileSize(path));
}

TEST(Platform, ClipboardKeepsTextAndTheHookKeepsItsOwn)
{
    std::string const text = "-1.25E-7_km/h \xB0";
    ASSERT_TRUE(platform::setClipboardText(text.c_str(), nullptr));
    std::string back = "old";
    // Starts at 1 so that the 0 below proves the call wrote it.
    unsigned refused = 1;
    ASSERT_TRUE(platform::clipboardText(back, refused));
    EXPECT_EQ(text, back);
    EXPECT_EQ(0u, refused);

    testsupport::installTestClipboard();
    EXPECT_FALSE(platform::clipboardText(back, refused));
    EXPECT_EQ("", back);
    EXPECT_TRUE(platform::setClipboardText("2", nullptr));
    EXPECT_EQ("2", testsupport::testClipboard().text);
    EXPECT_TRUE(platform::clipboardText(back, refused));
    EXPECT_EQ("2", back);
    // Another program's Unicode text: a character the code page lacks is
    // told, never read as a look-alike.
    testsupport::putTestClipboardUnicode(u"2*\u03C0");
    EXPECT_FALSE(platform::clipboardText(back, refused));
    // The code point of the refused character; the convertible "2*" before it is dropped too.
    EXPECT_EQ(0x3C0u, refused);
    EXPECT_EQ("", back);
    testsupport::removeTestClipboard();
    // The system's clipboard was not touched meanwhile.
    ASSERT_TRUE(platform::clipboardText(back, refused));
    EXPECT_EQ(text, back);
}
