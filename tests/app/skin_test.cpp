// Loading the default skin into the real application object: picture, size,
// shape, keys and their actions, the LCD; and a skin folder that is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/TCalcButton.h"
#include "app/TSkinRegion.h"
#include "core/platform.h"
#include "lcd/ButtonActions.h"
#include "lcd/TLCD.h"
#include "tests/app/support/calc.h"
#include "tests/app/support/window.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

namespace {

// Loads the default skin and altered copies of it with ApplySkin, then checks the exit code, the
// recorded message boxes, the pending window shape, the keys and the LCD. The fixture lends the
// shared application object a display for each test and takes it back once the skin is released.
// Altered skins are built in folders under the current directory, and several expected values are
// read from the skin's own files. Tests that change the region file, the application path or the
// skin name set them back at their end.
std::string const skinFolder = std::string(KQ_TEST_DATA_DIR) + "/../../../Skins/Default";

// The values of one key of every section, in file order.
std::vector<std::string> values(std::string const& key)
{
    std::ifstream f(skinFolder + "/Skin.csk");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(f, line)) {
        // A file with CR LF line ends can leave the CR on the line, and it would become part of
        // the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The equals sign is part of the comparison, so Action1 does not also match a longer key
        // that begins the same way. For Action1, the line Action1=btn1 gives btn1.
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            out.push_back(line.substr(key.size() + 1));
    }
    return out;
}

class DefaultSkin : public testing::Test {
protected:
    // The display is in place before a test calls ApplySkin, which sets up the LCD in it. The
    // object gets a plain pointer, and the fixture keeps the ownership.
    void SetUp() override
    {
        testCalc().SetWindow(testwindow::mainWindow());
        lcd = std::make_unique<TLCDDisplay>();
        testCalc().Core().HoldDisplay(lcd.get());
        testsupport::shownBoxes().clear();
    }
    // The order matters: the skin is released while its display still exists, then the object lets
    // go of the display, and only then is it freed.
    void TearDown() override
    {
        testCalc().ReleaseSkin();
        testCalc().Core().HoldDisplay(nullptr);
        lcd.reset();
    }

    std::unique_ptr<TLCDDisplay> lcd;  // the LCD the skin creates
};

TEST_F(DefaultSkin, LoadsWithEveryKeyInsideThePicture)
{
    ASSERT_EQ(testCalc().ApplySkin(skinFolder.c_str()), exitOk);
    EXPECT_TRUE(testsupport::shownBoxes().empty());
    EXPECT_EQ(testCalc().Width(), testCalc().SkinBitmap()->width);
    EXPECT_GT(testCalc().Width(), 300);
    EXPECT_GT(testCalc().Height(), testCalc().Width());
    ASSERT_NE(testCalc().PendingRegion(), nullptr);
    // The top-left pixel has the key colour, so the corner lies outside the shape, while the
    // middle of the picture lies inside.
    EXPECT_FALSE(PtInRegion(testCalc().PendingRegion(), 0, 0));
    EXPECT_TRUE(PtInRegion(testCalc().PendingRegion(), testCalc().Width() / 2, testCalc().Height() / 2));
    ASSERT_NE(testCalc().SkinCanvas(), nullptr);
    EXPECT_TRUE(testCalc().Core().Display()->created);
    EXPECT_EQ(testCalc().Core().Display()->TextColumns(), 22);
    // The header numbers count from 1 and the list from 0.
    EXPECT_STREQ(testCalc().Core().Display()->headers.at(hsAngle - 1)->text.c_str(), "Rad");
    EXPECT_STREQ(testCalc().Core().Display()->headers.at(hsFormat - 1)->text.c_str(), "Dfl");

    std::vector<std::string> actions = values("Action1");
    // One button for each Action1 line of the description, in the same order, so actions[i] in the
    // message below names button i.
    ASSERT_EQ(testCalc().Buttons()->Count(), int(actions.size()));
    for (int i = 0; i < testCalc().Buttons()->Count(); ++i) {
        TCalcButton* b = (*testCalc().Buttons())[i];
        EXPECT_GT(b->key.width, 0) << i;
        EXPECT_LE(b->key.left + b->key.width, testCalc().Width()) << i;
        EXPECT_LE(b->key.top + b->key.height, testCalc().Height()) << i;
        // The middle of the key must lie in the window shape, or a click there would miss the
        // window.
        EXPECT_TRUE(PtInRegion(testCalc().PendingRegion(), b->key.left + b->key.width / 2, b->key.top + b->key.height / 2)) << i;
        EXPECT_NE(b->image, nullptr) << i;
        EXPECT_NE(b->key.actions[0], btnNone) << actions[i];
    }
}

TEST_F(DefaultSkin, EveryActionNameIsKnown)
{
    for (char const* key : {"Action1", "Action2", "Action3"}) {
        for (std::string const& name : values(key)) {
            // A "?" is passed over; any other name has to be found, since FindButtonAction gives
            // btnNone for one it does not know.
            if (name != "?") {
                EXPECT_NE(FindButtonAction(name.c_str()), btnNone) << key << "=" << name;
            }
        }
    }
}

TEST_F(DefaultSkin, KeyboardReachesTheKeypadAndTheCommonKeys)
{
    ASSERT_EQ(testCalc().ApplySkin(skinFolder.c_str()), exitOk);
    struct Case {
        int code;
        TButtonAction action;
    } const cases[] = {
        {VK_NUMPAD0, btn0}, {VK_NUMPAD9, btn9}, {VK_DECIMAL, btnDot},   {VK_ADD, btnAdd},
        {VK_SUBTRACT, btnSub}, {VK_MULTIPLY, btnMul}, {VK_DIVIDE, btnDiv}, {VK_RETURN, btnEnter},
        {VK_BACK, btnBackSpace}, {VK_ESCAPE, btnCancel}, {VK_F1, btnF1}, {VK_F6, btnF6},
        {VK_UP, btnUp}, {VK_DOWN, btnDown}, {VK_LEFT, btnLeft}, {VK_RIGHT, btnRight},
    };
    for (Case const& c : cases) {
        TCalcButton* b = testCalc().Buttons()->GetButtonKeyCode(c.code);
        // Stops the test before the next line would follow a null pointer.
        ASSERT_NE(b, nullptr) << c.code;
        EXPECT_EQ(b->key.actions[0], c.action) << c.code;
    }
}

// A copy of the default skin with its own Background.bmp.
std::string skinWithPicture(char const* name, std::string const& picture)
{
    std::string folder = name;
    // The picture argument is the file's content, not a path. The folder may be there from an
    // earlier run: then this call fails, and the copies below overwrite the old files.
    CreateDirectoryA(folder.c_str(), nullptr);
    for (char const* file : {"Skin.csk", "FontNormal.bmp", "FontSmall.bmp"})
        CopyFileA((skinFolder + "/" + file).c_str(), (folder + "/" + file).c_str(), FALSE);
    // The stream is a temporary, closed at the end of this statement, so the picture is complete
    // before the skin is loaded.
    std::ofstream((folder + "/Background.bmp").c_str(), std::ios::binary) << picture;
    return folder;
}

std::string fileBytes(std::string const& path)
{
    std::ifstream f(path.c_str(), std::ios::binary);
    std::ostringstream out;
    out << f.rdbuf();
    return out.str();
}

// Gives every pixel the same key colour, whatever the position; the third argument is not used.
TColor magenta(int, int, void*)
{
    return lcdRgb(255, 0, 255);
}

// A picture cut short is the bitmap error; one that loads but is all of its
// key colour says so (the window would have no shape). Both end with exit 1.
TEST_F(DefaultSkin, APictureCutShortOrWithoutShapeIsTheBitmapError)
{
    std::string const whole = fileBytes(skinFolder + "/Background.bmp");
    // Makes sure the picture was really read: with an empty string, size() - 1 below would wrap
    // round.
    ASSERT_GT(whole.size(), 1000u);
    ASSERT_TRUE(lcdtest::writeBmp("skin_blank.bmp", 40, 30, magenta, nullptr));
    struct Case {
        char const* folder;
        std::string picture;
        std::size_t boxes;  // the bitmap loader's own box comes first when it refuses the file
        char const* before;  // the last box: before + the picture's path + after
        char const* after;
    } const cases[] = {
        {"skin_cut_half", whole.substr(0, whole.size() / 2), 2, "Error loading background bitmap [", "]!"},
        {"skin_cut_row", whole.substr(0, whole.size() - 1), 2, "Error loading background bitmap [", "]!"},
        {"skin_no_shape", fileBytes("skin_blank.bmp"), 1, "The background bitmap [",
         "] is all of its key colour (the top-left pixel's): the window would have no shape!"},
    };
    for (Case const& c : cases) {
        std::string folder = skinWithPicture(c.folder, c.picture);
        testsupport::shownBoxes().clear();
        EXPECT_EQ(testCalc().ApplySkin(folder.c_str()), skinNoBitmap) << c.folder;
        // The count is asserted first because back() needs at least one box.
        ASSERT_EQ(testsupport::shownBoxes().size(), c.boxes) << c.folder;
        EXPECT_EQ(testsupport::shownBoxes().back().text, c.before + folder + "\\Background.bmp" + c.after) << c.folder;
        testCalc().ReleaseSkin();
    }
    // The whole picture in a folder made the same way loads, so the errors above came from the
    // pictures and not from the copying.
    std::string folder = skinWithPicture("skin_whole", whole);
    EXPECT_EQ(testCalc().ApplySkin(folder.c_str()), exitOk);
}

// A description cut in half loads the keys before the cut and says which
// were left out; one saved as Unicode names that as the cause.
TEST_F(DefaultSkin, ADescriptionCutOrInUnicodeIsTold)
{
    std::string const whole = fileBytes(skinFolder + "/Skin.csk");
    std::string const folder = skinWithPicture("skin_cut_description", fileBytes(skinFolder + "/Background.bmp"));
    std::string const half = whole.substr(0, whole.size() / 2);
    std::ofstream((folder + "/Skin.csk").c_str(), std::ios::binary) << half;
    // The last section header before the cut names the key that was cut. The next line takes it
    // with its closing bracket, which the + 1 includes.
    std::size_t const cutIn = half.rfind("[Button ");
    std::string const section = half.substr(cutIn, half.find(']', cutIn) + 1 - cutIn);
    // A shortened description still counts as loaded; the box is the one sign of the missing keys.
    EXPECT_EQ(testCalc().ApplySkin(folder.c_str()), exitOk);
    ASSERT_EQ(testsupport::shownBoxes().size(), 1u);
    std::string const box = testsupport::shownBoxes()[0].text;
    EXPECT_EQ(0u, box.find("The skin description [" + folder + "\\Skin.csk] is not whole: " + section + " lacks ")) << box;
    EXPECT_NE(std::string::npos, box.find("(the file ends in it: it is cut short). Those keys do not work.")) << box;
    testCalc().ReleaseSkin();

    // FF FE marks UTF-16 with the low byte first. A zero after each byte widens plain ASCII text:
    // A becomes 41 00.
    std::string unicode = "\xFF\xFE";
    for (char c : whole)
        unicode += std::string(1, c) + '\0';
    std::ofstream((folder + "/Skin.csk").c_str(), std::ios::binary) << unicode;
    testsupport::shownBoxes().clear();
    EXPECT_EQ(testCalc().ApplySkin(folder.c_str()), skinNoIni);
    ASSERT_EQ(testsupport::shownBoxes().size(), 1u);
    EXPECT_EQ(testsupport::shownBoxes()[0].text, "Error reading INI file [" + folder +
                                                     "\\Skin.csk]: it is saved as Unicode (UTF-16), not in the 8-bit "
                                                     "code page (windows-1250)!");
}

// CombineRgn needs a region to write into, so an empty one is made first. The caller deletes the
// copy.
HRGN copyOf(HRGN r)
{
    HRGN c = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(c, r, nullptr, RGN_COPY);
    return c;
}

TEST_F(DefaultSkin, TheSavedShapeServesWhileThePictureIsUnchanged)
{
    std::string folder = skinWithPicture("skin_saved", fileBytes(skinFolder + "/Background.bmp"));
    std::string picture = folder + "\\Background.bmp";
    char const* file = "skin_saved.rgn";
    // Removes a file left by an earlier run, so that the first load has to work the shape out.
    std::remove(file);
    testCalc().SetRegionFile(file);
    ASSERT_EQ(testCalc().ApplySkin(folder.c_str()), exitOk);
    // A copy, because the pending region belongs to the application object and the test still
    // needs the shape after ReleaseSkin and further loads.
    HRGN made = copyOf(testCalc().PendingRegion());
    TPictureStamp stamp;
    ASSERT_TRUE(ReadPictureStamp(picture.c_str(), stamp));
    // Loading under the picture's present stamp shows that ApplySkin stored the shape it had made.
    HRGN saved = LoadSavedRegion(file, stamp, testCalc().Width(), testCalc().Height());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(EqualRgn(saved, made));
    DeleteObject(saved);

    // A shape saved for this very picture is taken as it stands.
    HRGN box = CreateRectRgn(0, 0, 10, 10);
    // A 10 by 10 box is clearly not the shape of this picture, so if it comes back after
    // ApplySkin, the shape was read from the file and not worked out again.
    ASSERT_TRUE(SaveRegionFile(file, box, stamp, testCalc().Width(), testCalc().Height()));
    testCalc().ReleaseSkin();
    ASSERT_EQ(testCalc().ApplySkin(folder.c_str()), exitOk);
    EXPECT_TRUE(EqualRgn(testCalc().PendingRegion(), box));

    // A saved shape whose rectangles are damaged is made again, and saved.
    std::string bytes = fileBytes(file);
    RECT const dot = {2, 2, 3, 3};
    ASSERT_GT(bytes.size(), 4 + sizeof(RGNDATAHEADER) + sizeof dot);
    // Overwrites the first rectangle, which follows the 4-byte length and the region header. The
    // stamp stays right, so the damage itself has to be noticed.
    std::memcpy(&bytes[4 + sizeof(RGNDATAHEADER)], &dot, sizeof dot);
    {
        std::FILE* f = std::fopen(file, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    testCalc().ReleaseSkin();
    ASSERT_EQ(testCalc().ApplySkin(folder.c_str()), exitOk);
    // The true shape, neither the box nor the damaged rectangle. The file is then read once more
    // to see that it was replaced.
    EXPECT_TRUE(EqualRgn(testCalc().PendingRegion(), made));
    saved = LoadSavedRegion(file, stamp, testCalc().Width(), testCalc().Height());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(EqualRgn(saved, made));
    DeleteObject(saved);

    // Once the picture's time changes the shape is made again, and saved.
    HANDLE h = CreateFileA(picture.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME t = {0x12345678, 0x01D00000};
    // The picture's bytes stay the same and only its write time moves, which is enough for the
    // saved stamp not to match.
    SetFileTime(h, nullptr, nullptr, &t);
    // Share mode 0 keeps other openers out, so the handle is closed before ApplySkin reads the
    // picture.
    CloseHandle(h);
    testCalc().ReleaseSkin();
    ASSERT_EQ(testCalc().ApplySkin(folder.c_str()), exitOk);
    EXPECT_TRUE(EqualRgn(testCalc().PendingRegion(), made));
    // The file loads under the new stamp only if ApplySkin saved it again after the time changed.
    ASSERT_TRUE(ReadPictureStamp(picture.c_str(), stamp));
    saved = LoadSavedRegion(file, stamp, testCalc().Width(), testCalc().Height());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(EqualRgn(saved, made));
    DeleteObject(saved);
    DeleteObject(box);
    DeleteObject(made);
    testCalc().SetRegionFile("");
    std::remove(file);
}

// A refused skin name says what is wrong with the name (its description
// is not what failed), with exit code 5.
TEST_F(DefaultSkin, RefusedSkinNameSaysWhatIsWrongWithIt)
{
    // Path and name are kept in the shared object, so both are put back at the end. The test path
    // serves for the text of the message, and RefuseSkin is called directly, without loading a
    // skin.
    XString const path = testCalc().AppPath();
    testCalc().SetAppPath("C:\\Calc");
    testCalc().SetSkinName("..\\Default");
    testsupport::shownBoxes().clear();
    EXPECT_EQ(testCalc().RefuseSkin(), skinNoIni);
    ASSERT_EQ(testsupport::shownBoxes().size(), 1u);
    EXPECT_EQ(testsupport::shownBoxes()[0].text,
              "Skin name [..\\Default] refused: it holds the path separator \\; a skin is one folder in [C:\\Calc\\Skins]!");
    EXPECT_EQ(testsupport::shownBoxes()[0].caption, "VI Zodidaviva Error!");
    testCalc().SetAppPath(path);
    testCalc().SetSkinName("Default");
}

TEST_F(DefaultSkin, MissingFolderIsTheDescriptionError)
{
    // The message repeats the folder as it was passed, with its /../ left in.
    std::string folder = skinFolder + "/../Nothing";
    EXPECT_EQ(testCalc().ApplySkin(folder.c_str()), skinNoIni);
    ASSERT_EQ(testsupport::shownBoxes().size(), 1u);
    EXPECT_EQ(testsupport::shownBoxes()[0].text, "Error reading INI file [" + folder + "\\Skin.csk]!");
    EXPECT_EQ(testsupport::shownBoxes()[0].caption, "VI Zodidaviva Error!");
}

// A file named outside the skin's folder, and a description past the INI
// reader's bound, say so in one box with their exit code (the background's
// is 4, a font's 3, the description's 5), rather than the text of a missing key.
TEST_F(DefaultSkin, FilesOutsideTheFolderAndADescriptionOverTheBoundSaySo)
{
    std::string const folder = "outside_skin";
    // The part that the first and third descriptions share. The second writes its own display
    // section because its font is the one at fault.
    std::string const fonts = "NormalFont=FontNormal.bmp\nSmallFont=FontSmall.bmp\nWidth=264\nHeight=157\n";
    // In the first two cases the name climbs out of the folder. In the third, one line of 4194304
    // semicolons takes up the whole bound by itself, so the lines before it push the file over.
    struct Case {
        std::string description;
        int code;
        std::string message;
    } const cases[] = {
        {"[Main]\nBackground=..\\Default\\Background.bmp\n[Display]\n" + fonts + "[Button 1]\nAction1=btn1\n",
         skinNoBackground,
         "Background [..\\Default\\Background.bmp] refused: it climbs out of the folder with \"..\"; the picture "
         "must be in the skin's folder [" + folder + "]!"},
        {"[Main]\nBackground=Background.bmp\n[Display]\nNormalFont=..\\Default\\FontNormal.bmp\n"
         "SmallFont=FontSmall.bmp\n[Button 1]\nAction1=btn1\n",
         skinNoLcd,
         "NormalFont [..\\Default\\FontNormal.bmp] refused: it climbs out of the folder with \"..\"; the font must "
         "be in the skin's folder [" + folder + "]!"},
        {"[Main]\nBackground=Background.bmp\n[Display]\n" + fonts + "[Button 1]\nAction1=btn1\n" +
             std::string(std::size_t(4 << 20), ';') + "\n",
         skinNoIni,
         "Error reading INI file [" + folder + "\\Skin.csk]: it is larger than 4 MB (4194304 bytes), the most a "
         "skin description may be!"},
    };
    CreateDirectoryA(folder.c_str(), nullptr);
    // The files named by the descriptions are really there, so the error cannot come from one that
    // is missing.
    for (char const* file : {"Background.bmp", "FontNormal.bmp", "FontSmall.bmp"})
        ASSERT_TRUE(CopyFileA((skinFolder + "/" + file).c_str(), (folder + "\\" + file).c_str(), FALSE));
    for (Case const& c : cases) {
        {
            // The inner block closes the stream, so the description is fully written before
            // ApplySkin reads it.
            std::ofstream f(folder + "\\Skin.csk", std::ios::binary);
            f << c.description;
        }
        testsupport::shownBoxes().clear();
        EXPECT_EQ(testCalc().ApplySkin(folder.c_str()), c.code) << c.message;
        ASSERT_EQ(testsupport::shownBoxes().size(), 1u) << c.message;
        EXPECT_EQ(testsupport::shownBoxes()[0].text, c.message);
        EXPECT_EQ(testsupport::shownBoxes()[0].caption, "VI Zodidaviva Error!");
        testCalc().ReleaseSkin();
    }
    // RemoveDirectoryA removes only an empty folder, so the files go first.
    for (char const* file : {"Skin.csk", "Background.bmp", "FontNormal.bmp", "FontSmall.bmp"})
        DeleteFileA((folder + "\\" + file).c_str());
    RemoveDirectoryA(folder.c_str());
}

TEST_F(DefaultSkin, MissingFontKeyGoesToTheFontLoaderFirst)
{
    std::string const folder = "nofont_skin";
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((skinFolder + "/Background.bmp").c_str(), (folder + "\\Background.bmp").c_str(), FALSE));
    {
        std::ofstream f(folder + "\\Skin.csk");
        f << "[Main]\nBackground=Background.bmp\n[Display]\nSmallFont=FontSmall.bmp\nWidth=264\nHeight=157\n"
             "[Button 1]\nAction1=btn1\n";
    }
    EXPECT_EQ(testCalc().ApplySkin(folder.c_str()), skinNoLcd);
    // The description has no NormalFont, and the name then reads as "?". Windows allows no file
    // with that name, so the load is bound to fail.
    std::string const font = folder + "\\?";
    unsigned const errorFlags = platform::mbOk | platform::mbIconError;
    // The boxes in the order they appear, from the bitmap loader up to the LCD. The two from the
    // loading of the bitmap have no owner; the two after them belong to the application's window.
    struct {
        char const* text;
        bool owned;
        char const* caption;
        unsigned flags;
    } const want[] = {
        {"Cannot load bitmap from file ", false, "Error",                platform::mbOk},
        {"Error lodaing bitmap file [",   false, "VI Zodidaviva Error!", errorFlags},
        {"Error loading normal fonts!",   true,  "VI Zodidaviva Error!", errorFlags},
        {"Error creating LCD Display",    true,  "VI Zodidaviva Error!", errorFlags},
    };
    auto const& boxes = testsupport::shownBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Searching from position 0 only and getting 0 means that the text begins with the wanted
        // words.
        EXPECT_EQ(boxes[i].text.rfind(want[i].text, 0), 0u) << boxes[i].text;
        EXPECT_EQ(boxes[i].owner, want[i].owned ? static_cast<void*>(testCalc().Window()) : nullptr) << boxes[i].text;
        EXPECT_EQ(boxes[i].caption, want[i].caption) << boxes[i].text;
        EXPECT_EQ(boxes[i].flags, want[i].flags) << boxes[i].text;
    }
    // The table holds just the beginnings of these two texts, so the path at their end is compared
    // here.
    EXPECT_EQ(boxes[0].text, "Cannot load bitmap from file " + font);
    EXPECT_EQ(boxes[1].text, "Error lodaing bitmap file [" + font + "]!");
    DeleteFileA((folder + "\\Skin.csk").c_str());
    DeleteFileA((folder + "\\Background.bmp").c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
