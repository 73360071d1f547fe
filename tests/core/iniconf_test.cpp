// INI files: parsing, typed reads, writing back, refused files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/iniconf.h"
#include "tests/core/support/testfiles.h"

namespace {

// Drives TIniConfig from texts put on disk or handed over directly, then compares what look-ups
// answer and what bytes a write leaves. In the fixture tests, put makes the scratch file, the
// constructor loads it, and its flag decides whether changes may go back. A change reaches the
// file through write() or the destructor, so tests of the destructor close an inner block before
// reading the file. Null and empty strings compare alike here, which is why look-ups pass "?" as
// the default: it tells a missing key from an empty value.
std::string str(XString const& s)
{
    return s.c_str() ? s.c_str() : "";
}

// File contents with the platform's line ends made plain "\n".
std::string lines(char const* path)
{
    std::string s = testfiles::read(path);
    std::string out;
    for (char c : s)
        if (c != '\r')
            out += c;
    return out;
}

class IniFile : public testing::Test {
protected:
    char const* path = "iniconf_test.ini";
    // Runs after the test body's objects are gone, so a file written by a configuration's
    // destructor is removed too.
    void TearDown() override { std::remove(path); }
    // A failed assertion here returns from put only; the calling test goes on.
    void put(std::string const& text) { ASSERT_TRUE(testfiles::write(path, text)); }
};

}  // namespace

TEST_F(IniFile, ParsesSectionsAndKeys)
{
    // The line a=1 stands before any section and must not end up in S, c has no equals sign and
    // makes no key, and d==x splits at the first sign, giving d the value "=x".
    put("a=1\n[S]\nb = 2 \nc\nd==x\n\n");
    TIniConfig ini(path, true);
    EXPECT_TRUE(ini.valid());
    EXPECT_TRUE(ini.sectionExists("S"));
    EXPECT_EQ("2", str(ini.readString("S", "b", "?")));
    EXPECT_EQ("=x", str(ini.readString("S", "d", "?")));
    EXPECT_FALSE(ini.valueExists("S", "a"));
    EXPECT_FALSE(ini.valueExists("S", "c"));
    // Spaces around the section name asked for are dropped, but the key is compared as given, and
    // case counts in both.
    EXPECT_EQ("2", str(ini.readString("  S ", "b", "?")));
    EXPECT_EQ("?", str(ini.readString("S", " b", "?")));
    EXPECT_EQ("?", str(ini.readString("s", "b", "?")));
    EXPECT_EQ("?", str(ini.readString("T", "b", "?")));
}

TEST_F(IniFile, LineEnds)
{
    // Three line ends in one file: CR LF, a lone CR, and a last line with none.
    put("[A]\r\nx=1\r\n\r\n[B]\ry=2\re=5");
    TIniConfig ini(path, true);
    EXPECT_EQ(1, ini.readInteger("A", "x", 0));
    EXPECT_EQ(2, ini.readInteger("B", "y", 0));
    EXPECT_EQ("5", str(ini.readString("B", "e", "?")));
}

TEST_F(IniFile, OddLines)
{
    std::string longValue(100000, 'v');
    // A header counts only when it is closed and nothing follows the bracket. A tab before the
    // equals sign stays in the key, a semicolon starts no comment, and a key may be empty. The
    // long value shows that no line length cuts it.
    put("[Main] x\nk=1\n[Open\nm=2\n[T]\nk\t= tab\n;x=1\n\t\n=empty key\nlong=" + longValue +
        "\n[T]\nsecond=1\n");
    TIniConfig ini(path, true);
    EXPECT_FALSE(ini.sectionExists("Main"));
    EXPECT_FALSE(ini.sectionExists("Main] x"));
    EXPECT_FALSE(ini.sectionExists("Open"));
    EXPECT_TRUE(ini.sectionExists("T"));
    EXPECT_EQ("tab", str(ini.readString("T", "k\t", "?")));
    EXPECT_EQ("?", str(ini.readString("T", "k", "?")));
    EXPECT_EQ("1", str(ini.readString("T", ";x", "?")));
    EXPECT_EQ("empty key", str(ini.readString("T", "", "?")));
    EXPECT_EQ(longValue, str(ini.readString("T", "long", "?")));
    EXPECT_FALSE(ini.valueExists("T", "second"));  // only the first [T] is found
    EXPECT_FALSE(ini.valueExists("T", "\t"));
}

TEST_F(IniFile, TypedReads)
{
    put("[S]\nempty=\nminus=-\nplus=+5\nmixed=12abc\nneg=-7\nt=true\nT=TRUE\ntwo=2\nzero=0\nyes=yes\nq=?\n");
    TIniConfig ini(path, true);
    // An empty value and a lone minus are read as 0, not as the default; a plus sign or trailing
    // letters make the value no number, and the default answers.
    EXPECT_EQ(0, ini.readInteger("S", "empty", 9));
    EXPECT_EQ(0, ini.readInteger("S", "minus", 9));
    EXPECT_EQ(9, ini.readInteger("S", "plus", 9));
    EXPECT_EQ(9, ini.readInteger("S", "mixed", 9));
    EXPECT_EQ(-7, ini.readInteger("S", "neg", 9));
    EXPECT_EQ(9, ini.readInteger("S", "missing", 9));
    EXPECT_EQ(9, ini.readInteger("S", "q", 9));
    EXPECT_EQ("", str(ini.readString("S", "empty", "?")));

    EXPECT_TRUE(ini.readBool("S", "missing", true));
    EXPECT_FALSE(ini.readBool("S", "missing", false));
    EXPECT_TRUE(ini.readBool("S", "t", false));
    EXPECT_TRUE(ini.readBool("S", "T", false));
    EXPECT_TRUE(ini.readBool("S", "two", false));
    EXPECT_FALSE(ini.readBool("S", "zero", true));
    // The default is for missing keys only: a present value that is neither true nor a number
    // gives false, even against a default of true.
    EXPECT_FALSE(ini.readBool("S", "yes", true));
    EXPECT_FALSE(ini.readBool("S", "empty", true));
}

TEST_F(IniFile, MissingFileGivesDefaults)
{
    TIniConfig ini("no_such_file.ini", true);
    // valid() does not tell whether the file was there; read() does.
    EXPECT_TRUE(ini.valid());
    EXPECT_FALSE(ini.read());
    EXPECT_FALSE(ini.sectionExists("Main"));
    EXPECT_EQ("dflt", str(ini.readString("Main", "k", "dflt")));
    EXPECT_EQ(4, ini.readInteger("Main", "k", 4));
}

TEST_F(IniFile, WritesBackOnDestructionAfterAChange)
{
    put("[A]\nx = 1\n[Empty]\n[B]\ny=2\n");
    {
        TIniConfig ini(path, false);
        ini.writeString("New", "k", "v");
        ini.writeInteger("B", "n", -3);
        ini.writeBool("A", "x", true);
        ini.writeBool("A", "f", false);
        EXPECT_EQ("1", str(ini.readString("A", "x", "?")));
        EXPECT_EQ(-3, ini.readInteger("B", "n", 0));
    }
    // Changed keys stay in place, new ones end their section, and new sections end the file.
    // Spaces around the equals sign go, and a blank line follows a section only if it has keys.
    EXPECT_EQ("[A]\nx=1\nf=0\n\n[Empty]\n[B]\ny=2\nn=-3\n\n[New]\nk=v\n\n", lines(path));

    {
        TIniConfig ini(path, false);
        ini.writeString(" Spaced ", "key ", "");
    }
    TIniConfig back(path, true);
    // The names come back without their outer spaces, and a key with an empty value still exists.
    EXPECT_TRUE(back.valueExists("Spaced", "key"));
    EXPECT_EQ("v", str(back.readString("New", "k", "?")));
}

TEST_F(IniFile, UnchangedFileIsNotRewritten)
{
    // A rewrite would lose these spaces and the junk line, so equal bytes prove that nothing was
    // written.
    std::string original = "  [A]  \n\n  x  =  1  \njunk\n";
    put(original);
    {
        TIniConfig ini(path, false);
        EXPECT_EQ("1", str(ini.readString("A", "x", "?")));
    }
    EXPECT_EQ(original, testfiles::read(path));
}

TEST_F(IniFile, ReadOnlyNeverWrites)
{
    put("[A]\nx=1\n");
    {
        TIniConfig ini(path, true);
        ini.writeString("A", "x", "2");
        ini.writeString("New", "k", "v");
        // The refused write does not change the value in memory either.
        EXPECT_EQ("1", str(ini.readString("A", "x", "?")));
        EXPECT_FALSE(ini.sectionExists("New"));
        EXPECT_FALSE(ini.write());
    }
    EXPECT_EQ("[A]\nx=1\n", testfiles::read(path));
}

TEST_F(IniFile, WriteFailsWhenTheFileCannotBeMade)
{
    TIniConfig ini("no_such_dir_ini/x.ini", false);
    ini.writeString("A", "k", "v");
    EXPECT_FALSE(ini.write());
}

TEST_F(IniFile, ReadAppendsAgain)
{
    put("[A]\nx=1\n");
    TIniConfig ini(path, false);
    ini.writeString("A", "x", "changed");
    EXPECT_TRUE(ini.read());  // appends the file's sections; the first [A] still wins
    EXPECT_EQ("changed", str(ini.readString("A", "x", "?")));
    // Equal sections are not merged: both [A] go out, the one in memory first.
    EXPECT_TRUE(ini.write());
    EXPECT_EQ("[A]\nx=changed\n\n[A]\nx=1\n\n", lines(path));
}

TEST_F(IniFile, LookUpsFollowWritesAndReads)
{
    // The first of two equal sections answers, with its own keys only.
    put("[A]\nx=1\n[B]\ny=2\n[A]\nx=3\nz=4\n");
    TIniConfig ini(path, false);
    EXPECT_EQ("1", str(ini.readString("A", "x", "?")));
    EXPECT_FALSE(ini.valueExists("A", "z"));
    // Sections and keys written after a look-up are found, an existing key changes in place.
    ini.writeString("C", "k", "5");
    ini.writeString("B", "w", "6");
    ini.writeString("A", "x", "7");
    EXPECT_EQ("5", str(ini.readString("C", "k", "?")));
    EXPECT_EQ("6", str(ini.readString("B", "w", "?")));
    EXPECT_EQ("7", str(ini.readString("A", "x", "?")));
    EXPECT_EQ("2", str(ini.readString("B", "y", "?")));
    // A section that only a later read brings is found after it.
    std::FILE* f = std::fopen(path, "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("[D]\nd=8\n[C]\nk=9\n", f);
    std::fclose(f);
    // The new file on disk is not noticed until read() is called.
    EXPECT_FALSE(ini.sectionExists("D"));
    EXPECT_TRUE(ini.read());
    EXPECT_EQ("8", str(ini.readString("D", "d", "?")));
    // C is now held twice, with 5 from memory and 9 from the file; the earlier one answers.
    EXPECT_EQ("5", str(ini.readString("C", "k", "?")));
}

TEST_F(IniFile, LargeFileKeepsOrderAndLevels)
{
    // Appends go after the last section and key read (a slow walk once made
    // files of many thousand lines take seconds); order and lookups must hold.
    std::string text, expected;
    for (int s = 0; s < 3000; ++s) {
        std::string name = "[S" + std::to_string(s) + "]\n";
        text += name + "a=" + std::to_string(s) + "\nb = x\n";
        expected += name + "a=" + std::to_string(s) + "\nb=x\n\n";
    }
    text += "[Empty]\n[Last]\nk=v\n";
    expected += "[Empty]\n[Last]\nk=v\n\n";
    put(text);
    TIniConfig ini(path, false);
    EXPECT_EQ("2999", str(ini.readString("S2999", "a", "?")));
    EXPECT_EQ("x", str(ini.readString("S1500", "b", "?")));
    EXPECT_EQ("v", str(ini.readString("Last", "k", "?")));
    EXPECT_FALSE(ini.valueExists("Empty", "k"));
    ini.writeString("Last", "k2", "w");
    ini.writeString("New", "n", "1");
    EXPECT_TRUE(ini.write());
    // Dropping the last line end of expected takes away the blank line after k=v, so k2 joins the
    // same section before New follows.
    EXPECT_EQ(expected.substr(0, expected.size() - 1) + "k2=w\n\n[New]\nn=1\n\n", lines(path));
}

TEST_F(IniFile, FilesBeyondTheLimitAreRefused)
{
    std::string const line = "Key=some value of the key\n";
    std::string text = "[Big]\n";
    // Stops 1 to 26 bytes above the limit, as a line has 26.
    while (text.size() <= static_cast<std::size_t>(TIniConfig::maxFileSize))
        text += line;
    put(text);
    TIniConfig ini(path, true);
    // A refused file adds nothing, not even the part below the limit.
    EXPECT_FALSE(ini.sectionExists("Big"));
    EXPECT_FALSE(ini.read());

    // At the limit the file reads.
    text.resize(static_cast<std::size_t>(TIniConfig::maxFileSize));
    put(text);
    // The cut may fall inside the last line; the earlier Key lines are whole.
    TIniConfig fits(path, true);
    EXPECT_EQ("some value of the key", str(fits.readString("Big", "Key", "?")));
}

// A text read by the caller gives the configuration its file gives, up to
// the same limit, and is never written.
TEST_F(IniFile, TextReadsAsItsFile)
{
    // The last text needs its length given because of the zero byte inside the value. The 15
    // counts 14 characters and the literal's own terminator, so it ends in a zero byte as well.
    std::string const texts[] = {
        "", "a=1\n[S]\nb = 2 \nc\nd==x\n\n", "[A]\r\nx=1\r\n\r\n[B]\ry=2\re=5", "[T]\nk\t= tab\n[T]\nsecond=1\n",
        std::string("[N]\nk=a\0b\nm=2\n", 15),
    };
    for (std::string const& text : texts) {
        put(text);
        TIniConfig file(path, true);
        TIniConfig bytes(text);
        EXPECT_EQ(file.sectionNames(), bytes.sectionNames()) << text;
        // Most pairs are missing from a given text, so this also checks that both forms miss the
        // same keys.
        for (char const* section : {"S", "A", "B", "T", "N"})
            for (char const* key : {"b", "d", "x", "y", "e", "k\t", "second", "k", "m"})
                EXPECT_EQ(str(file.readString(section, key, "?")), str(bytes.readString(section, key, "?")))
                    << section << " " << key;
    }
    TIniConfig text("[S]\nk=1\n");
    text.writeString("S", "k", "2");
    // A configuration made from text acts as a read-only one: the change is ignored and write()
    // fails.
    EXPECT_FALSE(text.write());
    EXPECT_EQ("1", str(text.readString("S", "k", "?")));

    std::string big = "[Big]\n";
    while (big.size() <= static_cast<std::size_t>(TIniConfig::maxFileSize))
        big += "Key=some value of the key\n";
    EXPECT_FALSE(TIniConfig(big).sectionExists("Big"));
    big.resize(static_cast<std::size_t>(TIniConfig::maxFileSize));
    EXPECT_EQ("some value of the key", str(TIniConfig(big).readString("Big", "Key", "?")));
}

#ifndef _WIN32
TEST(IniDevice, EndlessFileIsRefusedAndAddsNothing)
{
    // A device tells no size; what it gives is counted instead.
    TIniConfig ini("/dev/zero", true);
    // The device never ends, so read() can return only because the bytes are counted against a
    // limit.
    EXPECT_FALSE(ini.read());
    EXPECT_FALSE(ini.sectionExists(""));
}
#endif
