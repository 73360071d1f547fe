// Named value lists: ownership, naming, lookups by exact name, removal.
#include <gtest/gtest.h>

#include <string>

#include "engine/atomlist.h"

namespace {

// Checks how atomlist owns, names, finds, replaces and removes its values. Values passed by
// pointer are created with new and belong to the list once it accepts them; a value that
// replaceatom refuses stays with the caller. Names are compared exactly and the first match wins,
// positions count from 0, and a position outside the list gives the address of the shared nullatom
// instead of a null pointer.
atom* real(double x) { return new atom(x, aifDec); }

// Three entries: Pi, e, X with descriptions.
void fill(atomlist& l)
{
    l.addatom(real(3.14), "Pi", "circle");
    l.addatom(real(2.72), "e", "euler");
    l.addatom(real(0), "X", nullptr);
}

}  // namespace

TEST(AtomList, NewListIsEmpty)
{
    atomlist l;
    EXPECT_EQ(0, l.count());
    EXPECT_EQ(&nullatom, l.getAtom(0));
    EXPECT_EQ(nullptr, l.getDesc(0));
    EXPECT_EQ(-1, l.findAtom("X", true));
    EXPECT_EQ(&nullatom, l.atomByName("X"));
}

TEST(AtomList, FindsByExactName)
{
    atomlist l;
    fill(l);
    ASSERT_EQ(3, l.count());
    EXPECT_EQ(0, l.findAtom("Pi", true));
    EXPECT_EQ(0, l.findAtom("Pi", false));  // the flag changes nothing
    EXPECT_EQ(-1, l.findAtom("pi", true));
    EXPECT_EQ(-1, l.findAtom("pi", false));
    EXPECT_EQ(-1, l.findAtom("", true));
    EXPECT_EQ(-1, l.findAtom(nullptr, true));
    EXPECT_EQ(2, l.findAtom("X", true));
    EXPECT_STREQ("circle", l.getDesc(0));
    EXPECT_EQ(nullptr, l.getDesc(2));
    EXPECT_DOUBLE_EQ(2.72, static_cast<double>(*l.atomByName("e")));
    EXPECT_EQ(l.getAtom(1), (l)[1]);
}

TEST(AtomList, NameReplacesTheValuesOwnOrKeepsIt)
{
    atomlist l;
    atom* a = real(1);
    a->setname("own");
    // A given name overwrites the value's own; a null name leaves it as it was.
    l.addatom(a, "given", nullptr);
    atom* b = real(2);
    b->setname("kept");
    l.addatom(b, nullptr, nullptr);
    EXPECT_STREQ("given", l.getAtom(0)->name());
    EXPECT_STREQ("kept", l.getAtom(1)->name());
    atom c(3.0, aifDec);
    c.setname("copy");
    // This overload takes a reference and stores a copy, so c stays with the test; its second
    // argument is the description, and the name comes from the value.
    l.addatom(c, "desc");
    EXPECT_EQ(2, l.findAtom("copy", true));
    EXPECT_NE(&c, l.getAtom(2));
    EXPECT_STREQ("desc", l.getDesc(2));
}

TEST(AtomList, DuplicateNamesFindTheFirst)
{
    atomlist l;
    l.addatom(real(1), "X", nullptr);
    l.addatom(real(2), "X", nullptr);
    EXPECT_EQ(2, l.count());
    EXPECT_EQ(0, l.findAtom("X", true));
}

TEST(AtomList, NullValueIsIgnored)
{
    atomlist l;
    l.addatom(nullptr, "X", "desc");
    EXPECT_EQ(0, l.count());
    fill(l);
    EXPECT_FALSE(l.replaceatom(0, nullptr, "Y", "d"));
    EXPECT_STREQ("Pi", l.getAtom(0)->name());
}

TEST(AtomList, ReplaceTakesTheValueOnlyInsideTheList)
{
    atomlist l;
    fill(l);
    atom* v = real(9);
    EXPECT_FALSE(l.replaceatom(3, v, "Y", "d"));  // the caller keeps v
    EXPECT_FALSE(l.replaceatom(-1, v, "Y", "d"));
    EXPECT_EQ(3, l.count());
    EXPECT_EQ(-1, l.findAtom("Y", true));
    // Both calls refused v, so it still belongs to the test; freeing it after an accepted call
    // would free it twice.
    delete v;

    // The null description replaces the old one, so euler is gone as well as the name e.
    EXPECT_TRUE(l.replaceatom(1, real(5), "E", nullptr));
    EXPECT_EQ(3, l.count());
    EXPECT_EQ(1, l.findAtom("E", true));
    EXPECT_EQ(-1, l.findAtom("e", true));
    EXPECT_EQ(nullptr, l.getDesc(1));
    EXPECT_DOUBLE_EQ(5, static_cast<double>(*l.getAtom(1)));
}

TEST(AtomList, DeleteClosesUp)
{
    atomlist l;
    fill(l);
    l.delatom(1);
    ASSERT_EQ(2, l.count());
    EXPECT_STREQ("Pi", l.getAtom(0)->name());
    EXPECT_STREQ("circle", l.getDesc(0));
    EXPECT_STREQ("X", l.getAtom(1)->name());
    // X had no description, so a null here shows that the descriptions moved up together with the
    // values.
    EXPECT_EQ(nullptr, l.getDesc(1));
    EXPECT_EQ(&nullatom, l.getAtom(2));
    l.delatom(5);
    l.delatom(-1);
    EXPECT_EQ(2, l.count());
}

TEST(AtomList, DeletingTheOnlyEntryEmptiesTheList)
{
    atomlist l;
    l.addatom(real(1), "X", "d");
    l.delatom(0);
    EXPECT_EQ(0, l.count());
    EXPECT_EQ(-1, l.findAtom("X", true));
    // The list must take new entries after its last one was removed.
    l.addatom(real(2), "Y", nullptr);
    EXPECT_EQ(1, l.count());
    EXPECT_EQ(0, l.findAtom("Y", true));
}

TEST(AtomList, UnnamedEntryIsNeverFound)
{
    atomlist l;
    l.addatom(real(1), nullptr, nullptr);
    l.addatom(real(2), "", nullptr);  // an empty name leaves it unnamed
    EXPECT_EQ(2, l.count());
    EXPECT_EQ(-1, l.findAtom("", true));
    EXPECT_EQ(nullptr, l.getAtom(1)->name());
}

TEST(AtomList, ClearEmptiesAndAllowsReuse)
{
    atomlist l;
    fill(l);
    l.clear();
    EXPECT_EQ(0, l.count());
    // A second clear on the empty list must do no harm.
    l.clear();
    fill(l);
    EXPECT_EQ(3, l.count());
}
