// The tree: nodes, links, texts, record files.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/ptree.h"
#include "tests/core/support/testfiles.h"

namespace {

// Builds trees by hand, by pseudo-random edits and from raw bytes, then compares links, levels,
// owners and counts with what the tree reports. The file tests put records together from 32-bit
// words, low byte first: size, tag, level, child count, text length and data length, followed by
// the text, the data and then the child records. Data blocks made by the loader are not freed by
// the tree, so tests that load some release them while the nodes still exist. Tests that feed
// damaged files also capture standard output, because the loader prints its errors there.
std::string word(int v)
{
    unsigned u = static_cast<unsigned>(v);
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}

// One binary node record without its children.
std::string record(int tag, int children, std::string const& text, std::string const& data = "")
{
    // The 24 is the six header words of four bytes each. Child records are not counted, so a
    // parent "p" with any number of children still has size 25.
    int size = 24 + static_cast<int>(text.size() + data.size());
    return word(size) + word(tag) + word(0) + word(children) + word(static_cast<int>(text.size())) +
           word(static_cast<int>(data.size())) + text + data;
}

// Takes the size as given instead of computing it, so a test can make it contradict the lengths.
// Tag and level are zero, and no text or data follows unless the caller appends it.
std::string header(int size, int children, int textLen, int dataLen)
{
    return word(size) + word(0) + word(0) + word(children) + word(textLen) + word(dataLen);
}

// Frees the data blocks that the binary loader allocated.
void freeData(pnode* n)
{
    for (; n; n = n->getnext()) {
        // Children go first, while the node that leads to them is still at hand.
        freeData(n->getfirstch());
        // Fits only blocks that the loader made as char arrays. Nodes given a local array through
        // setdata must not come here. A node without data needs no check, since delete[] accepts
        // null.
        delete[] static_cast<char*>(n->getdata());
        n->cleardata();
    }
}

std::string text(pnode* n)
{
    // A null node and a null text both read as "", so a comparison cannot crash, but it cannot
    // tell the two apart either.
    return n && n->getText() ? n->getText() : "";
}

}  // namespace

TEST(PTree, EmptyTree)
{
    ptree t;
    EXPECT_EQ(nullptr, t.getfirst());
    EXPECT_EQ(nullptr, t.getlast());
    EXPECT_EQ(nullptr, t.getfirstch(nullptr));
    EXPECT_EQ(nullptr, t.search("x", nullptr));
    EXPECT_EQ(0, t.count());
    EXPECT_EQ(0, t.countall());
    testing::internal::CaptureStdout();
    t.printf();
    EXPECT_EQ("There are no nodes in this tree...\n", testing::internal::GetCapturedStdout());
}

TEST(PTree, NewNode)
{
    pnode n("abc");
    // A node that no tree has taken has level -1; top-level nodes have 0.
    EXPECT_EQ(-1, n.getlevel());
    EXPECT_EQ(0, n.gettag());
    EXPECT_STREQ("abc", n.getText());
    EXPECT_EQ(nullptr, n.getdata());
    EXPECT_EQ(0, n.getdatasize());
    n.setText(nullptr);
    EXPECT_EQ(nullptr, n.getText());
    pnode none(nullptr);
    EXPECT_EQ(nullptr, none.getText());
}

// Texts of every length around the size a node holds itself, one after the
// other on the same node, a text taken from the node's own, and a range.
TEST(PTree, TextsOfAnyLengthOnOneNode)
{
    std::string const longest(40, 'x');
    pnode n(longest.c_str());
    EXPECT_EQ(longest, n.getText());
    // The lengths go up and down across 15 and 16, so the text has to change between the two ways
    // of holding it in both directions.
    size_t const lengths[] = {0, 1, 14, 15, 16, 17, 40, 15, 3, 33, 0};
    for (size_t len : lengths) {
        // The letter depends on the length, for example 15 gives 'p' and 3 gives 'd', so bytes
        // left over from the previous text would show.
        std::string const t(len, static_cast<char>('a' + len % 26));
        n.setText(t.c_str());
        EXPECT_EQ(t, n.getText()) << len;
        // Source and target are the same memory here. Releasing or overwriting the old text before
        // copying it would break this.
        n.setText(n.getText());  // its own text
        EXPECT_EQ(t, n.getText()) << len;
    }
    char const line[] = "SIN(30)+LongerNameOfTwentyFive";
    // "SIN(30)+" is 8 characters, and the 22 after it are the rest of the line. The source is not
    // terminated after 3 characters in the next call, so the length alone must end the text.
    n.setText(line + 8, 22);
    EXPECT_STREQ("LongerNameOfTwentyFive", n.getText());
    n.setText(line, 3);
    EXPECT_STREQ("SIN", n.getText());
    // Length 0 gives an empty text, which is not the same as the missing text that a null pointer
    // gives.
    n.setText(line, 0);
    EXPECT_STREQ("", n.getText());
    n.setText(nullptr);
    EXPECT_EQ(nullptr, n.getText());
}

// The tree built here is a with children a1 and a2, a21 below a2, and b beside a. The counts and
// neighbours below all follow from that shape.
TEST(PTree, AddNodeLinksLevelsAndOwners)
{
    ptree t;
    pnode* a = new pnode("a");
    pnode* b = new pnode("b");
    t.addnode(a, nullptr);
    t.addnode(b, nullptr);
    t.addnode("a1", a);
    t.addnode("a2", a);
    pnode* a1 = a->getfirstch();
    pnode* a2 = a->getlastch();
    t.addnode("a21", a2);
    pnode* a21 = a2->getfirstch();

    EXPECT_EQ(a, t.getfirst());
    EXPECT_EQ(b, t.getlast());
    EXPECT_EQ(b, a->getnext());
    EXPECT_EQ(a, b->getprev());
    EXPECT_EQ(nullptr, a->getprev());
    EXPECT_EQ("a1", text(a1));
    EXPECT_EQ("a2", text(a2));
    EXPECT_EQ(a2, a1->getnext());
    EXPECT_EQ(a1, a2->getprev());
    EXPECT_EQ(nullptr, a1->getprev());
    EXPECT_EQ(a, a1->getparent());
    EXPECT_EQ(nullptr, a->getparent());
    EXPECT_EQ(0, a->getlevel());
    EXPECT_EQ(1, a2->getlevel());
    EXPECT_EQ(2, a21->getlevel());
    EXPECT_EQ(&t, a->getowner());
    EXPECT_EQ(&t, a21->getowner());
    EXPECT_EQ(2, t.count());
    // The five are a, a1, a2, a21 and b; count() above sees only the top level.
    EXPECT_EQ(5, t.countall());
    EXPECT_EQ(2, a->count());
    // A node does not count itself: a1, a2 and a21 make 3.
    EXPECT_EQ(3, a->countall());
    // On a node, getfirst and getlast give the ends of its own sibling list, not of its children.
    EXPECT_EQ(a1, a2->getfirst());
    EXPECT_EQ(a2, a1->getlast());
    EXPECT_EQ(a2, a->getnextch(a1));
    // The child must belong to the node asked, so b has no answer for a1, although a1 does have a
    // next sibling.
    EXPECT_EQ(nullptr, b->getnextch(a1));
    EXPECT_EQ(a1, t.getprevch(a, a2));
    // A null parent stands for the top-level list. a1 is not on it, while a in the next line is.
    EXPECT_EQ(nullptr, t.getnextch(nullptr, a1));
    EXPECT_EQ(b, t.getnextch(nullptr, a));
    EXPECT_EQ(a2, t.getlastch(a));
}

TEST(PTree, AttachingASubtreeGivesItTheTreeAndLevels)
{
    ptree t;
    pnode* a = new pnode("a");
    pnode* b = new pnode("b");
    pnode* c = new pnode("c");
    // The links are made before any tree is involved, so adding a has to hand the owner and the
    // levels down to c, two steps below.
    a->addchild(b);
    b->addchild(c);
    t.addnode(a, nullptr);
    EXPECT_EQ(&t, c->getowner());
    EXPECT_EQ(0, a->getlevel());
    EXPECT_EQ(1, b->getlevel());
    EXPECT_EQ(2, c->getlevel());
    EXPECT_EQ(c, t.search("c", nullptr));
    EXPECT_EQ(c, t.getfirstch(b));
}

TEST(PTree, ForeignParentAttachesNothing)
{
    ptree t, other;
    other.addnode("p", nullptr);
    pnode* foreign = other.getfirst();
    t.addnode("x", foreign);
    EXPECT_EQ(0, t.countall());
    // Only "p" itself is left in the other tree, so the refused text was not added there.
    EXPECT_EQ(0, other.countall() - 1);
    pnode* n = new pnode("n");
    t.addnode(n, foreign);
    // The refused node keeps the state of a new one.
    EXPECT_EQ(-1, n->getlevel());
    EXPECT_EQ(nullptr, n->getparent());
    EXPECT_EQ(nullptr, n->getowner());
    EXPECT_EQ(nullptr, t.getfirstch(foreign));
    EXPECT_EQ(nullptr, t.search("p", foreign));
    t.delnode(foreign);  // not its tree: nothing happens
    EXPECT_EQ(foreign, other.getfirst());
    // The tree did not take n, so it still belongs to the test.
    delete n;
}

TEST(PTree, InsertNodes)
{
    ptree t;
    t.addnode("a", nullptr);
    pnode* a = t.getfirst();
    t.addnode("c1", a);
    pnode* c1 = a->getfirstch();

    pnode* last = new pnode("c2");
    t.insert_node_after(last, c1);
    EXPECT_EQ(last, a->getlastch());
    EXPECT_EQ(c1, last->getprev());
    EXPECT_EQ(a, last->getparent());
    // Unlike addnode, inserting does not set the level, even though the parent is set.
    EXPECT_EQ(-1, last->getlevel());  // level left as it was

    pnode* mid = new pnode("m");
    t.insert_node_after(mid, c1);
    EXPECT_EQ(mid, c1->getnext());
    // An insertion in the middle must mend both neighbours: the next link of c1 and the previous
    // link of c2.
    EXPECT_EQ(mid, last->getprev());

    pnode* first = new pnode("c0");
    t.insert_node_before(first, c1);
    EXPECT_EQ(first, a->getfirstch());
    EXPECT_EQ(c1, first->getnext());
    EXPECT_EQ(nullptr, first->getprev());

    pnode* top = new pnode("top");
    t.insert_node_before(top, a);
    // Inserting before the first top-level node has to move the tree's own first link as well.
    EXPECT_EQ(top, t.getfirst());
    EXPECT_EQ(&t, top->getowner());
    EXPECT_EQ(nullptr, top->getparent());

    // A null node or a null place changes nothing, which the count below confirms.
    t.insert_node_after(nullptr, a);
    t.insert_node_before(a, nullptr);
    // The six are top, a, c0, c1, m and c2.
    EXPECT_EQ(6, t.countall());
}

TEST(PTree, DeletingRemovesTheSubtreeButNotData)
{
    ptree t;
    t.addnode("a", nullptr);
    t.addnode("b", nullptr);
    pnode* a = t.getfirst();
    pnode* b = t.getlast();
    t.addnode("a1", a);
    t.addnode("a2", a);
    t.addnode("a11", a->getfirstch());
    int* block = new int(42);
    // The block hangs two levels below a, so deleting a1 destroys its node indirectly. The test
    // keeps the pointer in order to free the block itself.
    a->getfirstch()->getfirstch()->setdata(4, block);

    a->delchild(a->getfirstch());
    EXPECT_EQ("a2", text(a->getfirstch()));
    EXPECT_EQ(nullptr, a->getfirstch()->getprev());
    EXPECT_EQ(42, *block);  // the tree never frees data blocks
    delete block;

    // The argument is a2, which belongs to a.
    b->delchild(a->getfirstch());  // not its child: nothing
    EXPECT_EQ(1, a->count());

    t.delnode(a);
    EXPECT_EQ(b, t.getfirst());
    EXPECT_EQ(nullptr, b->getprev());
    EXPECT_EQ(1, t.countall());
}

TEST(PTree, ClearEmptiesEverything)
{
    ptree t;
    t.addnode("a", nullptr);
    t.addnode("b", t.getfirst());
    // Clearing a node removes what is below it and keeps the node with its text; clearing the tree
    // removes the top level too.
    t.getfirst()->clear();
    EXPECT_EQ(1, t.countall());
    EXPECT_STREQ("a", t.getfirst()->getText());
    t.clear();
    EXPECT_EQ(nullptr, t.getfirst());
}

TEST(PTree, MoveToRenewsLinksAndLevels)
{
    ptree t;
    t.addnode("a", nullptr);
    t.addnode("b", nullptr);
    pnode* a = t.getfirst();
    pnode* b = t.getlast();
    t.addnode("a1", a);
    t.addnode("b1", b);
    pnode* b1 = b->getfirstch();
    t.addnode("b11", b1);

    // Before the move the tree is a(a1), b(b1(b11)). After it, b(b1(b11, a(a1))) is left, so a
    // goes from level 0 to 2 and a1 from 1 to 3.
    a->moveto(b1);
    EXPECT_EQ(b, t.getfirst());
    EXPECT_EQ(nullptr, b->getprev());
    EXPECT_EQ(b1, a->getparent());
    EXPECT_EQ(2, a->getlevel());
    EXPECT_EQ(3, a->getfirstch()->getlevel());
    EXPECT_EQ(a, b1->getlastch());
    EXPECT_EQ("b11", text(a->getprev()));

    // The first child moves out: the parent's first-child link moves on.
    pnode* b11 = b1->getfirstch();
    // Now the tree is b(b1(a(a1)), b11). The moved node goes to the end of its new parent's
    // children.
    t.moveto(b11, b);
    EXPECT_EQ(a, b1->getfirstch());
    EXPECT_EQ(nullptr, a->getprev());
    EXPECT_EQ(b11, b->getlastch());
    EXPECT_EQ(1, b11->getlevel());

    // A node never moves below itself.
    b->moveto(a);
    // Obeying the move would cut b and everything below it off from the tree and leave a ring of
    // parents.
    EXPECT_EQ(b, t.getfirst());
    EXPECT_EQ(nullptr, b->getparent());
    b->moveto(b);
    // Still a, a1, b, b1 and b11: the refused moves lost nothing.
    EXPECT_EQ(5, t.countall());
}

TEST(PTree, MoveBetweenTreesGivesTheNewOwner)
{
    ptree t1, t2;
    t1.addnode("x", nullptr);
    t1.addnode("y", t1.getfirst());
    t2.addnode("p", nullptr);
    pnode* x = t1.getfirst();
    x->moveto(t2.getfirst());
    // x was the only top-level node, so the first tree is empty once it has left.
    EXPECT_EQ(nullptr, t1.getfirst());
    EXPECT_EQ(&t2, x->getowner());
    EXPECT_EQ(&t2, x->getfirstch()->getowner());
    // Works only because the new owner was handed down to y; a tree ignores a node that is not its
    // own. p and x remain.
    t2.delnode(x->getfirstch());
    EXPECT_EQ(2, t2.countall());
}

// The last node of a list, found by walking it from the first.
pnode* walkedLast(pnode* first)
{
    // An empty list gives null, which is also what its last link must be.
    while (first && first->getnext())
        first = first->getnext();
    return first;
}

// Every list of the tree ends where its last links say.
void expectLastLinks(ptree const& t, pnode* n, int step)
{
    for (; n; n = n->getnext()) {
        // Uses only the next links as the measure, so a stale last link is caught even when the
        // chain itself is whole. A failed ASSERT returns from this one call, not from the test.
        ASSERT_EQ(walkedLast(n->getfirstch()), n->getlastch()) << "step " << step << " at " << text(n);
        expectLastLinks(t, n->getfirstch(), step);
    }
}

TEST(PTree, LastLinksFollowEveryChange)
{
    ptree t;
    // Holds the nodes that are alive. Each step that deletes must strike the doomed ones from here
    // first, or a later pick would hand out a dangling pointer.
    std::vector<pnode*> nodes;
    unsigned seed = 7;
    auto pick = [&]() -> pnode* {
        // The fixed start value makes each run take the same steps, so a reported step number can
        // be reproduced. Unsigned arithmetic wraps without harm.
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so they are shifted away
        // before the index is taken.
        return nodes.empty() ? nullptr : nodes[(seed >> 8) % nodes.size()];
    };
    auto forget = [&](pnode* gone) {
        std::vector<pnode*> kept;
        for (pnode* n : nodes) {
            bool inside = false;
            // Climbs from each node to the top. A node is struck out if it is the lost one or has
            // it as an ancestor, so this must run while the parent links are still valid.
            for (pnode* p = n; p; p = p->getparent())
                inside = inside || p == gone;
            if (!inside)
                kept.push_back(n);
        }
        nodes = kept;
    };
    for (int step = 0; step < 3000; ++step) {
        seed = seed * 1103515245u + 12345u;
        pnode* n = pick();
        pnode* m = pick();
        // Two of the eight cases add a child, two insert a sibling, and the rest move or remove,
        // so the lists can grow between deletions.
        switch ((seed >> 12) % 8) {
        case 0:
        case 1:
            t.addnode(new pnode("add"), n);
            // addnode appends, so the new node is the last of the list it went to. With no nodes
            // left, n is null and the node goes to the top level.
            nodes.push_back(n ? n->getlastch() : t.getlast());
            break;
        case 2:
            if (n) {
                nodes.push_back(new pnode("after"));
                t.insert_node_after(nodes.back(), n);
            }
            break;
        case 3:
            if (n) {
                nodes.push_back(new pnode("before"));
                t.insert_node_before(nodes.back(), n);
            }
            break;
        case 4:
            // Deletions wait until more than 20 nodes are alive, or the tree would hardly get
            // beyond a few.
            if (n && nodes.size() > 20) {
                forget(n);
                t.delnode(n);
            }
            break;
        case 5:
            if (n && m)
                n->moveto(m);
            break;
        case 6:
            if (n && step % 5 == 0) {
                // The node survives a clear, so only its children and what lies below them are
                // forgotten, and that before the nodes go.
                for (pnode* c = n->getfirstch(); c; c = c->getnext())
                    forget(c);
                n->clear();
            }
            break;
        default:
            if (n && n->getparent() && nodes.size() > 20) {
                forget(n);
                // forget only drops n from the list, so its parent can still be asked for here.
                n->getparent()->delchild(n);
            }
            break;
        }
        ASSERT_EQ(walkedLast(t.getfirst()), t.getlast()) << "step " << step;
        expectLastLinks(t, t.getfirst(), step);
        // An ASSERT inside expectLastLinks ends only that helper, so the test has to stop itself
        // before it works on with a broken tree.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(PTree, LongListsGrowAtTheirEnd)
{
    ptree t;
    t.addnode("p", nullptr);
    pnode* p = t.getfirst();
    for (int i = 0; i < 2000; ++i) {
        t.addnode("c", p);
        t.addnode("top", nullptr);
        // Checked after each addition, since a wrong link at the end could drop a node without a
        // crash.
        ASSERT_EQ(i + 1, p->count());
        ASSERT_EQ(nullptr, p->getlastch()->getnext());
        ASSERT_EQ(nullptr, t.getlast()->getnext());
    }
    EXPECT_EQ(walkedLast(p->getfirstch()), p->getlastch());
    EXPECT_EQ(walkedLast(t.getfirst()), t.getlast());
    // One "p", 2000 children and 2000 further top-level nodes.
    EXPECT_EQ(4001, t.countall());
}

TEST(PTree, SearchIsPreOrder)
{
    ptree t;
    t.addnode("a", nullptr);
    t.addnode("k", nullptr);
    pnode* a = t.getfirst();
    t.addnode("b", a);
    t.addnode("k", a->getfirstch());
    pnode* deep = a->getfirstch()->getfirstch();
    // The cast picks the text overload, which a bare nullptr would leave ambiguous. The node gets
    // no text at all.
    t.addnode(static_cast<char const*>(nullptr), nullptr);

    // The "k" two levels below a comes before the top-level one, because a node's descendants are
    // visited before its next sibling.
    EXPECT_EQ(deep, t.search("k", nullptr));
    EXPECT_EQ(deep, t.search("k", a));
    EXPECT_EQ(nullptr, t.search("a", a));  // the start node itself is not compared
    // A missing text compares like an empty one, so the node added last is found.
    EXPECT_EQ(t.getlast(), t.search("", nullptr));
    EXPECT_EQ(nullptr, t.search("K", nullptr));
}

TEST(PTree, DumpFormat)
{
    ptree t;
    t.addnode("a", nullptr);
    t.addnode("b", t.getfirst());
    testing::internal::CaptureStdout();
    t.printf();
    // The two numbers are count() and countall(). Level 0 is indented by one space and level 1 by
    // four.
    EXPECT_EQ("Tree contents 1 (All=2) elements...\n [a];Level=0\n    [b];Level=1\n",
              testing::internal::GetCapturedStdout());
}

TEST(PTreeFile, SavesTheDocumentedRecords)
{
    ptree t;
    t.addnode("A", nullptr);
    t.getfirst()->settag(7);
    t.addnode("BC", t.getfirst());
    char const* path = "ptree_records.bin";
    // Saving returns the number of items written, with a word and a text byte counting one each,
    // so 15. Loading the same file returns bytes: 25 + 26 = 51.
    EXPECT_EQ(6 + 1 + 6 + 2, t.savetofile(path));
    std::string expect = word(25) + word(7) + word(0) + word(1) + word(1) + word(0) + "A" +
                         word(26) + word(0) + word(1) + word(0) + word(2) + word(0) + "BC";
    EXPECT_EQ(expect, testfiles::read(path));

    ptree back;
    testing::internal::CaptureStdout();
    EXPECT_EQ(51, back.loadfromfile(path));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    ASSERT_EQ(1, back.count());
    EXPECT_EQ(2, back.countall());
    EXPECT_STREQ("A", back.getfirst()->getText());
    EXPECT_EQ(7, back.getfirst()->gettag());
    EXPECT_STREQ("BC", back.getfirst()->getfirstch()->getText());
    EXPECT_EQ(1, back.getfirst()->getfirstch()->getlevel());
    EXPECT_EQ(&back, back.getfirst()->getfirstch()->getowner());
    std::remove(path);
}

TEST(PTreeFile, RoundTripWithDataAndDeepOwners)
{
    ptree t;
    t.addnode("r", nullptr);
    t.addnode("s", nullptr);
    pnode* r = t.getfirst();
    t.addnode("c", r);
    t.addnode("g", r->getfirstch());
    // The zero in the middle would cut the block short if it were handled as text.
    char bytes[5] = {1, 0, 2, static_cast<char>(0xFF), 3};
    r->getfirstch()->getfirstch()->setdata(5, bytes);
    r->setdata(-3, bytes);  // a negative size saves no data
    char const* path = "ptree_data.bin";
    ASSERT_GT(t.savetofile(path), 0);

    ptree back;
    // Loading adds to what the tree already holds, so this node must stay first.
    back.addnode("kept", nullptr);
    int n = back.loadfromfile(path);
    // Four headers, one text byte for each of r, s, c and g, and the 5 data bytes of g: 105. The
    // node kept from before is not counted.
    EXPECT_EQ(24 * 4 + 4 + 5, n);
    EXPECT_EQ(5, back.countall());
    EXPECT_STREQ("kept", back.getfirst()->getText());
    pnode* g = back.search("g", nullptr);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(&back, g->getowner());
    EXPECT_EQ(2, g->getlevel());
    ASSERT_EQ(5, g->getdatasize());
    EXPECT_EQ(0, std::memcmp(bytes, g->getdata(), 5));
    EXPECT_EQ(nullptr, back.search("r", nullptr)->getdata());
    // Fetched before the node is deleted, because the pointer would be lost with it while the
    // block lives on.
    char* gData = static_cast<char*>(g->getdata());
    back.delnode(g);  // deep nodes belong to the tree
    EXPECT_EQ(4, back.countall());
    delete[] gData;
    freeData(back.getfirst());
    std::remove(path);
}

TEST(PTreeFile, MissingOrNullPath)
{
    ptree t;
    // The casts choose between the path and the stream form. In both, null gives 0 and not the -3
    // of a damaged file.
    EXPECT_EQ(0, t.loadfromfile(static_cast<char const*>(nullptr)));
    EXPECT_EQ(0, t.loadfromfile("no_such_ptree_file.bin"));
    EXPECT_EQ(0, t.loadfromfile(static_cast<std::FILE*>(nullptr)));
    EXPECT_EQ(0, t.savetofile(static_cast<char const*>(nullptr)));
    EXPECT_EQ(0, t.savetofile(static_cast<std::FILE*>(nullptr)));
}

TEST(PTreeFile, EmptyFileLoadsNothing)
{
    char const* path = "ptree_empty.bin";
    ASSERT_TRUE(testfiles::write(path, ""));
    ptree t;
    // Ending exactly where a record could start is a normal end, not damage.
    EXPECT_EQ(0, t.loadfromfile(path));
    EXPECT_EQ(0, t.countall());
    std::remove(path);
}

// One broken file and what must survive it. The name is shown when a check fails, and the bytes
// are a std::string because records contain zeros.
struct Damaged {
    char const* name;
    std::string bytes;
    int loaded;  // complete top-level nodes that stay in the tree
};

TEST(PTreeFile, DamagedFilesAreErrors)
{
    // Put in front of some cases to show that a complete top-level node read before the damage
    // stays in the tree.
    std::string good = record(1, 0, "ok");
    // Most cases break one rule and keep the rest right. With text length -4, for example, the
    // size word is 24 - 4 = 20, so only the sign gives it away. Two lengths of 0x7FFFFFF0 add up
    // to more than an int holds. A fault below a top-level node discards that whole node, hence
    // the zeros for damaged children and grandchildren.
    std::vector<Damaged> cases = {
        {"three stray bytes", good + std::string("\x01\x02\x03", 3), 1},
        {"cut header", good + header(24, 0, 0, 0).substr(0, 10), 1},
        {"size word disagrees", header(99, 0, 0, 0), 0},
        {"negative text length", header(20, 0, -4, 0), 0},
        {"negative data length", header(20, 0, 0, -4), 0},
        {"negative child count", header(24, -1, 0, 0), 0},
        {"text beyond the file", header(24 + 1000, 0, 1000, 0) + "abc", 0},
        {"huge text length", header(24 + 0x7FFFFFE0, 0, 0x7FFFFFE0, 0), 0},
        {"size word overflows", header(0x7FFFFFFF, 0, 0x7FFFFFF0, 0x7FFFFFF0), 0},
        {"data beyond the file", header(24 + 8, 0, 0, 8) + "1234", 0},
        {"children beyond the data", record(0, 1000000, "p") + record(0, 0, "c"), 0},
        {"announced child missing", good + record(0, 2, "p") + record(0, 0, "c"), 1},
        {"damaged child", record(0, 1, "p", "dd") + header(24, 0, 5, 0), 0},
        {"children below a level near INT_MAX",
         word(25) + word(0) + word(INT_MAX) + word(1) + word(1) + word(0) + "p" + record(0, 0, "c"), 0},
        {"damaged grandchild",
         record(0, 1, "p", "dd") + record(0, 1, "c", "ee") + header(50, 0, 0, 0), 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        char const* path = "ptree_damaged.bin";
        ASSERT_TRUE(testfiles::write(path, c.bytes));
        // A new tree for each case, so the count below comes from this file alone.
        ptree t;
        testing::internal::CaptureStdout();
        EXPECT_EQ(-3, t.loadfromfile(path));
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos, out.find("Error reading node"));
        EXPECT_NE(std::string::npos, out.find("Error reading tree\n"));
        EXPECT_EQ(c.loaded, t.countall());
        freeData(t.getfirst());
        std::remove(path);
    }
}

TEST(PTreeFile, LevelReadIsReplacedWhenAttached)
{
    // Any level loads on a record without children; the tree gives its own.
    std::string bytes = word(25) + word(3) + word(INT_MAX) + word(0) + word(1) + word(0) + "a";
    char const* path = "ptree_level.bin";
    ASSERT_TRUE(testfiles::write(path, bytes));
    ptree t;
    // One record of 24 + 1 bytes; the level word in it does not make the file invalid.
    EXPECT_EQ(25, t.loadfromfile(path));
    ASSERT_NE(nullptr, t.getfirst());
    EXPECT_EQ(0, t.getfirst()->getlevel());
    EXPECT_EQ(3, t.getfirst()->gettag());
    std::remove(path);
}

TEST(PTreeFile, NestingBeyondTheLimitIsAnError)
{
    std::string deep;
    // Runs to maxLoadDepth + 1 inclusive, so maxLoadDepth + 2 records are nested and the leaf lies
    // one deeper still.
    for (int i = 0; i <= pnode::maxLoadDepth + 1; ++i)
        deep += record(0, 1, "n");
    deep += record(0, 0, "leaf");
    char const* path = "ptree_deep.bin";
    ASSERT_TRUE(testfiles::write(path, deep));
    ptree t;
    testing::internal::CaptureStdout();
    EXPECT_EQ(-3, t.loadfromfile(path));
    testing::internal::GetCapturedStdout();
    // The whole chain hangs on one top-level node, so nothing of it stays.
    EXPECT_EQ(0, t.countall());

    // Just within the limit loads.
    std::string ok;
    for (int i = 0; i < pnode::maxLoadDepth; ++i)
        ok += record(0, 1, "n");
    ok += record(0, 0, "leaf");
    ASSERT_TRUE(testfiles::write(path, ok));
    EXPECT_EQ(static_cast<int>(ok.size()), t.loadfromfile(path));
    // maxLoadDepth nested records and the leaf.
    EXPECT_EQ(pnode::maxLoadDepth + 1, t.countall());
    std::remove(path);
}

TEST(PTreeFile, NodeStreamForm)
{
    char const* path = "ptree_node.bin";
    ASSERT_TRUE(testfiles::write(path, record(3, 1, "p") + record(4, 0, "c")));
    std::FILE* f = std::fopen(path, "rb");
    ASSERT_NE(nullptr, f);
    pnode n;
    // Parent and child take 24 + 1 bytes each. The stream is left open right after them, which the
    // second load below relies on.
    EXPECT_EQ(25 + 25, n.loadfromfile(f));
    EXPECT_EQ(3, n.gettag());
    EXPECT_STREQ("c", n.getfirstch()->getText());
    EXPECT_EQ(4, n.getfirstch()->gettag());
    EXPECT_EQ(0, n.loadfromfile(static_cast<std::FILE*>(nullptr)));
    pnode more;
    EXPECT_EQ(0, more.loadfromfile(f));  // clean end of the file
    std::fclose(f);
    n.clear();
    std::remove(path);
}
