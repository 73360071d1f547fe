// The text lists: adding, inserting, deleting, replacing, reading outside, searching.
#include <gtest/gtest.h>

#include <string>

#include "core/astrings.h"

namespace {

std::string text(XString const& s)
{
    // A null c_str() cannot go into a std::string, so it is shown as "<null>"; a null entry then
    // fails a comparison with "", where an empty one passes.
    return s.c_str() ? std::string(s.c_str()) : std::string("<null>");
}

// Entries joined with '|' for compact assertions.
std::string joined(TStrings const& l)
{
    std::string r;
    // No entries and a single empty entry both join to "", so an empty list is checked by Count()
    // instead.
    for (int i = 0; i < l.Count(); ++i)
        r += (i ? "|" : "") + text(l[i]);
    return r;
}

void fill(TStrings& l, std::initializer_list<char const*> items)
{
    for (char const* s : items)
        l.Add(s);
}

}  // namespace

TEST(TStrings, StartsEmpty)
{
    TStringList l;
    EXPECT_EQ(0, l.Count());
    EXPECT_EQ("", text(l.Text()));
    EXPECT_EQ(-1, l.IndexOf(""));
}

TEST(TStrings, AddKeepsCopiesAndEmptyStates)
{
    TStrings l;
    XString s("a");
    l.Add(s);
    // Entry 0 must stay "a" when the string it was added from changes later.
    s = "changed";
    l.Add(XString());
    l.Add("");
    EXPECT_EQ(3, l.Count());
    EXPECT_EQ("a", text(l[0]));
    // c_str() tells a default XString (null) from one made from "" (not null), and Add must keep
    // that difference.
    EXPECT_EQ(nullptr, l.String(1).c_str());
    EXPECT_NE(nullptr, l.String(2).c_str());
}

TEST(TStrings, InsertPlacesOrAppends)
{
    struct Case { int index; char const* result; };
    // With two entries, index 2 equals Count() and is the place at the end; 3 and -1 lie outside
    // and append too, rather than being ignored.
    Case const cases[] = {
        {0, "x|a|b"}, {1, "a|x|b"}, {2, "a|b|x"}, {3, "a|b|x"}, {-1, "a|b|x"},
    };
    for (Case const& c : cases) {
        TStrings l;
        fill(l, {"a", "b"});
        l.Insert(c.index, "x");
        EXPECT_EQ(c.result, joined(l)) << c.index;
    }
    TStrings empty;
    empty.Insert(0, "x");
    EXPECT_EQ("x", joined(empty));
}

TEST(TStrings, Delete)
{
    TStrings one;
    one.Add("a");
    one.Delete(0);
    EXPECT_EQ(0, one.Count());
    one.Add("b");
    EXPECT_EQ("b", joined(one));

    TStrings l;
    fill(l, {"a", "b", "c"});
    // Indexes outside, among them 3, which equals Count(), remove nothing.
    l.Delete(5);
    l.Delete(-1);
    l.Delete(3);
    EXPECT_EQ("a|b|c", joined(l));
    l.Delete(1);
    EXPECT_EQ("a|c", joined(l));
    l.Delete(0);
    EXPECT_EQ("c", joined(l));
}

TEST(TStrings, Replace)
{
    TStrings l;
    fill(l, {"a", "b"});
    l.Replace(1, "y");
    // Unlike Insert, Replace at Count() does not append, so "z" appears nowhere.
    l.Replace(2, "z");
    l.Replace(-1, "z");
    EXPECT_EQ("a|y", joined(l));
}

TEST(TStrings, ReadingOutsideGivesEmptyText)
{
    TStrings l;
    fill(l, {"a", "b"});
    for (int i : {-1, 2, 100}) {
        EXPECT_NE(nullptr, l.String(i).c_str()) << i;
        EXPECT_EQ("", text(l.String(i))) << i;
        EXPECT_NE(nullptr, l[i].c_str()) << i;
        EXPECT_EQ("", text(l[i])) << i;
    }
    EXPECT_EQ("b", text(l.String(1)));
    EXPECT_EQ("", text(__empty__));
    EXPECT_NE(nullptr, __empty__.c_str());
}

TEST(TStrings, IndexOfIsExact)
{
    TStrings l;
    fill(l, {"abc", "x", "abc"});
    // "abc" stands at 0 and 2; the lowest index is returned.
    EXPECT_EQ(0, l.IndexOf("abc"));
    EXPECT_EQ(1, l.IndexOf("x"));
    EXPECT_EQ(-1, l.IndexOf("Abc"));
    EXPECT_EQ(-1, l.IndexOf("ab"));
}

TEST(TStrings, Text)
{
    TStrings l;
    fill(l, {"a", "b"});
    EXPECT_EQ("a\nb\n", text(l.Text()));
}

TEST(TStrings, AddStrings)
{
    TStrings a, b;
    fill(a, {"a", "b"});
    fill(b, {"c"});
    a.AddStrings(&b);
    EXPECT_EQ("a|b|c", joined(a));
    a.AddStrings(nullptr);
    EXPECT_EQ("a|b|c", joined(a));
    TStrings self;
    fill(self, {"a", "b"});
    // The source grows while it is read: only the two entries present at the start may be copied,
    // and a loop testing Count() afresh would never end.
    self.AddStrings(&self);
    EXPECT_EQ("a|b|a|b", joined(self));
}

TEST(TStrings, Clear)
{
    TStrings l;
    fill(l, {"a", "b"});
    l.Clear();
    EXPECT_EQ(0, l.Count());
    EXPECT_EQ("", text(l[0]));
}
