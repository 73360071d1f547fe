// The selection of a screen's list: moves that stop at both ends, the entries
// shown following the highlighted one, and the sideways scroll of a wide one.
#include "modes/TSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Place {
    int index;
    int first;
    bool moved;
};

std::string keyName(TButtonAction action)
{
    if (action == btnUp || action == btnDown)
        return action == btnUp ? "Up" : "Down";
    return std::to_string(int(action));
}

}  // namespace

TEST(Selection, StartsAndResetsAtTheFirstEntry)
{
    TSelection fresh, moved;
    for (int i = 0; i < 3; ++i)
        moved.move(btnUp, 5, 2);
    moved.slide(btnEnd, 20, 5);
    ASSERT_EQ(moved.first(), 2);
    moved.reset();
    for (TSelection const* s : {&fresh, &moved}) {
        EXPECT_EQ(s->index(), 0);
        EXPECT_EQ(s->first(), 0);
        EXPECT_EQ(s->row(), 0);
        EXPECT_EQ(s->scroll(), 0);
    }
}

// Five entries on three rows: the shown ones move only when the highlight
// would leave them, by as few entries as that takes.
TEST(Selection, MovesWithinTheCountAndTheShownEntriesFollow)
{
    struct Step {
        TButtonAction key;
        Place after;
    } const steps[] = {
        {btnDown, {0, 0, false}},
        {btnUp, {1, 0, true}},
        {btnUp, {2, 0, true}},
        {btnUp, {3, 1, true}},
        {btnUp, {4, 2, true}},
        {btnUp, {4, 2, false}},
        {btnDown, {3, 2, true}},
        {btnDown, {2, 2, true}},
        {btnDown, {1, 1, true}},
        {btnDown, {0, 0, true}},
        {btnLeft, {0, 0, false}},
    };
    TSelection s;
    int n = 0;
    for (Step const& step : steps) {
        SCOPED_TRACE(std::to_string(n++) + " " + keyName(step.key));
        EXPECT_EQ(s.move(step.key, 5, 3), step.after.moved);
        EXPECT_EQ(s.index(), step.after.index);
        EXPECT_EQ(s.first(), step.after.first);
        EXPECT_EQ(s.row(), step.after.index - step.after.first);
    }
}

TEST(Selection, EmptyOrSingleListsAndRowsDoNotMove)
{
    struct {
        int count;
        int rows;
        Place after;  // after Up
    } const cases[] = {
        {0, 3, {0, 0, false}},
        {1, 3, {0, 0, false}},
        {2, 1, {1, 1, true}},
        {2, 0, {1, 0, true}},  // nothing shown: nothing to follow
    };
    for (auto const& c : cases) {
        TSelection s;
        EXPECT_EQ(s.move(btnUp, c.count, c.rows), c.after.moved) << c.count << " " << c.rows;
        EXPECT_EQ(s.index(), c.after.index) << c.count << " " << c.rows;
        EXPECT_EQ(s.first(), c.after.first) << c.count << " " << c.rows;
    }
}

TEST(Selection, FollowBringsTheEntryAmongFewerRows)
{
    TSelection s;
    for (int i = 0; i < 6; ++i)
        s.move(btnUp, 10, 8);
    ASSERT_EQ(s.first(), 0);
    s.follow(4);
    EXPECT_EQ(s.first(), 3);
    s.follow(8);  // still in view: no change
    EXPECT_EQ(s.first(), 3);
    s.follow(0);
    EXPECT_EQ(s.first(), 0);
}

// An entry 25 columns wide on 10: columns 0 .. 15 can come first.
TEST(Selection, SlideStopsAtBothEdgesAndMovingStartsAgain)
{
    struct Step {
        TButtonAction key;
        int scroll;
        bool moved;
    } const steps[] = {
        {btnLeft, 0, false},
        {btnHome, 0, false},
        {btnRight, 1, true},
        {btnRight, 2, true},
        {btnEnd, 15, true},
        {btnRight, 15, false},
        {btnEnd, 15, false},
        {btnLeft, 14, true},
        {btnHome, 0, true},
        {btnUp, 0, false},
    };
    TSelection s;
    for (Step const& step : steps) {
        EXPECT_EQ(s.slide(step.key, 25, 10), step.moved) << step.key;
        EXPECT_EQ(s.scroll(), step.scroll) << step.key;
    }
    s.slide(btnEnd, 25, 10);
    s.move(btnUp, 3, 3);
    EXPECT_EQ(s.scroll(), 0);
    s.slide(btnEnd, 25, 10);
    s.move(btnUp, 3, 3);  // at the last entry: it stays, the scroll starts again
    EXPECT_EQ(s.index(), 2);
    EXPECT_EQ(s.scroll(), 0);
    // A narrow entry does not slide.
    EXPECT_FALSE(s.slide(btnRight, 8, 10));
    EXPECT_FALSE(s.slide(btnEnd, 10, 10));
    EXPECT_EQ(s.scroll(), 0);
}
