// The LCD's pixel pictures: size and its limits, pixels, fills with GDI's
// rules for sides and corners, block copies cut at both pictures' edges, and
// lines: the walk cut to the picture against the whole walk.
#include <gtest/gtest.h>

#include <string>

#include "lcd/TPixels.h"
#include "tests/lcd/support/linewalk.h"

namespace {

TColor const ink = lcdRgb(10, 20, 30), paper = lcdRgb(200, 210, 220), red = lcdRgb(255, 0, 0);

// The picture as rows of '#' (ink), '.' (paper) and '?' (anything else).
std::string rows(TPixels const& p)
{
    std::string s;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x)
            s += p.pixel(x, y) == ink ? '#' : p.pixel(x, y) == paper ? '.' : '?';
        s += '\n';
    }
    return s;
}

TPixels sheet(int w, int h)
{
    TPixels p;
    p.resize(w, h, paper);
    return p;
}

}  // namespace

TEST(TPixels, SizeWithinTheLimits)
{
    // Besides the limit on each side there is one on the area: 2048 x 2048, or 4194304 pixels, is
    // made, and one column more is refused. The product of 100000 x 100000 does not fit 32 bits.
    struct Case {
        int w, h;
        bool made;
    } const cases[] = {
        {1, 1, true}, {264, 157, true}, {TPixels::kMaxSide, 256, true}, {2048, 2048, true},
        {0, 5, false}, {5, 0, false}, {-1, 5, false}, {TPixels::kMaxSide + 1, 1, false},
        {1, TPixels::kMaxSide + 1, false}, {2049, 2048, false}, {TPixels::kMaxSide, 257, false},
        {100000, 100000, false},
    };
    for (Case const& c : cases) {
        TPixels p;
        // The picture starts as 3 x 3 red, so the checks also show that a refused resize drops the
        // old picture and an accepted one paints over it.
        p.resize(3, 3, red);
        EXPECT_EQ(c.made, p.resize(c.w, c.h, ink)) << c.w << " x " << c.h;
        EXPECT_EQ(c.made ? c.w : 0, p.width());
        EXPECT_EQ(c.made ? c.h : 0, p.height());
        EXPECT_EQ(!c.made, p.empty());
        if (c.made) {
            EXPECT_EQ(ink, p.pixel(0, 0));
            EXPECT_EQ(ink, p.pixel(c.w - 1, c.h - 1));
        }
    }
}

TEST(TPixels, PixelsOutsideReadZeroAndTakeNothing)
{
    TPixels p = sheet(4, 3);
    p.setPixel(3, 2, ink);
    int const outside[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}};
    for (auto const& xy : outside) {
        p.setPixel(xy[0], xy[1], red);
        EXPECT_EQ(0u, p.pixel(xy[0], xy[1]));
    }
    EXPECT_EQ("....\n....\n...#\n", rows(p));
    TPixels none;
    none.setPixel(0, 0, red);
    EXPECT_EQ(0u, none.pixel(0, 0));
}

TEST(TPixels, AssignCopiesSizeAndPixels)
{
    TPixels a = sheet(3, 2), b;
    a.setPixel(1, 1, ink);
    ASSERT_TRUE(b.assign(a));
    EXPECT_EQ(rows(a), rows(b));
    // Changing the source after the copy shows that b has pixels of its own.
    a.setPixel(0, 0, ink);
    EXPECT_EQ("...\n.#.\n", rows(b));
    ASSERT_TRUE(b.assign(b));
    EXPECT_EQ("...\n.#.\n", rows(b));
    TPixels empty;
    ASSERT_TRUE(b.assign(empty));
    EXPECT_TRUE(b.empty());
    a.release();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(0, a.height());
}

TEST(TPixels, FillCoversItsSidesAndReachesBackForNegativeOnes)
{
    // A negative side counts back from the start, the start included. With x = 7 and w = -4 the
    // columns are 4 to 7, of which only column 4 is inside the picture.
    struct Case {
        int x, y, w, h;
        char const* picture;
    } const cases[] = {
        {1, 1, 2, 1, ".....\n.##..\n.....\n"},
        {1, 0, 0, 3, ".....\n.....\n.....\n"},
        {3, 1, -2, 1, ".....\n..##.\n.....\n"},   // columns x + w + 1 to x
        {1, 2, 1, -2, ".....\n.#...\n.#...\n"},   // rows y + h + 1 to y
        {-3, -3, 5, 5, "##...\n##...\n.....\n"},  // cut at the edges
        {4, 2, 9, 9, ".....\n.....\n....#\n"},
        {7, 0, -3, 3, ".....\n.....\n.....\n"},   // columns 5 to 7: outside
        {7, 0, -4, 1, "....#\n.....\n.....\n"},
    };
    for (Case const& c : cases) {
        TPixels p = sheet(5, 3);
        p.fill(c.x, c.y, c.w, c.h, ink);
        EXPECT_EQ(c.picture, rows(p)) << c.x << " " << c.y << " " << c.w << " " << c.h;
    }
}

TEST(TPixels, FillRectLeavesOutRightAndBottom)
{
    // The sides are right - left and bottom - top, handled as in fill(): {3, 2, 1, 0} gives -2 and
    // -2 from (3, 2), so columns 2 to 3 and rows 1 to 2.
    struct Case {
        TRect r;
        char const* picture;
    } const cases[] = {
        {{1, 0, 3, 2}, ".##..\n.##..\n.....\n"},
        {{3, 2, 1, 0}, ".....\n..##.\n..##.\n"},  // corners the other way: one further on
        {{2, 1, 2, 3}, ".....\n.....\n.....\n"},
        {{0, 0, 5, 3}, "#####\n#####\n#####\n"},
    };
    for (Case const& c : cases) {
        TPixels p = sheet(5, 3);
        p.fillRect(c.r, ink);
        EXPECT_EQ(c.picture, rows(p)) << c.r.left << " " << c.r.top << " " << c.r.right << " " << c.r.bottom;
    }
}

TEST(TPixels, BlitIsCutAtBothPictures)
{
    TPixels from = sheet(3, 2);
    from.fill(0, 0, 3, 2, ink);
    from.setPixel(1, 0, paper);  // #.#  over  ###
    // A cut on one side moves the start on the other: with x = -1 the source's column 1 lands in
    // column 0. A negative height copies nothing here, while fill() reaches back for one.
    struct Case {
        int x, y, w, h, sx, sy;
        char const* picture;
    } const cases[] = {
        {0, 0, 3, 2, 0, 0, "#.#..\n###..\n.....\n"},
        {3, 2, 3, 2, 0, 0, ".....\n.....\n...#.\n"},
        {-1, 0, 3, 2, 0, 0, ".#...\n##...\n.....\n"},
        {0, 0, 3, 2, 1, 1, "##...\n.....\n.....\n"},    // the source's second row from column 1
        {1, 1, 3, 3, -1, -1, ".....\n.....\n..#..\n"},  // the part before the source is left alone
        {0, 0, 0, 2, 0, 0, ".....\n.....\n.....\n"},
        {0, 0, 2, -1, 0, 0, ".....\n.....\n.....\n"},
        {0, 0, 3, 2, 3, 0, ".....\n.....\n.....\n"},
    };
    for (Case const& c : cases) {
        TPixels p = sheet(5, 3);
        p.blit(c.x, c.y, c.w, c.h, from, c.sx, c.sy);
        EXPECT_EQ(c.picture, rows(p)) << c.x << " " << c.y << " " << c.w << " " << c.h << " " << c.sx << " " << c.sy;
    }
    TPixels empty;
    empty.blit(0, 0, 3, 2, from, 0, 0);
    EXPECT_TRUE(empty.empty());
}

TEST(TPixels, MapVisitsTheRectangleCut)
{
    TPixels p = sheet(4, 3);
    p.setPixel(1, 1, ink);
    // The third and fourth values are a width and a height: three columns from -1 are -1 to 1, so
    // column 2 stays as it was. The function gets the old colour and its result is stored, which
    // swaps ink and paper.
    p.map(-1, 1, 3, 9, [](TColor c) { return c == ink ? paper : ink; });
    EXPECT_EQ("....\n#...\n##..\n", rows(p));
    // A negative width visits nothing here, where fill() would reach back.
    p.map(2, 0, -1, 3, [](TColor) { return red; });
    EXPECT_EQ("....\n#...\n##..\n", rows(p));
}

TEST(TPixels, LinesLeaveOutTheirEndPoint)
{
    // The start is drawn and the end is not, so turning a line round moves the gap: 0 to 4 fills
    // columns 0 to 3, 4 to 0 fills 4 to 1. From (0, 0) to (5, 2) the exact heights 0, 0.4, 0.8,
    // 1.2 and 1.6 go to the nearest rows 0, 0, 1, 1 and 2.
    struct Case {
        int x1, y1, x2, y2;
        char const* picture;
    } const cases[] = {
        {0, 1, 4, 1, ".....\n####.\n.....\n"},
        {4, 1, 0, 1, ".....\n.####\n.....\n"},
        {2, 0, 2, 3, "..#..\n..#..\n..#..\n"},
        {2, 2, 2, 0, ".....\n..#..\n..#..\n"},
        {0, 0, 3, 3, "#....\n.#...\n..#..\n"},
        {1, 1, 1, 1, ".....\n.....\n.....\n"},
        {0, 0, 5, 2, "##...\n..##.\n....#\n"},
    };
    for (Case const& c : cases) {
        TPixels p = sheet(5, 3);
        p.line(c.x1, c.y1, c.x2, c.y2, ink);
        EXPECT_EQ(c.picture, rows(p)) << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
    }
}

TEST(TPixels, LinesCutToThePictureKeepEveryPixelOfTheWholeWalk)
{
    // Ends all over a band around a 23 x 17 picture, every direction and slope.
    unsigned seed = 12345;
    // The fixed seed gives the same lines in each run, so a failure can be repeated. Unsigned
    // arithmetic wraps by rule, and the low 8 bits, the weakest of such a generator, are dropped.
    auto next = [&](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + int((seed >> 8) % unsigned(hi - lo + 1));
    };
    for (int i = 0; i < 20000; ++i) {
        int x1 = next(-60, 80), y1 = next(-60, 80), x2 = next(-60, 80), y2 = next(-60, 80);
        // Every fourth line is exactly diagonal, with the two slopes in turn: i = 4 takes slope 1,
        // i = 8 slope -1.
        if (i % 4 == 0)
            y2 = y1 + (x2 - x1) * (i % 8 ? 1 : -1);  // 45 degrees
        TPixels cut = sheet(23, 17), whole = sheet(23, 17);
        cut.line(x1, y1, x2, y2, ink);
        lcdtest::walkedLine(whole, x1, y1, x2, y2, ink);
        ASSERT_EQ(rows(whole), rows(cut)) << x1 << " " << y1 << " " << x2 << " " << y2;
    }
}

TEST(TPixels, LinesFromFarAwayWalkOnlyTheStepsInside)
{
    int const m = TPixels::kMaxCoordinate;
    TPixels p = sheet(5, 3);
    // Both ends lie at the limit, which is still allowed; what shows is row 1 across all five
    // columns.
    p.line(-m, 1, m, 1, ink);
    EXPECT_EQ(".....\n#####\n.....\n", rows(p));
    p.line(-m, -m, m, m, ink);
    EXPECT_EQ("#....\n#####\n..#..\n", rows(p));
    // Further out than the limit nothing is drawn.
    p.line(0, 0, m + 1, 0, red);
    p.line(-m - 1, 2, 4, 2, red);
    EXPECT_EQ("#....\n#####\n..#..\n", rows(p));
}
