// The history list: items owned in list order, bounds-checked access, its rows.
#include "modes/THistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the list back in order, so that a single vector comparison shows both which items are left
// and where they stand. The tests build their lists with fill, change them, and compare.
std::vector<std::string> expressions(THistoryList const& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.item(i)->expression.chars());
    return out;
}

// Gives the items the values 1, 2, 3 and so on, so a test can tell that a value moved together
// with its expression. The list owns the items it is handed, and nothing here deletes them.
void fill(THistoryList& list, std::vector<char const*> const& texts)
{
    double v = 1;
    for (char const* t : texts)
        list.addItem(new THistoryItem(t, atom(v++), ""));
}

}  // namespace

// An index outside the list gives null, a null item is not added, and deleting or clearing with
// nothing there has no effect.
TEST(HistoryList, EmptyListHasNoItems)
{
    THistoryList list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.item(0), nullptr);
    EXPECT_EQ(list[-1], nullptr);
    list.addItem(nullptr);
    EXPECT_EQ(list.count(), 0);
    list.delItem(0);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

TEST(HistoryList, ItemsKeepTheirTextsAndValues)
{
    THistoryItem empty;
    EXPECT_EQ(empty.expression.Length(), 0);
    EXPECT_TRUE(empty.value.isnull());
    EXPECT_EQ(empty.text.Length(), 0);
    atom value(2.5);
    THistoryItem item("1+1.5", value, "2.5");
    EXPECT_EQ(item.expression, "1+1.5");
    EXPECT_EQ(double(item.value), 2.5);
    EXPECT_EQ(item.text, "2.5");
}

// The index is clamped to the list: 9 appends and -4 inserts at the front. Inserting null
// afterwards must leave the count at 3.
TEST(HistoryList, InsertPutsTheItemAtItsPlaceWithinTheList)
{
    struct {
        int index;
        std::vector<std::string> after;
    } const cases[] = {
        {0, {"new", "a", "b"}},
        {1, {"a", "new", "b"}},
        {2, {"a", "b", "new"}},
        {9, {"a", "b", "new"}},
        {-4, {"new", "a", "b"}},
    };
    for (auto const& c : cases) {
        THistoryList list;
        fill(list, {"a", "b"});
        list.insertItem(c.index, new THistoryItem("new", atom(), ""));
        EXPECT_EQ(expressions(list), c.after) << c.index;
        list.insertItem(0, nullptr);
        EXPECT_EQ(list.count(), 3) << c.index;
    }
}

// Each item takes two rows, the result on the even one and the expression on the odd one, so row 2
// is the second item's "8". The loop runs one row past each end, where the text is empty.
TEST(HistoryList, RowsAreEachResultTextAboveItsExpression)
{
    THistoryList list;
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.rowText(0).Length(), 0);
    list.addItem(new THistoryItem("1+2", atom(3.0), "3"));
    list.addItem(new THistoryItem("2*4", atom(), "8"));
    ASSERT_EQ(list.rowCount(), 4);
    std::vector<std::string> rows;
    for (int r = -1; r <= list.rowCount(); ++r)
        rows.push_back(list.rowText(r).chars());
    EXPECT_EQ(rows, (std::vector<std::string>{"", "3", "1+2", "8", "2*4", ""}));
}

// An index equal to the count, 3 here, is already outside and removes nothing.
TEST(HistoryList, DeleteClosesTheGapAndIgnoresBadIndexes)
{
    struct {
        int index;
        std::vector<std::string> left;
    } const cases[] = {
        {1, {"a", "c"}}, {0, {"b", "c"}}, {2, {"a", "b"}}, {3, {"a", "b", "c"}}, {-1, {"a", "b", "c"}},
    };
    for (auto const& c : cases) {
        THistoryList list;
        fill(list, {"a", "b", "c"});
        list.delItem(c.index);
        EXPECT_EQ(expressions(list), c.left) << c.index;
    }
    THistoryList list;
    fill(list, {"a", "b", "c"});
    list.delItem(1);
    // Deleting "b" moves "c" to index 1, and its value 3 must move with it.
    EXPECT_EQ(double(list[1]->value), 3.0);
    EXPECT_EQ(list.item(2), nullptr);
}

// Appending after the last item has gone must work as on a new list.
TEST(HistoryList, RemovingTheOnlyItemEmptiesTheListForReuse)
{
    THistoryList list;
    fill(list, {"only"});
    list.delItem(0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.item(0), nullptr);
    fill(list, {"next"});
    EXPECT_EQ(expressions(list), std::vector<std::string>{"next"});
}
