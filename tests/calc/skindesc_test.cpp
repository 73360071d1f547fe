// The skin description read from its bytes into plain data: sections,
// defaults, numbers, colours, key codes, characters, action names, file
// names and skin names.
#include <gtest/gtest.h>

#include <string>

#include "calc/TSkinDesc.h"
#include "core/filebytes.h"
#include "core/iniconf.h"

namespace {

// The description's bytes as the shell hands them over, named as a file of a skin folder.
class SkinDescTest : public testing::Test {
protected:
    // Wraps the text as a file that was read successfully and leaves the result in desc and
    // message. Both are used again by the next call in the same test, so the reader has to clear
    // what the former description set.
    TSkinResult read(std::string const& text)
    {
        TFileBytes file;
        file.name = path.c_str();
        file.bytes = text;
        file.read = true;
        return ReadSkinDesc(file, desc, message);
    }
    // The refusals quote the folder part of this path, so the expected texts below change with it.
    std::string const path = "C:\\Calc\\Skins\\Mine\\Skin.csk";
    TSkinDesc desc;
    XString message;
};

// The smallest description without missing parts apart from keys. It ends inside the Display
// section, so a test can append either further display lines or key sections.
std::string const head = "[Main]\nBackground=back.bmp\n[Display]\nNormalFont=n.bmp\nSmallFont=s.bmp\n";

TEST_F(SkinDescTest, MissingDescriptionIsReportedAsSuch)
{
    // The read flag is left as it is by default, which stands for a file that could not be read;
    // read("") sets it and passes no bytes.
    TFileBytes file;
    file.name = path.c_str();
    EXPECT_EQ(ReadSkinDesc(file, desc, message), skinNoIni);
    EXPECT_STREQ(message.c_str(), ("Error reading INI file [" + path + "]!").c_str());
    // An empty file is read: it names no background.
    EXPECT_EQ(read(""), skinNoBackground);
}

// A background not named keeps the old text; one named outside the skin's
// folder is refused as such, with why and where the picture must be.
TEST_F(SkinDescTest, BackgroundMissingOrOutsideTheFolder)
{
    std::string const inFolder = "; the picture must be in the skin's folder [C:\\Calc\\Skins\\Mine]!";
    // No line, "?" and an empty value all count as not named. In "a/../../x.bmp" one step down is
    // followed by two up, so it leaves the folder although it starts inside it.
    struct Case {
        char const* line;
        std::string message;
    } const cases[] = {
        {"", "Error reading Background!"},
        {"Background=?\n", "Error reading Background!"},
        {"Background=\n", "Error reading Background!"},
        {"Background=..\\Default\\Background.bmp\n",
         "Background [..\\Default\\Background.bmp] refused: it climbs out of the folder with \"..\"" + inFolder},
        {"Background=a/../../x.bmp\n", "Background [a/../../x.bmp] refused: it climbs out of the folder with \"..\"" + inFolder},
        {"Background=C:\\x.bmp\n", "Background [C:\\x.bmp] refused: it names a drive" + inFolder},
        {"Background=\\x.bmp\n", "Background [\\x.bmp] refused: it starts at the root of a drive" + inFolder},
        {"Background=\"x.bmp\"\n", "Background [\"x.bmp\"] refused: it holds the quote \"" + inFolder},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(read(std::string("[Main]\n") + c.line + "[Button 1]\n"), skinNoBackground) << c.line;
        EXPECT_EQ(c.message, message.chars()) << c.line;
    }
    // Two dots at the start of a longer name are no step upwards; only a path part that is exactly
    // ".." climbs.
    EXPECT_EQ(read("[Main]\nBackground=pics\\..x.bmp\n"), skinOk);
    EXPECT_EQ(desc.background, "pics\\..x.bmp");
    EXPECT_EQ(desc.fontRefusal, "");
}

// A font named outside the folder is refused as such, told where the LCD is
// made (a font not named gives the font loader's "?" as before).
TEST_F(SkinDescTest, FontsOutsideTheFolderAreRefusedAsSuch)
{
    std::string const main = "[Main]\nBackground=back.bmp\n[Display]\n";
    std::string const inFolder = "; the font must be in the skin's folder [C:\\Calc\\Skins\\Mine]!";
    // A refused font does not fail the description: the result is still skinOk, the font becomes
    // "?" as if it were not named, and the reason is kept in fontRefusal.
    ASSERT_EQ(read(main + "NormalFont=..\\Default\\FontNormal.bmp\nSmallFont=s.bmp\n"), skinOk);
    EXPECT_EQ(desc.fontRefusal,
              "NormalFont [..\\Default\\FontNormal.bmp] refused: it climbs out of the folder with \"..\"" + inFolder);
    EXPECT_EQ(desc.normalFont, "?");
    ASSERT_EQ(read(main + "NormalFont=n.bmp\nSmallFont=D:\\s.bmp\n"), skinOk);
    EXPECT_EQ(desc.fontRefusal, "SmallFont [D:\\s.bmp] refused: it names a drive" + inFolder);
    // The refusal of the read before must be gone, although NormalFont is "?" here as well: not
    // named is not refused.
    ASSERT_EQ(read(main + "SmallFont=s.bmp\n"), skinOk);
    EXPECT_EQ(desc.fontRefusal, "");
    EXPECT_EQ(desc.normalFont, "?");
}

// A description past the INI reader's bound names the bound, not a background.
TEST_F(SkinDescTest, DescriptionOverTheBoundNamesIt)
{
    // A line of semicolons is an INI comment, so it adds length without adding settings.
    std::string const description = head + std::string(std::size_t(TIniConfig::maxFileSize), ';');
    // The bound itself is allowed: exactly 4194304 bytes are read, and only a longer text is
    // refused.
    EXPECT_EQ(read(description.substr(0, std::size_t(TIniConfig::maxFileSize))), skinOk);
    EXPECT_EQ(read(description + "\n"), skinNoIni);
    EXPECT_EQ("Error reading INI file [" + path + "]: it is larger than 4 MB (4194304 bytes), the most a skin "
              "description may be!",
              message.chars());
}

TEST_F(SkinDescTest, DisplayDefaultsAndFiles)
{
    // Without a Display section each value falls back to its default, and the description is still
    // accepted.
    ASSERT_EQ(read("[Main]\nBackground=back.bmp\n"), skinOk);
    EXPECT_EQ(desc.background, "back.bmp");
    EXPECT_EQ(desc.normalFont, "?");  // the font loader refuses the folder's "?" with its own boxes
    EXPECT_EQ(desc.smallFont, "?");
    EXPECT_EQ(desc.backColor.red, 200);
    EXPECT_EQ(desc.backColor.blue, 200);
    EXPECT_EQ(desc.fontColor.green, 0);
    EXPECT_EQ(desc.left, 10);
    EXPECT_EQ(desc.width, 100);
    EXPECT_EQ(desc.upRow, 10);
    EXPECT_EQ(desc.downRow, 10);
    EXPECT_TRUE(desc.keys.empty());
}

TEST_F(SkinDescTest, IntegersOfTheDisplay)
{
    // An empty value gives 0, while a text that is not wholly a plain decimal number gives the
    // default: "12px" leaves 10, "+5" leaves 100 and "0x10" leaves 10, not 16. A minus sign is
    // read, so the width may come out negative at this stage.
    ASSERT_EQ(read(head + "Left=\nTop=12px\nWidth=-5\nHeight=+5\nUpRowSize=0x10\nDownRowSize=14\n"), skinOk);
    EXPECT_EQ(desc.left, 0);
    EXPECT_EQ(desc.top, 10);
    EXPECT_EQ(desc.width, -5);
    EXPECT_EQ(desc.height, 100);
    EXPECT_EQ(desc.upRow, 10);
    EXPECT_EQ(desc.downRow, 14);
    EXPECT_EQ(desc.normalFont, "n.bmp");
    EXPECT_EQ(desc.smallFont, "s.bmp");
}

TEST_F(SkinDescTest, KeySectionsEndAtTheFirstGap)
{
    // Sections are taken in order from 1, so without a third the fourth is not reached. A key
    // without a Name is called by its section's title.
    ASSERT_EQ(read(head + "[Button 1]\nName=one\n[Button 2]\n[Button 4]\nName=four\n"), skinOk);
    ASSERT_EQ(desc.keys.size(), 2u);
    EXPECT_EQ(desc.keys[0].name, "one");
    EXPECT_EQ(desc.keys[1].name, "Button 2");
    // The title must match to the letter: another first number, a leading zero, inner blanks or a
    // small b each mean that there is no first key.
    for (char const* first : {"[Button 0]\n", "[Button 01]\n", "[ Button 1 ]\n", "[button 1]\n"}) {
        ASSERT_EQ(read(head + first), skinOk);
        EXPECT_TRUE(desc.keys.empty()) << first;
    }
}

// Key sections that lack what a key needs, or come after a missing number,
// are told; the keys that read are kept.
TEST_F(SkinDescTest, KeySectionsLeftOutAreTold)
{
    // Everything a key needs; a section with these lines causes no report.
    std::string const key = "Left=1\nTop=2\nWidth=3\nHeight=4\nAction1=btnEnter\n";
    std::string whole = head;
    for (int n = 1; n <= 6; ++n)
        whole += "[Button " + std::to_string(n) + "]\n" + key;
    // A section that lacks something still counts as a key: the text cut before Height in section
    // 4 gives four keys, and a first key without its place is kept beside the second. Sections
    // past a gap are dropped and counted, so 3, 4 and 9 after a missing 2 make three, told from
    // the first to the last. Only a lack in the section that ends the file is called a cut.
    struct {
        char const* what;
        std::string text;
        std::size_t keys;
        std::string told;
    } const rows[] = {
        {"whole", whole, 6, ""},
        {"cut in a section", whole.substr(0, whole.find("Height", whole.find("[Button 4]"))), 4,
         "[Button 4] lacks Height, Action1 (the file ends in it: it is cut short)"},
        {"a section missing", head + "[Button 1]\n" + key + "[Button 3]\n" + key + "[Button 4]\n" + key + "[Button 9]\n", 1,
         "3 key sections from [Button 3] to [Button 9] were left out: there is no [Button 2]"},
        {"one section past a gap", head + "[Button 1]\n" + key + "[Button 3]\n" + key, 1,
         "[Button 3] was left out: there is no [Button 2]"},
        {"a key without its place", head + "[Button 1]\nAction1=btnEnter\n[Button 2]\n" + key, 2,
         "[Button 1] lacks Left, Top, Width, Height"},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(read(r.text), skinOk);
        EXPECT_EQ(r.keys, desc.keys.size());
        EXPECT_EQ(r.told, desc.keyDamage);
    }
}

// A description saved as Unicode names that as the cause.
TEST_F(SkinDescTest, UnicodeDescriptionIsNamed)
{
    // The lengths are given because the texts hold NUL bytes, at which a plain literal would end.
    // They are little-endian with its mark, little-endian without one, and big-endian without one.
    for (std::string const& bytes : {std::string("\xFF\xFE[\0M\0", 6), std::string("[\0M\0", 4), std::string("\0[\0M", 4)}) {
        EXPECT_EQ(read(bytes), skinNoIni);
        EXPECT_STREQ(message.c_str(), ("Error reading INI file [" + path +
                                       "]: it is saved as Unicode (UTF-16), not in the 8-bit code page (windows-1250)!")
                                          .c_str());
    }
    // The three bytes of the UTF-8 mark are enough for a refusal, even before a description that
    // is otherwise good.
    EXPECT_EQ(read("\xEF\xBB\xBF" + head), skinNoIni);
    EXPECT_NE(std::string::npos, std::string(message.chars()).find("saved as Unicode (UTF-8)"));
}

TEST_F(SkinDescTest, KeyDefaults)
{
    // A bare section title is enough for a key; its place and size are 0 and it has no action.
    ASSERT_EQ(read(head + "[Button 1]\n"), skinOk);
    TSkinKey const& k = desc.keys.at(0);
    EXPECT_EQ(k.left, 0);
    EXPECT_EQ(k.width, 0);
    EXPECT_EQ(k.actions[0], btnNone);
    // The default is the character '0' (48), not the number 0, which an empty Key text gives.
    EXPECT_EQ(k.keyCode, '0');
    EXPECT_EQ(k.character, '?');
    EXPECT_EQ(k.kind, 0);
}

TEST_F(SkinDescTest, KeyValues)
{
    // Action names are matched with their case: "btn+" is the add key, but "btnadd" is unknown and
    // gives btnNone. Of Char only the first character is taken, and an empty one gives '?' like a
    // missing one.
    ASSERT_EQ(read(head + "[Button 1]\nLeft=5\nTop=6\nWidth=30\nHeight=20\nAction1=btn+\nAction2=btnadd\n"
                          "Action3=btnEnter\nKey=13\nChar=abc\nKind=2\n[Button 2]\nChar=\n"),
              skinOk);
    TSkinKey const& k = desc.keys.at(0);
    EXPECT_EQ(k.left, 5);
    EXPECT_EQ(k.height, 20);
    EXPECT_EQ(k.actions[0], btnAdd);
    EXPECT_EQ(k.actions[1], btnNone);
    EXPECT_EQ(k.actions[2], btnEnter);
    EXPECT_EQ(k.keyCode, 13);
    EXPECT_EQ(k.character, 'a');
    EXPECT_EQ(k.kind, 2);
    EXPECT_EQ(desc.keys.at(1).character, '?');
}

TEST(SkinColor, ChannelsAndMissingNumbers)
{
    // A channel keeps only the low byte: 300 - 256 = 44, 256 gives 0 and -1 gives 255. A blank
    // after a comma is skipped, but one before a comma ends the reading, so "1 ,2,3" leaves green
    // and blue at 0.
    struct Case {
        char const* text;
        int r, g, b;
    } const cases[] = {
        {"255, 255, 255", 255, 255, 255}, {"300,0,0", 44, 0, 0}, {"256,1,2", 0, 1, 2},
        {"10,20", 10, 20, 0},             {"7", 7, 0, 0},        {"", 0, 0, 0},
        {"1 ,2,3", 1, 0, 0},              {"-1,0,0", 255, 0, 0},
    };
    for (Case const& c : cases) {
        TSkinColor col = ParseSkinColor(c.text);
        EXPECT_EQ(col.red, c.r) << c.text;
        EXPECT_EQ(col.green, c.g) << c.text;
        EXPECT_EQ(col.blue, c.b) << c.text;
    }
}

TEST(SkinKeyCode, Texts)
{
    // A single character stands for its own code, digits too, so "5" gives 53 and not 5. Longer
    // texts are read as a number when they start with a digit here, otherwise the first character
    // counts, as in "F1". The byte E9 gives 233 - 256 = -23 because the character is taken as
    // signed.
    struct Case {
        char const* text;
        int code;
    } const cases[] = {
        {"13", 13}, {"A", 65}, {"a", 97}, {"F1", 'F'}, {"5", '5'}, {"0", '0'}, {"", 0}, {"112", 112}, {"\xE9", -23},
    };
    for (Case const& c : cases)
        EXPECT_EQ(ParseSkinKeyCode(c.text), c.code) << c.text;
}

TEST(SkinName, OneFolderName)
{
    // Dots and blanks inside a name are fine; what could lead to another folder, and quotes, are
    // not.
    for (char const* ok : {"Default", "My Skin", "a.b"})
        EXPECT_TRUE(SkinNameValid(ok)) << ok;
    for (char const* bad : {"", "..", ".", "a\\b", "a/b", "C:x", "..\\Default", "\"Default\"", "it's"})
        EXPECT_FALSE(SkinNameValid(bad)) << bad;
}

// A refused name's box says what is wrong with the name, not that the
// description did not read.
TEST(SkinName, RefusalNamesTheFault)
{
    // The order of the checks shows in "..\Default": the separator is reported, not the dots. The
    // message about dots is kept for a name that is nothing else.
    struct Case {
        char const* name;
        char const* fault;  // "" for a name that is taken
    } const cases[] = {
        {"Default", ""},
        {"..\\Default", "it holds the path separator \\"},
        {"a/b", "it holds the path separator /"},
        {"C:x", "it holds a drive's colon"},
        {"\"Default\"", "it holds the quote \""},
        {"it's", "it holds the quote '"},
        {"..", "it is \"..\", no folder's own name"},
        {".", "it is \".\", no folder's own name"},
        {"", "it is empty"},
    };
    for (Case const& c : cases)
        EXPECT_STREQ(c.fault, SkinNameFault(c.name).chars()) << c.name;
    // The full text joins the name, its fault and the skins folder handed in by the caller.
    EXPECT_STREQ("Skin name [..\\Default] refused: it holds the path separator \\; a skin is one folder in [C:\\Calc\\Skins]!",
                 SkinNameRefusal("..\\Default", "C:\\Calc\\Skins").chars());
}

TEST(SkinKeys, ClippedToThePicture)
{
    TSkinDesc d;
    TSkinKey k;
    // The picture is 100 by 100. A key at 90 of width 30 keeps 10; one at -5 of width 20 moves to
    // 0 and keeps 15. A key wholly outside is put on the edge with size 0, a negative width
    // becomes 0, and the largest int must come out as 100 without overflowing.
    struct Case {
        int left, top, w, h, l2, t2, w2, h2;
    } const cases[] = {
        {10, 10, 30, 20, 10, 10, 30, 20},          {90, 95, 30, 20, 90, 95, 10, 5},
        {-5, -5, 20, 20, 0, 0, 15, 15},            {200, 200, 5, 5, 100, 100, 0, 0},
        {0, 0, 2147483647, 2147483647, 0, 0, 100, 100}, {10, 10, -4, 5, 10, 10, 0, 5},
    };
    for (Case const& c : cases) {
        // Each row starts from one fresh key, because clipping changes the description in place.
        d.keys.assign(1, k);
        d.keys[0].left = c.left;
        d.keys[0].top = c.top;
        d.keys[0].width = c.w;
        d.keys[0].height = c.h;
        ClipSkinKeys(d, 100, 100);
        EXPECT_EQ(d.keys[0].left, c.l2);
        EXPECT_EQ(d.keys[0].top, c.t2);
        EXPECT_EQ(d.keys[0].width, c.w2);
        EXPECT_EQ(d.keys[0].height, c.h2);
    }
}

}  // namespace
