// Loading bitmap files through the system and the memory contexts that hold them.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/TBitmap.h"
#include "core/platform.h"
#include "lcd/BmpFile.h"
#include "tests/lcd/support/lcdtest.h"
#include "tests/support/msgbox.h"

namespace {

// The first two components follow x and y, so neighbouring pixels differ; the masks keep them
// within 0..255, so x = 256 would start again at 0.
TColor grey(int x, int y, void*)
{
    return lcdRgb(x & 0xFF, y & 0xFF, 128);
}

}  // namespace

TEST(TBitmap, LoadsAFileAtItsOwnSize)
{
    ASSERT_TRUE(lcdtest::writeBmp("bitmap_256x128.bmp", 256, 128, grey, nullptr));
    // The list of boxes outlives a single test, so it is emptied before the load for the count to
    // concern this load alone.
    testsupport::shownBoxes().clear();
    TBitmap b;
    HBITMAP h = b.Load(nullptr, "bitmap_256x128.bmp");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(h, b.handle);
    EXPECT_EQ(256, b.width);
    EXPECT_EQ(128, b.height);
    EXPECT_TRUE(testsupport::shownBoxes().empty());

    int w = 0, hh = 0;
    EXPECT_TRUE(b.GetSize(w, hh));
    EXPECT_EQ(256, w);
    EXPECT_EQ(128, hh);
    DeleteObject(b.handle);
}

TEST(TBitmap, MissingFileShowsOneBoxAndGivesNull)
{
    testsupport::shownBoxes().clear();
    TBitmap b;
    // Nonzero sizes set beforehand show that a failed load leaves them as they were, while the
    // handle ends up null.
    b.width = 7;
    b.height = 9;
    EXPECT_EQ(nullptr, b.Load(nullptr, "no_such_bitmap.bmp"));
    EXPECT_EQ(nullptr, b.handle);
    EXPECT_EQ(7, b.width);
    EXPECT_EQ(9, b.height);
    // ASSERT rather than EXPECT: with an empty list the test must stop before element 0 is read.
    ASSERT_EQ(1u, testsupport::shownBoxes().size());
    EXPECT_EQ("Cannot load bitmap from file no_such_bitmap.bmp", testsupport::shownBoxes()[0].text);
    EXPECT_EQ("Error", testsupport::shownBoxes()[0].caption);
    EXPECT_EQ(unsigned(platform::mbOk), testsupport::shownBoxes()[0].flags);
    EXPECT_EQ(nullptr, testsupport::shownBoxes()[0].owner);
}

TEST(TBitmap, AFileThatIsNoBitmapIsRefused)
{
    std::FILE* f = std::fopen("not_a_bitmap.bmp", "wb");
    ASSERT_NE(nullptr, f);
    // The text opens with the BMP signature "BM", so a check of the first two bytes alone would
    // let it through; its 15 bytes cannot hold the headers.
    std::fputs("BM this is text", f);
    std::fclose(f);
    testsupport::shownBoxes().clear();
    TBitmap b;
    EXPECT_EQ(nullptr, b.Load(nullptr, "not_a_bitmap.bmp"));
    EXPECT_EQ(1u, testsupport::shownBoxes().size());
}

TEST(TBitmap, AFileCutShortIsRefused)
{
    // 24 bits, 10 x 6: rows of 32 bytes after 54 bytes of headers, 246 bytes in all.
    ASSERT_TRUE(lcdtest::writeBmp("bitmap_whole.bmp", 10, 6, grey, nullptr));
    std::FILE* f = std::fopen("bitmap_whole.bmp", "rb");
    ASSERT_NE(nullptr, f);
    char bytes[246];
    ASSERT_EQ(sizeof bytes, std::fread(bytes, 1, sizeof bytes, f));
    std::fclose(f);
    // The cuts fall at different places: 245 lacks one byte, 214 = 54 + 5 * 32 lacks exactly the
    // last row, 60 ends inside the first row, 54 leaves headers without pixels, and 30 ends within
    // the headers.
    struct Case {
        std::size_t length;
        bool loads;
    } const cases[] = {{246, true}, {245, false}, {214, false}, {60, false}, {54, false}, {30, false}};
    for (Case const& c : cases) {
        // Mode "wb" empties the file left by the previous case, so it holds exactly c.length
        // bytes.
        f = std::fopen("bitmap_cut.bmp", "wb");
        ASSERT_NE(nullptr, f);
        std::fwrite(bytes, 1, c.length, f);
        std::fclose(f);
        EXPECT_EQ(c.loads, BitmapFileWhole("bitmap_cut.bmp")) << c.length;
        testsupport::shownBoxes().clear();
        TBitmap b;
        HBITMAP h = b.Load(nullptr, "bitmap_cut.bmp");
        EXPECT_EQ(c.loads, h != nullptr) << c.length;
        EXPECT_EQ(c.loads ? 0u : 1u, testsupport::shownBoxes().size()) << c.length;
        if (h)
            DeleteObject(h);
    }
    // True therefore does not prove that the file exists.
    EXPECT_TRUE(BitmapFileWhole("no_such_bitmap.bmp"));  // the loader reports that one
    std::remove("bitmap_cut.bmp");
    std::remove("bitmap_whole.bmp");
}

TEST(TBitmap, SizeOfNoBitmapReportsNothing)
{
    TBitmap b;
    b.width = 5;
    b.height = 6;
    // Starting from -1 shows that the zeros are written by the failing call.
    int w = -1, h = -1;
    EXPECT_FALSE(b.GetSize(w, h));
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    EXPECT_FALSE(b.GetSize());
    EXPECT_EQ(5, b.width);
    EXPECT_EQ(6, b.height);
}

TEST(Canvas, SelectsTheOldObjectBackBeforeDeleting)
{
    HBITMAP bmp = CreateBitmap(8, 8, 1, 1, nullptr);
    // Kept outside the block, because the handle is examined after the Canvas has been destroyed.
    HDC dc = nullptr;
    {
        Canvas c(nullptr, bmp);
        dc = c.dc;
        ASSERT_NE(nullptr, dc);
        EXPECT_NE(nullptr, c.old);
        EXPECT_EQ(bmp, GetCurrentObject(dc, OBJ_BITMAP));
    }
    EXPECT_EQ(0u, GetObjectType(dc));                  // the context is gone
    EXPECT_EQ(DWORD(OBJ_BITMAP), GetObjectType(bmp));  // the bitmap is its owner's
    // GDI refuses to delete a bitmap still selected into a context, so success here also depends
    // on the Canvas having released it.
    EXPECT_TRUE(DeleteObject(bmp));
}
