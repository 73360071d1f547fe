// The XML document: attributes, elements, reading, writing, limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/kqxml.h"
#include "core/platform.h"
#include "tests/core/support/testfiles.h"

namespace {

// XString can hand out a null c_str(), and std::string must not be built from null, so null
// becomes "". The price is that null and empty look the same through this helper; a test that has
// to tell them apart calls c_str() itself, as ValuesAreEmptyNotMissing does.
std::string str(XString const& s)
{
    return s.c_str() ? s.c_str() : "";
}

// The line a tree built with a root name writes ahead of its root. The reader does not keep it as
// an element, so a tree that was read writes itself without it, and a comparison of the two texts
// has to cut it off first.
std::string const declaration = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n";

}  // namespace

// ---------------------------------------------------------------- attributes

TEST(XmlAttr, ParsedFromText)
{
    struct Case {
        char const* text;
        char const* name;
        char const* value;
        int type;
        char const* typeStr;
    } const cases[] = {
        {"a=\"x y\"", "a", "x y", 1, "S---"},
        {"flag=true", "flag", "true", 9, "S--B"},
        {"n=-12", "n", "-12", 7, "SID-"},
        {"n=2.5", "n", "2.5", 5, "S-D-"},
        {"novalue", "novalue", "", 0, "----"},
        {" a = 1", " a ", "1", 7, "SID-"},
        {"e=\"\"", "e", "", 7, "SID-"},
        {"q=\"a\"b\"", "q", "a\"b", 1, "S---"},
        {"q=\"", "q", "", 7, "SID-"},
        {"k=a=b", "k", "a=b", 1, "S---"},
        {"", "", "", 0, "----"},
    };
    // The rows fix how a text is cut: at the first '=', so "k=a=b" gives "a=b"; blanks stay in the
    // name but go from the front of an unquoted value; just the outer pair of quotes goes, so an
    // inner quote stays; a lone quote leaves an empty value.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        xmlattr a{XString(c.text)};
        EXPECT_EQ(c.name, str(a.getName()));
        EXPECT_EQ(c.value, str(a.getValue()));
        EXPECT_EQ(c.type, a.getType());
        EXPECT_EQ(c.typeStr, str(a.getTypeStr()));
    }
}

// The type goes by the look of the text. Digits with an optional leading minus count as an
// integer, and so do "" and "-". Once digits are followed by a dot the rest is not looked at, so
// "3.5.1" and "3.x" are 5 as well. An exponent without a dot, a plus sign or a trailing minus
// makes plain text. The boolean words match in any case, but as whole words.
TEST(XmlAttr, TypeOfValues)
{
    struct Case {
        char const* value;
        int type;
    } const cases[] = {
        {"", 7}, {"-", 7}, {"12", 7}, {"-12", 7}, {"3.5", 5}, {"3.5.1", 5}, {"3.x", 5},
        {"1e5", 1}, {"+5", 1}, {"12-", 1}, {"FaLsE", 9}, {"TRUE", 9}, {"truex", 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.type, xmlattr("v", c.value).getType());
    }
}

// Integers are cut toward zero (-2.9 gives -2) and held at the ends of the int range, while the
// double keeps the full number. The boolean is true for the word and for a number other than zero;
// text that is neither reads as 0 and false. getAsString gives the text back with its case and
// digits as written.
TEST(XmlAttr, TypedReadings)
{
    struct Case {
        char const* value;
        int asInt;
        double asDouble;
        bool asBool;
    } const cases[] = {
        {"-12", -12, -12.0, true},     {"0", 0, 0.0, false},        {"2.5", 2, 2.5, true},
        {"-2.9", -2, -2.9, true},      {"0.0", 0, 0.0, false},      {"True", 1, 1.0, true},
        {"false", 0, 0.0, false},      {"abc", 0, 0.0, false},      {"", 0, 0.0, false},
        {"99999999999.5", 2147483647, 99999999999.5, true},
        {"-99999999999.5", -2147483647 - 1, -99999999999.5, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        xmlattr a("v", c.value);
        EXPECT_EQ(c.asInt, a.getAsInteger());
        EXPECT_DOUBLE_EQ(c.asDouble, a.getAsDouble());
        EXPECT_EQ(c.asBool, a.getAsBoolean());
        EXPECT_EQ(c.value, str(a.getAsString()));
    }
    // Values out of the integer range and not-a-number stay defined.
    EXPECT_EQ(2147483647, xmlattr("v", "1.5e999").getAsInteger());
    // The exponent that takes 1.5 out of the range of a double must leave zero alone: the answer
    // here is 0 and not the end of the range.
    EXPECT_EQ(0, xmlattr("v", "0.0e999").getAsInteger());
}

// A copy has to take the fields over, not parse "name=value" again: parsing drops the blank after
// '=' unless quotes stand around the value, and the quotes are already gone from the original
// here. All three ways of copying are held to that.
TEST(XmlAttr, CopiesKeepNameValueAndType)
{
    xmlattr quoted{XString("n=\" a \"")};  // quoted blanks stay in the value
    ASSERT_EQ(" a ", str(quoted.getValue()));
    xmlattr copy(quoted);
    EXPECT_EQ("n", str(copy.getName()));
    EXPECT_EQ(" a ", str(copy.getValue()));
    EXPECT_EQ(quoted.getType(), copy.getType());
    xmlattr fromPtr(&quoted);
    EXPECT_EQ(" a ", str(fromPtr.getValue()));
    xmlattr assigned;
    assigned = quoted;
    EXPECT_EQ(" a ", str(assigned.getValue()));
    // The cast picks the constructor that takes a pointer. A null source gives the same state as
    // an attribute parsed from an empty text: no name and type 0.
    xmlattr none(static_cast<xmlattr const*>(nullptr));
    EXPECT_EQ("", str(none.getName()));
    EXPECT_EQ(0, none.getType());
}

// ---------------------------------------------------------------- elements

TEST(XmlNode, Attributes)
{
    xmlnode e("Atom", "");
    // The last argument says whether a missing attribute may be created. With false nothing is
    // added and null comes back, so the count stays 0; with true, below, the new attribute is
    // returned.
    EXPECT_EQ(nullptr, e.setAttrValue("type", "5", false));
    EXPECT_EQ(0, e.getAttrCount());
    e.addAttr("name", "x");
    xmlattr* t = e.setAttrValue("type", "5", true);
    ASSERT_NE(nullptr, t);
    // Attributes stand in the order in which they were added, so "name" is 0 and "type" is 1. An
    // index outside the range, negative ones included, gives null.
    EXPECT_EQ(t, e.getAttr(1));
    EXPECT_EQ(nullptr, e.getAttr(2));
    EXPECT_EQ(nullptr, e.getAttr(-1));

    // Names are unique within an element and the first one wins. A second "name" is turned down
    // both as a pair of texts and as a ready object: the count stays 2 and the value stays "x".
    EXPECT_EQ(nullptr, e.addAttr("name", "other"));
    e.addAttr(new xmlattr("name", "third"));
    EXPECT_EQ("x", str(e.getAttrValue("name")));
    EXPECT_EQ(2, e.getAttrCount());

    // An existing attribute is changed in place, so t stays the same object. setAttribute takes
    // off the blanks around the value and then its quotes, which leaves 7.
    EXPECT_EQ(t, e.setAttribute("type", " \"7\" ", false));
    EXPECT_EQ("7", str(e.getAttrValue("type")));
    EXPECT_EQ("", str(e.getAttrValue("missing")));
    // getAttrByName answers a missing name with the shared __NULL_XML_Attr__, so its result can be
    // used without a test for null. findAttr gives null instead, which suits callers that need to
    // know whether the attribute is there. Names are matched with their case.
    EXPECT_EQ(&__NULL_XML_Attr__, e.getAttrByName("missing"));
    EXPECT_EQ(t, e.getAttrByName("type"));
    EXPECT_EQ(nullptr, e.findAttr("Type"));

    e.delAttr("name");
    EXPECT_EQ(1, e.getAttrCount());
    // Deleting moves the later attributes down: t goes from index 1 to 0, but it is still the same
    // object. Pointers to other attributes outlive a delete, indexes do not.
    EXPECT_EQ(t, e.getAttr(0));
    e.delAttr("missing");
    e.addAttr(static_cast<xmlattr*>(nullptr));
    EXPECT_EQ(1, e.getAttrCount());
    e.clearAttr();
    EXPECT_EQ(0, e.getAttrCount());
}

// The default stands in for a missing child, not for an empty or odd one. "Empty" is there, so it
// reads as 0, 0.0 and "" although 7 and "def" are offered.
TEST(XmlNode, TypedChildReaders)
{
    xmltree doc("KQCalc");
    xmlnode* pos = doc.addNode("Position", "", nullptr);
    doc.addNode("Left", "10", pos);
    doc.addNode("Left", "20", pos);
    doc.addNode("On", "True", pos);
    doc.addNode("One", "1", pos);
    doc.addNode("Empty", "", pos);
    doc.addNode("PV", "2.5", pos);
    xmlnode* deep = doc.addNode("Deep", "", pos);
    doc.addNode("Hidden", "x", deep);

    EXPECT_EQ(10, pos->readInteger("Left", 0));  // the first of equal names
    EXPECT_EQ(0, pos->readInteger("Top", 0));
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so a
    // minus sign put before it would not give an int constant.
    EXPECT_EQ(-2147483647 - 1, pos->readInteger("Top", -2147483647 - 1));
    EXPECT_TRUE(pos->readBoolean("StayOnTop", true));
    EXPECT_FALSE(pos->readBoolean("StayOnTop", false));
    EXPECT_TRUE(pos->readBoolean("On", false));
    // A child's boolean goes by the word: "1" is false here even with true as the default.
    // Attributes differ, since getAsBoolean takes a nonzero number as true.
    EXPECT_FALSE(pos->readBoolean("One", true));
    EXPECT_DOUBLE_EQ(2.5, pos->readDouble("PV", 0));
    // The comparison is exact on purpose, where the other doubles allow a small distance: a
    // default that went through text and back could lose its last digits.
    EXPECT_EQ(1.23456789012, pos->readDouble("Missing", 1.23456789012));  // default unchanged
    EXPECT_EQ(0.0, pos->readDouble("Empty", 7.0));
    EXPECT_EQ(0, pos->readInteger("Empty", 7));
    EXPECT_EQ("", str(pos->readString("Empty", "def")));
    EXPECT_EQ("def", str(pos->readString("Missing", "def")));
    EXPECT_EQ("def", str(pos->readString("Hidden", "def")));  // direct children only
    EXPECT_EQ(nullptr, pos->getNodeByName("Hidden"));
    EXPECT_EQ(deep, pos->getNodeByName("Deep"));
}

TEST(XmlNode, Navigation)
{
    xmltree doc("R");
    xmlnode* root = doc.getRoot();
    xmlnode* a = doc.addNode("a", "", nullptr);
    xmlnode* b = doc.addNode("b", "", nullptr);
    EXPECT_TRUE(root->hasChildren());
    EXPECT_EQ(a, root->getFirstCh());
    EXPECT_EQ(b, root->getLastCh());
    EXPECT_EQ(b, a->getNext());
    EXPECT_EQ(a, b->getPrev());
    EXPECT_EQ(a, b->getFirst());
    EXPECT_EQ(b, a->getLast());
    EXPECT_EQ(b, root->getNextCh(a));
    // b is a sibling of a and not its child, so a has no child that follows it. The parent asked
    // has to be the real one.
    EXPECT_EQ(nullptr, a->getNextCh(b));
    EXPECT_EQ(a, doc.getPrevCh(root, b));
    // The declaration and the root are siblings on the top level. That is why getFirst of the
    // document is "?xml" and getLast is the root; code that wants the root has to ask for it and
    // not for the first element.
    EXPECT_EQ(root, doc.getLast());
    EXPECT_EQ("?xml", str(doc.getFirst()->getName()));
    EXPECT_EQ(a, doc.getFirstCh(root));
    EXPECT_EQ(b, doc.getLastCh(root));
    EXPECT_EQ(&doc, b->getowner());
}

// ---------------------------------------------------------------- documents

TEST(XmlTree, NewAndEmptyDocuments)
{
    xmltree empty;
    // lastError is -1 until something sets it; building a document with a root name gives 0.
    // Loading from a file gives 0 for success, 2 for a path that cannot be read, 3 for a missing
    // file and 4 for one past the size limit. loadFromBuffer leaves the -1 of a new tree.
    EXPECT_EQ(-1, empty.lastError());
    EXPECT_EQ(nullptr, empty.getRoot());
    // Without a root the name reads as "?", so callers get a printable text and need no test of
    // their own. It is not the name of an element.
    EXPECT_EQ("?", str(empty.getRootName()));

    xmltree unnamed{XString("")};
    EXPECT_EQ(0, unnamed.lastError());
    EXPECT_EQ("XMLTree", str(unnamed.getRootName()));

    xmltree doc("KQCalc");
    xmlnode* decl = doc.getFirst();
    ASSERT_NE(nullptr, decl);
    EXPECT_EQ("?xml", str(decl->getName()));
    EXPECT_EQ("version", str(decl->getAttr(0)->getName()));
    EXPECT_EQ("1.0", str(decl->getAttr(0)->getValue()));
    EXPECT_EQ("encoding", str(decl->getAttr(1)->getName()));
    EXPECT_EQ("windows-1250", str(decl->getAttr(1)->getValue()));
    EXPECT_EQ(doc.getRoot(), decl->getNext());
    EXPECT_EQ("KQCalc", str(doc.getRootName()));
}

TEST(XmlTree, AddNodeParents)
{
    xmltree doc("R");
    xmlnode* a = doc.addNode("a", "1", nullptr);
    // A null parent stands for the root, so a lands on level 1 and b under it on level 2; the root
    // itself is level 0.
    EXPECT_EQ(doc.getRoot(), a->getparent());
    xmlnode* b = doc.addNode("b", "2", a);
    EXPECT_EQ(a, b->getparent());
    EXPECT_EQ(2, b->getlevel());

    xmltree other("O");
    // A parent that belongs to another tree is not accepted. The element is still made and
    // returned, but it has neither parent nor owner, so no tree will free it and the caller must.
    xmlnode* stray = doc.addNode("stray", "", other.getRoot());
    EXPECT_EQ(nullptr, stray->getparent());
    EXPECT_EQ(nullptr, stray->getowner());
    delete stray;

    xmltree bare;
    // With no root to hang it under, the element goes to the top level and becomes the first one
    // there.
    xmlnode* top = bare.addNode("top", "", nullptr);
    EXPECT_EQ(top, bare.getFirst());
    doc.addNode(static_cast<xmlnode*>(nullptr), nullptr);
}

TEST(XmlTree, Search)
{
    xmltree doc("R");
    // The call is qualified to reach the base class, where a null parent means the top level. The
    // tree's own addNode would put the element under the root, and there would be no second "R"
    // for findNext to find.
    doc.ptree::addnode(new xmlnode("R", "second"), nullptr);
    // The name alone decides. The root has no value "v" and no attribute "an", and it is found all
    // the same.
    xmlnode* first = doc.findFirst("R", "v", "an", "av");
    EXPECT_EQ(doc.getRoot(), first);
    xmlnode* second = doc.findNext();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("second", str(second->getValue()));
    EXPECT_EQ(nullptr, doc.findNext());
    EXPECT_EQ(doc.getFirst(), doc.findFirst("?xml", "", "", ""));
    EXPECT_EQ(nullptr, doc.findFirst("a", "", "", ""));  // children are not searched
    EXPECT_EQ(nullptr, doc.findNext());                  // a failed findFirst forgets
    doc.findFirst("R", "", "", "");
    doc.clearSearch();
    EXPECT_EQ(nullptr, doc.findNext());
}

TEST(XmlTree, DeletedElementsAreForgotten)
{
    xmltree doc("R");
    xmlnode* root = doc.findFirst("R", "", "", "");
    ASSERT_EQ(root, doc.getRoot());
    // The search remembers where it stands. Deleting that element has to reset it, or findNext
    // would go on from freed memory; the remembered root has to go in the same way. The second
    // half checks this for clear, which frees the whole tree.
    doc.delnode(root);
    EXPECT_EQ(nullptr, doc.findNext());
    EXPECT_EQ(nullptr, doc.getRoot());
    EXPECT_EQ("?", str(doc.getRootName()));

    xmltree doc2("R");
    doc2.findFirst("?xml", "", "", "");
    doc2.clear();
    EXPECT_EQ(nullptr, doc2.findNext());
    EXPECT_EQ(nullptr, doc2.getFirst());
}

// ---------------------------------------------------------------- writing

TEST(XmlText, WritesTheDocumentedLayout)
{
    xmltree doc("KQCalc");
    xmlnode* pos = doc.addNode("Position", "", nullptr);
    doc.addNode("Left", "10", pos);
    doc.addNode("Variables", "", nullptr);
    // The layout rules in one text: three blanks a level, CR LF after each line, a value on the
    // line of its tags, children on lines of their own, and the short form for an element that has
    // neither value nor children.
    std::string expect = declaration +
                         "<KQCalc>\r\n"
                         "   <Position>\r\n"
                         "      <Left>10</Left>\r\n"
                         "   </Position>\r\n"
                         "   <Variables/>\r\n"
                         "</KQCalc>\r\n";
    EXPECT_EQ(expect, str(doc.saveToString()));

    char const* path = "kqxml_layout.xml";
    EXPECT_TRUE(doc.saveToFile(path));
    EXPECT_EQ(expect, testfiles::read(path));
    // Saving writes to the path with ".tmp" added and then puts that file in the place of the
    // target. After a success nothing may be left under the temporary name.
    EXPECT_FALSE(platform::fileExists("kqxml_layout.xml.tmp"));
    std::remove(path);
}

TEST(XmlText, ElementWithAttributesAndValue)
{
    xmlnode atom("Atom", "5");
    atom.setAttrValue("type", "1", true);
    atom.setAttrValue("format", "0", true);
    atom.setAttrValue("name", "", true);
    // The argument is the level and not a number of blanks: 3 levels of three blanks make the 9 in
    // front. An attribute with an empty value is still written, as name="".
    EXPECT_EQ("         <Atom type=\"1\" format=\"0\" name=\"\">5</Atom>\r\n", str(atom.saveToString(3)));
    // A name that starts with '?' gets "?>" as its end in place of "/>", which is how the
    // declaration comes out right although it is kept as an ordinary element.
    xmlnode leaf("?pi", "");
    EXPECT_EQ("<?pi?>\r\n", str(leaf.saveToString(0)));
    EXPECT_FALSE(atom.saveToFile(nullptr, 0));
}

// The stream form writes line feeds; a text-mode stream turns them into the
// CR LF of saveToString (and never into CR CR LF).
TEST(XmlText, ElementToAStream)
{
    xmlnode root("R", "");
    xmlnode* child = new xmlnode("C", "v");
    root.addchild(child);
    std::string crlf = str(root.saveToString(1));
    std::string lf;
    for (char c : crlf)
        if (c != '\r')
            lf += c;
    // The text is held against a literal before it is used below, so that two equally wrong
    // outputs cannot agree with each other.
    ASSERT_EQ("   <R>\n      <C>v</C>\n   </R>\n", lf);

    char const* path = "kqxml_stream.xml";
    for (char const* mode : {"wb", "wt"}) {
        SCOPED_TRACE(mode);
        std::FILE* f = std::fopen(path, mode);
        ASSERT_NE(nullptr, f);
        EXPECT_TRUE(root.saveToFile(f, 1));
        std::fclose(f);
#ifdef _WIN32
        EXPECT_EQ(mode[1] == 't' ? crlf : lf, testfiles::read(path));
#else
        // Outside Windows the text mode changes nothing, so both modes leave bare line feeds.
        EXPECT_EQ(lf, testfiles::read(path));
#endif
    }
    std::remove(path);
    root.clear();  // the element owns its child only through clear
}

TEST(XmlText, SaveReplacesTheOldFile)
{
    char const* path = "kqxml_replace.xml";
    ASSERT_TRUE(testfiles::write(path, "old contents"));
    xmltree doc("New");
    EXPECT_TRUE(doc.saveToFile(path));
    EXPECT_EQ(declaration + "<New/>\r\n", testfiles::read(path));
    EXPECT_FALSE(platform::fileExists("kqxml_replace.xml.tmp"));
    std::remove(path);
}

TEST(XmlText, FailedSaveKeepsTheOldFile)
{
    char const* path = "kqxml_keep.xml";
    char const* blocker = "kqxml_keep.xml.tmp";
    ASSERT_TRUE(testfiles::write(path, "old contents"));
    ASSERT_TRUE(testfiles::makeDir(blocker));  // the temporary file cannot be made
    xmltree doc("New");
    // The directory stands where the temporary file should go, so the save fails before the target
    // is touched. Opening the target first would have emptied it and lost the old contents.
    EXPECT_FALSE(doc.saveToFile(path));
    EXPECT_EQ("old contents", testfiles::read(path));
    testfiles::removeDir(blocker);
    std::remove(path);

    // A directory that does not exist and an empty path are reported through the return value too.
    EXPECT_FALSE(doc.saveToFile("no_such_dir_kqxml/x.xml"));
    EXPECT_FALSE(doc.saveToFile(""));
}

// ---------------------------------------------------------------- reading

TEST(XmlText, RoundTripKeepsEveryByte)
{
    std::string upper;
    // The counter is an int because a char cannot count past 0xFF and the loop would never end.
    // This gives the 128 bytes of the upper half of the code page.
    for (int c = 0x80; c <= 0xFF; ++c)
        upper += static_cast<char>(c);
    // The literal "\xB0" "C" is split because a hexadecimal escape takes in every hex digit that
    // follows, and C is one.
    std::vector<std::string> values = {
        "1<2", "a & b", "\"quoted\"", "x > y", "\xB0" "C", "&lt; stays &amp; text", "it's", upper,
        "<tag attr=\"v\"/>", "&", "a/b",
    };
    xmltree doc("KQCalc");
    xmlnode* list = doc.addNode("Values", "head <&>", nullptr);
    for (std::size_t i = 0; i < values.size(); ++i) {
        xmlnode* e = doc.addNode("V", values[i].c_str(), list);
        e->setAttrValue("text", values[i].c_str(), true);
        e->setAttrValue("n", IntToStr(static_cast<int>(i)), true);
    }
    std::string first = str(doc.saveToString());

    char const* path = "kqxml_roundtrip.xml";
    ASSERT_TRUE(doc.saveToFile(path));
    xmltree back;
    back.loadFromFile(path);
    EXPECT_EQ(0, back.lastError());
    EXPECT_EQ("KQCalc", str(back.getRootName()));
    xmlnode* l = back.getRoot()->getNodeByName("Values");
    ASSERT_NE(nullptr, l);
    EXPECT_EQ("head <&>", str(l->getValue()));
    std::size_t i = 0;
    xmlnode* orig = list->getFirstCh();
    // The read list and the original are walked side by side. The loop stops at the shorter of
    // them, so the count checked after it is what catches lost elements; the assertion inside
    // guards the index against extra ones.
    for (xmlnode* e = l->getFirstCh(); e && orig; e = e->getNext(), orig = orig->getNext(), ++i) {
        ASSERT_LT(i, values.size());
        EXPECT_EQ(values[i], str(e->getValue()));
        EXPECT_EQ("V", str(e->getName()));
        // The attribute is held against what the original element stores, not against values[i],
        // so that this checks writing and reading and not what setAttrValue makes of a value.
        EXPECT_EQ(str(orig->getAttrValue("text")), str(e->getAttrValue("text")));
        EXPECT_EQ(static_cast<int>(i), e->getAttrByName("n")->getAsInteger());
    }
    EXPECT_EQ(values.size(), i);

    // Written again: the same bytes, apart from the declaration that is not kept.
    ASSERT_EQ(0u, first.find(declaration));
    EXPECT_EQ(first.substr(declaration.size()), str(back.saveToString()));
    std::remove(path);
}

TEST(XmlText, AttributeValuesRoundTrip)
{
    xmltree doc("R");
    xmlnode* e = doc.addNode("E", "", nullptr);
    e->setAttrValue("lt", "1<2", true);
    e->setAttrValue("q", "say \"hi\" now", true);
    // The value is the six characters themselves and not a quote. The writer has to escape the
    // ampersand, or the reader would turn them into one quote.
    e->setAttrValue("amp", "&quot;", true);
    e->setAttrValue("gt", "a>b", true);
    e->setAttrValue("deg", "\xB0" "F", true);
    xmltree back;
    // The buffer is a temporary that is gone after this statement, while the tree is read below,
    // so the tree must hold copies of its texts.
    back.loadFromBuffer(str(doc.saveToString()).c_str());
    xmlnode* r = back.getRoot()->getFirstCh();
    ASSERT_NE(nullptr, r);
    EXPECT_EQ("E", str(r->getName()));
    EXPECT_EQ("1<2", str(r->getAttrValue("lt")));
    EXPECT_EQ("say \"hi\" now", str(r->getAttrValue("q")));
    EXPECT_EQ("&quot;", str(r->getAttrValue("amp")));
    EXPECT_EQ("a>b", str(r->getAttrValue("gt")));
    EXPECT_EQ("\xB0" "F", str(r->getAttrValue("deg")));
    EXPECT_EQ(5, r->getAttrCount());
}

TEST(XmlText, EntitiesAreDecodedAndOtherAmpersandsKept)
{
    xmltree doc;
    // Decoding is a single pass: "&amp;amp;" becomes "&amp;" and is not decoded again. An
    // ampersand that starts no reference stays as it is without a fault, so "&bogus;" alone
    // accounts for the count of 1.
    doc.loadFromBuffer("<r a=\"&lt;&#65;&apos;&bogus;&\">&gt;&amp;amp;&quot;&apos;&x & y</r>");
    xmlnode* r = doc.getRoot();
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(">&amp;\"'&x & y", str(r->getValue()));
    EXPECT_EQ("<A'&bogus;&", str(r->getAttrValue("a")));
    EXPECT_EQ(1, doc.faults().count);
}

// Decimal and hexadecimal references read as their characters in the code
// page; one that names no character and an unknown entity stay as written,
// a character the code page lacks is left out: each told at its line.
TEST(XmlText, CharacterReferencesReadAsTheirCharacters)
{
    std::string const lacks = ", which the code page (windows-1250) lacks, was left out";
    // The rows sit on the borders. 8364 is 0x20AC, the euro sign, byte 0x80 in the code page.
    // 1114112 is 0x110000, one past the last Unicode character, and D800 is half of a surrogate
    // pair. The x must be small, a stray letter spoils the number, and without the semicolon it is
    // no reference at all. "\260C" is octal because such an escape ends after three digits and so
    // leaves the C alone.
    struct {
        char const* text;
        char const* value;
        std::string fault;  // empty: none
    } const rows[] = {
        {"&#66;", "B", ""},
        {"&#x42;&#X42;", "B&#X42;", "the reference &#X42; names no character"},
        {"&#xb0;C &#176;", "\260C \260", ""},
        {"&#x20AC;&#8364;", "\x80\x80", ""},
        {"&#9;&#10;&#13;", "\t\n\r", ""},
        {"1&#8721;2", "12", "the character U+2211" + lacks},
        {"&#x1F600;", "", "the character U+1F600" + lacks},
        {"&#0;", "&#0;", "the reference &#0; names no character"},
        {"&#xD800;", "&#xD800;", "the reference &#xD800; names no character"},
        {"&#1114112;", "&#1114112;", "the reference &#1114112; names no character"},
        {"&#12a;", "&#12a;", "the reference &#12a; names no character"},
        {"&#;&#x;", "&#;&#x;", "the reference &#; names no character"},
        {"&bogus;", "&bogus;", "the entity &bogus; is none of XML's five"},
        {"a & b &c d; &#66", "a & b &c d; &#66", ""},
        {"&amp;#66;", "&#66;", ""},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.text);
        xmltree doc;
        std::string const text = std::string("<r>\n<v a=\"") + r.text + "\">" + r.text + "</v></r>";
        doc.loadFromBuffer(text.c_str());
        xmlnode* v = doc.getRoot() ? doc.getRoot()->getFirstCh() : nullptr;
        ASSERT_NE(nullptr, v);
        EXPECT_EQ(r.value, str(v->getValue()));
        EXPECT_EQ(r.value, str(v->getAttrValue("a")));
        EXPECT_EQ(r.fault.empty() ? "" : "line 2: " + r.fault, str(doc.faults().firstText()));
    }
}

// What the reader would take off or pass over is written so that it reads
// back: tabs, line ends, blanks at a text's ends, references as text.
TEST(XmlText, TextsTheReaderWouldChangeAreWrittenToReadBack)
{
    // Each value is one that plain writing would lose: blanks at the ends are trimmed, a raw CR LF
    // is dropped on reading a file, and "&#66;" would come back as B instead of its five
    // characters.
    for (char const* value : {" ", "  a  ", " a", "a ", "a\tb", "\r\n", "&#66;", "]]>", "&amp; <x>"}) {
        SCOPED_TRACE(value);
        xmltree doc("R");
        doc.addNode("V", value, nullptr);
        std::string const text = str(doc.saveToString());
        xmltree fromBuffer;
        fromBuffer.loadFromBuffer(text.c_str());
        ASSERT_NE(nullptr, fromBuffer.getRoot());
        EXPECT_EQ(value, str(fromBuffer.getRoot()->getFirstCh()->getValue()));
        xmltree fromFile;
        fromFile.loadFromBytes(std::string(doc.saveToBytes()));
        ASSERT_NE(nullptr, fromFile.getRoot());
        EXPECT_EQ(value, str(fromFile.getRoot()->getFirstCh()->getValue()));
        EXPECT_EQ(0, fromFile.faults().count);
    }
}

// A CDATA section is read as its text, as it is written; the blanks at the
// ends of the value around it go, as they do of any value.
TEST(XmlText, CDataSectionsReadAsTheirText)
{
    // In the second row the blanks outside the section are trimmed at the two ends of the value,
    // but those inside it stay. "a " and " <b>" meet, which makes two blanks, and "]] " and " c"
    // make two more. Neither the tag nor "&amp;" within the section is read as markup.
    struct {
        char const* text;
        char const* value;
        char const* fault;  // the first one; empty: none
    } const rows[] = {
        {"<v><![CDATA[7]]></v>", "7", ""},
        {"<v> a <![CDATA[ <b>&amp; ]] ]]> c </v>", "a  <b>&amp; ]]  c", ""},
        {"<v><![CDATA[1]]>&#50;<![CDATA[3]]></v>", "123", ""},
        {"<v><![CDATA[]]></v>", "", ""},
        {"<v><![CDATA[]]]]></v>", "]]", ""},
        {"<v/><![CDATA[x]]>", "x", ""},
        {"<w><v>1</v>\n<![CDATA[x]]></w>", "1", "line 2: text between the tags"},
        {"<v><![CDATA[7</v>", "", "line 1: file cut short (<v> has no end tag)"},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.text);
        xmltree doc;
        // The row whose section never ends is the one containing "7</v>". It gets no end tag for
        // the root either, so the text breaks off within the section.
        doc.loadFromBuffer((std::string("<r>") + r.text + (std::strstr(r.text, "7</v>") ? "" : "</r>")).c_str());
        xmlnode* v = doc.getRoot() ? doc.getRoot()->getFirstCh() : nullptr;
        ASSERT_NE(nullptr, v);
        // One row wraps its element in a <w> to have a place between an end tag and the next; the
        // value to check is one level further down.
        if (v->getName() == "w")
            v = v->getFirstCh();
        EXPECT_EQ(r.value, str(v->getValue()));
        EXPECT_EQ(r.fault, str(doc.faults().firstText()));
    }
}

TEST(XmlText, ReaderRules)
{
    // Text goes to the element whose tag stands right before it, even one that is already closed:
    // "<a/>text<b/>" gives a=text. Text after an end tag belongs to nobody and is told as a fault,
    // so the z in "x<b>y</b>z" is lost. Blanks around a value go, but line feeds from a buffer
    // stay, which is why some dumps hold "a=" and a line break.
    struct Case {
        char const* text;
        char const* dump;  // name=value of every element in pre-order, with depth marks
        int faults;        // places not as a writer writes them
        char const* first; // the first of them, with its line
    } const cases[] = {
        {"<a>x<b>y</b>z</a>", "a=x .b=y ", 1, "line 1: text between the tags"},
        {"<a><b/>y</a>", "a= .b=y ", 0, ""},
        {"<a>  padded  </a>", "a=padded ", 0, ""},
        {"<!-- c > d --><a/>", "a= ", 1, "line 1: text between the tags"},
        {"<a><!-- x > y -->v</a>", "a= ", 1, "line 1: text between the tags"},
        {"< x>", "= ", 1, "line 1: file cut short (<> has no end tag)"},
        {"<a q=\"1/2\"/>", "a= ", 0, ""},
        // An end tag closes only an element of its name, or one that holds no elements.
        {"<a q=\"open><b/></b><c/>", "a= .b/= .c/= ", 2, "line 1: the end tag </b> does not close <b/>"},
        {"</x>></y><a/>tail", "a= ", 4, "line 1: the end tag </x> closes no element"},
        {"<a/>text<b/>", "a=text b= ", 0, ""},
        {"<a><b><c>", "a= .b= ..c= ", 1, "line 1: file cut short (<c> has no end tag)"},
        {"<?xml version=\"1.0\"?><r/>", "r= ", 0, ""},
        {"no tags at all", "", 1, "line 1: text between the tags"},
        {"", "", 0, ""},
        {"<>v</>", "=v ", 0, ""},
        {"<a x='1'/>", "a= ", 0, ""},
        // An end tag of an outer element closes the ones inside it too.
        {"<a>\n<b>\n<c>1</c></a><d/>", "a=\n .b=\n ..c=1 d= ", 1, "line 2: <b> has no end tag"},
        {"<a>\n<b>1</x>\n</b></a>", "a=\n .b=1 ", 2, "line 2: the end tag </x> does not close <b>"},
        {"<a>\n<b><c/>\n</x></a>", "a=\n .b= ..c=\n ", 2, "line 2: <b> has no end tag"},
        {"<a><b>1</b></a>\n\n</a>", "a= .b=1 ", 1, "line 3: the end tag </a> closes no element"},
        {"<a><b>1</b>\n</a", "a= .b=1 ", 1, "line 2: file cut short (<a> has no end tag)"},
        {"<a>\n\n<b", "a=\n\n ", 1, "line 3: file cut short (<a> has no end tag)"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        xmltree doc;
        doc.loadFromBuffer(c.text);
        std::string dump;
        // A struct with a static function is used because the walk calls itself, which a lambda
        // cannot do by name. Siblings are handled by the loop and children by the call, one dot
        // more for each level.
        struct Walk {
            static void run(xmlnode* e, int depth, std::string& out)
            {
                for (; e; e = e->getNext()) {
                    out += std::string(static_cast<std::size_t>(depth), '.') + str(e->getName()) + "=" +
                           str(e->getValue()) + " ";
                    run(e->getFirstCh(), depth + 1, out);
                }
            }
        };
        Walk::run(doc.getFirst(), 0, dump);
        EXPECT_EQ(c.dump, dump);
        // The declaration is not kept as an element, so the first one is the root itself. For
        // texts without elements both sides are null.
        EXPECT_EQ(doc.getFirst(), doc.getRoot());
        EXPECT_EQ(-1, doc.lastError());
        EXPECT_EQ(c.faults, doc.faults().count);
        EXPECT_EQ(c.first, str(doc.faults().firstText()));
    }
}

TEST(XmlText, AttributeSplitting)
{
    xmltree doc;
    doc.loadFromBuffer("<Atom  type=\"1\"   format=\"0\" name=\"a b\" flag bad=\"x>");
    xmlnode* e = doc.getRoot();
    ASSERT_NE(nullptr, e);
    EXPECT_EQ("Atom", str(e->getName()));
    // getText still gives the whole inside of the tag, with its double blanks and the broken
    // attribute, although the name and the attributes have been split off.
    EXPECT_STREQ("Atom  type=\"1\"   format=\"0\" name=\"a b\" flag bad=\"x", e->getText());
    ASSERT_EQ(4, e->getAttrCount());
    EXPECT_EQ("1", str(e->getAttrValue("type")));
    EXPECT_EQ("0", str(e->getAttrValue("format")));
    EXPECT_EQ("a b", str(e->getAttrValue("name")));
    EXPECT_EQ("flag", str(e->getAttr(3)->getName()));
    // The quote opened after "bad=" never closes before the tag ends. That attribute is dropped,
    // while the four in front of it stay.
    EXPECT_EQ(nullptr, e->findAttr("bad"));  // unbalanced quote: dropped

    xmltree dup;
    dup.loadFromBuffer("<e a=\"1\" a=\"2\"/>");
    ASSERT_EQ(1, dup.getRoot()->getAttrCount());
    EXPECT_EQ("1", str(dup.getRoot()->getAttrValue("a")));
}

TEST(XmlText, ValuesAreEmptyNotMissing)
{
    // Text ends a value only at the next tag: none at the end, blanks alone none either.
    for (char const* text : {"<a/>", "<a>", "<a>tail", "<a>   <b/>", "<a x=\"1\"><b></b></a>"}) {
        SCOPED_TRACE(text);
        xmltree doc;
        doc.loadFromBuffer(text);
        // The walk goes down to the first child where there is one and otherwise to the next
        // sibling, and it does not climb back. That is enough for these texts, which hold two
        // elements at most.
        for (xmlnode* e = doc.getFirst(); e; e = e->getFirstCh() ? e->getFirstCh() : e->getNext()) {
            // The pointer itself is tested, because str() would turn a null into "" and hide the
            // difference this test is about.
            ASSERT_NE(nullptr, e->getValue().c_str()) << str(e->getName());
            EXPECT_EQ("", str(e->getValue()));
        }
    }
    xmltree doc;
    doc.loadFromBuffer("<a x=\"\" y=>t</a>");
    ASSERT_NE(nullptr, doc.getRoot());
    EXPECT_EQ("t", str(doc.getRoot()->getValue()));
    for (char const* name : {"x", "y"}) {
        ASSERT_NE(nullptr, doc.getRoot()->findAttr(name));
        EXPECT_STREQ("", doc.getRoot()->findAttr(name)->getValue().c_str()) << name;
    }
}

TEST(XmlText, UnsplitTagsSplitLaterAsOnReading)
{
    char const* text = "<R a=\"1\" b=\"&lt;2&gt;\" a=\"3\"><I n=\"x y\"/>v<J/></R>";
    xmltree read;
    read.loadFromBuffer(text);
    xmltree later;
    // translateBuffer builds the elements but leaves the whole inside of each tag in the name, so
    // there are no attributes yet. translateAttributes splits them afterwards; null means the
    // whole tree, and the equal output shows that the children were split as well and that the
    // second "a" lost here too.
    later.translateBuffer(text);
    ASSERT_NE(nullptr, later.getRoot());
    EXPECT_EQ("R a=\"1\" b=\"&lt;2&gt;\" a=\"3\"", str(later.getRoot()->getName()));
    EXPECT_EQ(0, later.getRoot()->getAttrCount());
    EXPECT_TRUE(later.translateAttributes(nullptr));
    EXPECT_EQ(str(read.saveToString()), str(later.saveToString()));
    EXPECT_EQ("<2>", str(later.getRoot()->getAttrValue("b")));
    EXPECT_STREQ(read.getRoot()->getText(), later.getRoot()->getText());
}

TEST(XmlText, SetAttributesKeepsTheNamesAlreadyThere)
{
    // Few attributes already there, and many (more than a short scan covers).
    for (int had : {1, 15, 16, 40}) {
        SCOPED_TRACE(had);
        xmltree doc("R");
        std::string tag = "E";
        xmlnode* e = doc.addNode("", "", nullptr);
        for (int i = 0; i < had; ++i) {
            e->addAttr(XString(("k" + std::to_string(i)).c_str()), "old");
            tag += " k" + std::to_string(i) + "=new";
        }
        // These three try the order of precedence: the first z wins over the second, and k0 is
        // already on the element. With 15 attributes present the tag brings 15 + 3 = 18, and the
        // element ends with 16, the old ones unchanged and one z.
        tag += " z=1 z=2 k0=again";
        e->setName(XString(tag.c_str()));
        EXPECT_TRUE(doc.setAttributes(e));
        EXPECT_EQ("E", str(e->getName()));
        ASSERT_EQ(had + 1, e->getAttrCount());
        for (int i = 0; i < had; ++i)
            EXPECT_EQ("old", str(e->getAttrValue(XString(("k" + std::to_string(i)).c_str()))));
        EXPECT_EQ("1", str(e->getAttrValue("z")));
    }

    // Too many: the element stays as it was.
    xmltree doc("R");
    xmlnode* e = doc.addNode("", "", nullptr);
    e->addAttr("k", "old");
    std::string tag = "E";
    // The loop runs one past the cap. All of the attributes share one name, so it is the number
    // written that is limited and not the number that would be kept.
    for (int i = 0; i <= xmltree::maxAttributes; ++i)
        tag += " a=1";
    e->setName(XString(tag.c_str()));
    // The refusal comes before anything is changed: the name still holds the whole tag and the old
    // attribute is alone, so the caller can go on with the element.
    EXPECT_FALSE(doc.setAttributes(e));
    EXPECT_EQ(tag, str(e->getName()));
    EXPECT_EQ(1, e->getAttrCount());
}

TEST(XmlText, BufferKeepsLineBreaksFileDropsThem)
{
    xmltree doc("R");
    xmlnode* a = doc.addNode("A", "", nullptr);
    doc.addNode("B", "two\r\nlines\tx", a);
    std::string text = str(doc.saveToString());

    xmltree fromBuffer;
    fromBuffer.loadFromBuffer(text.c_str());
    // This is the line end after the root's tag. The indentation that follows it is trimmed as
    // trailing blanks, the CR LF is not.
    EXPECT_EQ("\r\n", str(fromBuffer.getRoot()->getValue()));
    EXPECT_EQ("two\r\nlines\tx", str(fromBuffer.getRoot()->getFirstCh()->getFirstCh()->getValue()));

    // The writer writes them as references, which the file reader reads.
    EXPECT_NE(std::string::npos, text.find("two&#13;&#10;lines&#9;x"));
    char const* path = "kqxml_lines.xml";
    std::string raw = text;
    // Two references of five characters each make the 10 that are replaced, so the file holds a
    // raw line end inside the value while the tab stays a reference.
    raw.replace(raw.find("&#13;&#10;"), 10, "\r\n");
    // The length is given because a std::string made from "\0" alone would be empty.
    ASSERT_TRUE(testfiles::write(path, raw + std::string("\0", 1)));
    xmltree fromFile;
    fromFile.loadFromFile(path);
    EXPECT_EQ(0, fromFile.lastError());
    EXPECT_EQ("", str(fromFile.getRoot()->getValue()));
    EXPECT_EQ("twolines\tx", str(fromFile.getRoot()->getFirstCh()->getFirstCh()->getValue()));
    // Counting the lines: the declaration is 1, <R> 2, <A> 3, <B> 4, the raw break starts 5, </A>
    // is 6 and </R> 7, so the NUL after the last line end is on 8. Dropped line ends still have to
    // be counted, or every later fault would name the wrong line.
    EXPECT_EQ("line 8: a NUL byte was left out", str(fromFile.faults().firstText()));
    EXPECT_EQ(1, fromFile.faults().count);
    // Each element knows its line, and a fault is told with its own.
    EXPECT_EQ(2, fromFile.getRoot()->line());
    EXPECT_EQ(3, fromFile.getRoot()->getFirstCh()->line());
    EXPECT_EQ(4, fromFile.getRoot()->getFirstCh()->getFirstCh()->line());
    ASSERT_TRUE(testfiles::write(path, "<R>\r\n\t<A>\r\n<\r\n/A\r\n>\r\n<B>1</C>\r\n</R>"));
    fromFile.loadFromFile(path);
    ASSERT_NE(nullptr, fromFile.getRoot());
    EXPECT_EQ(1, fromFile.faults().count);  // it closes <B>, which holds no elements
    EXPECT_EQ("line 6: the end tag </C> does not close <B>", str(fromFile.faults().firstText()));
    std::remove(path);
}

// Under a child limit an element keeps its newest children only, the others
// freed and counted as the text is read.
TEST(XmlText, ChildLimitKeepsTheLastChildren)
{
    std::string text = "<R><L>";
    for (int i = 1; i <= 10; ++i)
        text += "<V><W>" + std::to_string(i) + "</W></V>";
    text += "</L><M><V/><V/><V/><V/></M></R>";
    xmltree doc;
    // The limit goes by the element's name and must be set before loading, since it is applied
    // during the read. Of ten children the newest three stay, 8 to 10, and 10 - 3 = 7 are counted
    // as dropped. <M> has another name and keeps all four.
    doc.limitChildren("L", 3);
    doc.loadFromBuffer(text.c_str());
    xmlnode* l = doc.getRoot()->getNodeByName("L");
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(3, l->count());
    EXPECT_EQ(7, l->droppedChildren());
    EXPECT_EQ("8", str(l->getFirstCh()->getNodeValue("W", "")));
    EXPECT_EQ("10", str(l->getLastCh()->getNodeValue("W", "")));
    EXPECT_EQ(4, doc.getRoot()->getNodeByName("M")->count());
    EXPECT_EQ(0, doc.faults().count);
    // An empty name with 0 lifts the limit again, and the same text then gives all ten.
    doc.limitChildren("", 0);
    doc.loadFromBuffer(text.c_str());
    EXPECT_EQ(10, doc.getRoot()->getNodeByName("L")->count());
}

TEST(XmlText, MissingFileLeavesTheDocument)
{
    xmltree doc("Keep");
    doc.loadFromFile("no_such_file_kqxml.xml");
    // When the file is missing the old document stays, so a caller can load over a default and
    // keep it. An empty path counts as a missing file.
    EXPECT_EQ(3, doc.lastError());
    EXPECT_EQ("Keep", str(doc.getRootName()));
    doc.loadFromFile(XString());
    EXPECT_EQ(3, doc.lastError());
}

TEST(XmlText, UnreadablePathIsError2)
{
    char const* dir = "kqxml_dir.xml";
    ASSERT_TRUE(testfiles::makeDir(dir));
    xmltree doc("Keep");
    doc.loadFromFile(dir);
    // The path exists but is a directory, which has its own code so that it can be told from a
    // missing file. The document stays here as well.
    EXPECT_EQ(2, doc.lastError());
    EXPECT_EQ("Keep", str(doc.getRootName()));
    testfiles::removeDir(dir);
}

TEST(XmlText, ReadsFilesOfAnySize)
{
    // The items make a file of about 269,000 bytes, so tags and values fall across the edge of
    // whatever block the file is read in.
    std::string body = "<Big>";
    for (int i = 0; i < 20000; ++i)
        body += "<I>" + std::to_string(i) + "</I>\r\n";
    body += "</Big>";
    char const* path = "kqxml_big.xml";
    ASSERT_TRUE(testfiles::write(path, body));
    xmltree doc;
    doc.loadFromFile(path);
    EXPECT_EQ(0, doc.lastError());
    ASSERT_NE(nullptr, doc.getRoot());
    EXPECT_EQ(20000, doc.getRoot()->count());
    EXPECT_EQ("19999", str(doc.getRoot()->getLastCh()->getValue()));
    std::remove(path);
}

TEST(XmlText, MissingRootAndEmptyFile)
{
    char const* path = "kqxml_noroot.xml";
    ASSERT_TRUE(testfiles::write(path, declaration));
    xmltree doc("Old");
    doc.loadFromFile(path);
    // A file without a root is not an error: the load succeeds and the old document is replaced by
    // an empty one. Callers have to check getRoot as well as lastError. The file of no bytes
    // behaves the same way.
    EXPECT_EQ(0, doc.lastError());
    EXPECT_EQ(nullptr, doc.getRoot());
    EXPECT_EQ("?", str(doc.getRootName()));
    ASSERT_TRUE(testfiles::write(path, ""));
    doc.loadFromFile(path);
    EXPECT_EQ(0, doc.lastError());
    EXPECT_EQ(nullptr, doc.getFirst());
    std::remove(path);
}

TEST(XmlText, NestingIsBounded)
{
    // Four times the allowed depth, each element closed, and one more after them. The elements
    // past the bound are not dropped, as the count of n + 1 shows; they are attached no deeper
    // than maxDepth.
    int const n = xmltree::maxDepth * 4;
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "<a>";
    for (int i = 0; i < n; ++i)
        text += "</a>";
    text += "<z/>";
    xmltree doc;
    doc.loadFromBuffer(text.c_str());
    EXPECT_EQ(n + 1, doc.countall());
    int deepest = 0;
    // Following the last child from level to level leads to the deepest element, since each new
    // one was appended at the end.
    for (pnode* p = doc.getRoot(); p; p = p->getlastch())
        deepest = p->getlevel();
    EXPECT_EQ(xmltree::maxDepth, deepest);
    // The end tags have to match up although the tree is flatter than the text. If the tags past
    // the bound were not accounted for, z would end up inside an element instead of on level 0.
    ASSERT_NE(nullptr, doc.getRoot()->getNext());
    EXPECT_EQ("z", str(doc.getRoot()->getNext()->getName()));
    EXPECT_EQ(0, doc.getRoot()->getNext()->getlevel());

    // Unclosed to the end: no recursion runs away when the document goes.
    std::string open;
    for (int i = 0; i < 20000; ++i)
        open += "<b>";
    doc.loadFromBuffer(open.c_str());
    EXPECT_EQ(20000, doc.countall());
}

TEST(XmlText, FilesBeyondTheLimitAreRefused)
{
    char const* path = "kqxml_huge.xml";
    {
        // A sparse file of one byte more than the limit.
        std::FILE* f = std::fopen(path, "wb");
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(0, std::fseek(f, static_cast<long>(xmltree::maxFileSize), SEEK_SET));
        ASSERT_EQ(1u, std::fwrite("x", 1, 1, f));
        // fclose is checked as well, because buffered output may reach the disk only here, and a
        // failed write would leave a file that is not over the limit.
        ASSERT_EQ(0, std::fclose(f));
    }
    xmltree doc("Kept");
    doc.loadFromFile(path);
    EXPECT_EQ(4, doc.lastError());
    // Unlike errors 2 and 3, a refused file leaves the document empty, not as it was before.
    EXPECT_EQ(nullptr, doc.getRoot());
    std::remove(path);
#ifndef _WIN32
    // A device tells no size: what it gives is counted.
    doc.loadFromFile("/dev/zero");
    EXPECT_EQ(4, doc.lastError());
    EXPECT_EQ(nullptr, doc.getRoot());
#endif
}

TEST(XmlText, AttributeCountsAreBounded)
{
    // The bound counts attributes as they are written, before equal names are sorted out: 4096
    // times a="1" passes and keeps one, and one more is a fault although it would add nothing. The
    // row of two million also shows that a huge tag is got through and read to its end.
    struct {
        char const* attr;  // repeated until the tag has this many attributes
        int count;
        int faults;  // past the bound the first are kept and the rest told
        int kept;
    } const rows[] = {
        {" a=\"1\"", xmltree::maxAttributes, 0, 1},
        {" a=\"1\"", xmltree::maxAttributes + 1, 1, 1},
        {" \"x\"", 2 * 1024 * 1024, 1, 1},
        {" a", xmltree::maxAttributes * 2, 1, 1},
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.count);
        std::string text = "<R";
        for (int i = 0; i < row.count; ++i)
            text += row.attr;
        text += "/>";
        xmltree doc;
        doc.loadFromBuffer(text.c_str());
        EXPECT_EQ(-1, doc.lastError());
        ASSERT_NE(nullptr, doc.getRoot());
        EXPECT_EQ("R", str(doc.getRoot()->getName()));
        EXPECT_EQ(row.kept, doc.getRoot()->getAttrCount());
        EXPECT_EQ(row.faults, doc.faults().count);
        if (row.faults) {
            EXPECT_EQ("line 1: <R> has more than 4096 attributes; the rest were left out",
                      str(doc.faults().firstText()));
        }
    }
    // Distinct names: the first maxAttributes are kept, and what follows reads on.
    std::string many = "<S><R";
    // This makes 4096 + 904 = 5000 names, a0 to a4999. a0 to a4095 are kept, so a4096 is the first
    // to be missing, and the tag's end is still found: its value and the next element read as
    // usual.
    for (int i = 0; i < xmltree::maxAttributes + 904; ++i)
        many += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    many += ">v</R><T>w</T></S>";
    xmltree past;
    past.loadFromBuffer(many.c_str());
    ASSERT_NE(nullptr, past.getRoot());
    xmlnode* r = past.getRoot()->getNodeByName("R");
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(xmltree::maxAttributes, r->getAttrCount());
    EXPECT_EQ("4095", str(r->getAttrValue("a4095")));
    EXPECT_EQ("", str(r->getAttrValue("a4096")));
    EXPECT_EQ("v", str(r->getValue()));
    EXPECT_EQ("w", str(past.getRoot()->getNodeValue("T", "")));
    EXPECT_EQ(1, past.faults().count);

    // Distinct names up to the cap are all kept, the first of a name wins.
    std::string text = "<R";
    // 4095 different names and a second a7 make exactly 4096 attributes, so there is no fault. The
    // repeated name is not stored, which leaves 4095 with the first a7.
    for (int i = 0; i < xmltree::maxAttributes - 1; ++i)
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    text += " a7=\"again\"/>";
    xmltree doc;
    doc.loadFromBuffer(text.c_str());
    ASSERT_NE(nullptr, doc.getRoot());
    EXPECT_EQ(xmltree::maxAttributes - 1, doc.getRoot()->getAttrCount());
    EXPECT_EQ("7", str(doc.getRoot()->getAttrValue("a7")));
}

TEST(XmlText, IndentationIsCapped)
{
    xmltree doc("Top");
    xmlnode* parent = doc.getRoot();
    // Each new element becomes the parent of the next, so the last one stands on level maxDepth,
    // the deepest the reader would build.
    for (int i = 0; i < xmltree::maxDepth; ++i)
        parent = doc.addNode("d", "", parent);
    std::string text = str(doc.saveToString());
    std::size_t widest = 0, at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        // Every line starts with its blanks and then a tag, so the first other character is on the
        // same line and the distance to it is the indentation.
        std::size_t blanks = text.find_first_not_of(' ', at) - at;
        widest = std::max(widest, blanks);
        at = end == std::string::npos ? text.size() : end + 2;
    }
    EXPECT_EQ(static_cast<std::size_t>(xmlnode::maxIndentDepth) * 3, widest);
    // Depths below the cap keep three blanks a level.
    EXPECT_NE(std::string::npos, text.find("\r\n" + std::string(6, ' ') + "<d>"));
    xmltree again;
    again.loadFromBuffer(text.c_str());
    EXPECT_EQ(doc.countall() - 1, again.countall());  // no declaration element
}

namespace {

// The bytes of a literal, its NULs included.
template <std::size_t n>
std::string bytesOf(char const (&s)[n])
{
    // n counts the NUL that ends the literal, so one is taken off. A "\0" written at the end
    // stays, which UTF-16 text needs: its last character would otherwise be cut in half. A plain
    // std::string(s) would stop at the first NUL.
    return std::string(s, n - 1);
}

}  // namespace

// A file saved as UTF-16 with its mark reads as the same text in the code
// page; a character outside it, a broken one and a NUL are left out and
// told with their line, and the rest reads.
TEST(XmlText, UnicodeFilesReadInTheCodePage)
{
    std::string const lacks = ", which the code page (windows-1250) lacks, was left out";
    std::string const broken = "a broken character was left out";
    // The bytes can be worked out by hand. In the little-endian rows the low byte comes first, so
    // 2D 4E is U+4E2D. The pair 3D D8 00 DE is D83D and DE00: 0x10000 + 0x3D * 0x400 + 0x200 =
    // 0x1F600. In UTF-8, C0 AF is '/' in more bytes than it needs and counts as broken, and after
    // a C3 with no second byte the '(' is still read. C2 B0 stays two characters when the code
    // page is declared.
    struct {
        char const* what;
        std::string bytes;
        char const* value;  // of the root; null when there is none
        std::string fault;  // the first one, with its line; empty: none
        int count;
    } const rows[] = {
        {"little-endian", bytesOf("\xFF\xFE<\0R\0>\0x\0\260\0C\0<\0/\0R\0>\0"), "x\260C", "", 0},
        {"big-endian", bytesOf("\xFE\xFF\0<\0R\0>\x01\x61\0<\0/\0R\0>"), "\x9A", "", 0},
        {"euro sign", bytesOf("\xFF\xFE<\0R\0>\0\xAC\x20<\0/\0R\0>\0"), "\x80", "", 0},
        {"no mark", bytesOf("<R>\xB0</R>"), "\xB0", "", 0},
        {"outside", bytesOf("\xFF\xFE<\0R\0>\0\n\0\x2D\x4E<\0/\0R\0>\0"), "", "line 2: the character U+4E2D" + lacks, 1},
        {"pair", bytesOf("\xFF\xFE<\0R\0>\0\x3D\xD8\x00\xDE<\0/\0R\0>\0"), "", "line 1: the character U+1F600" + lacks, 1},
        {"lone half", bytesOf("\xFF\xFE<\0R\0>\0\x00\xDC<\0/\0R\0>\0"), "", "line 1: " + broken, 1},
        {"odd byte", bytesOf("\xFF\xFE<\0R\0/\0>"), nullptr, "line 1: file cut short", 2},
        // Without its mark: a text that starts with '<' in two bytes.
        {"little-endian, no mark", bytesOf("<\0R\0>\0x\0\260\0<\0/\0R\0>\0"), "x\260", "", 0},
        {"big-endian, no mark", bytesOf("\0<\0R\0>\x01\x61\0<\0/\0R\0>"), "\x9A", "", 0},
        {"no mark, outside", bytesOf("<\0R\0>\0a\0\x2D\x4E\x11\x22<\0/\0R\0>\0"), "a", "line 1: the character U+4E2D" + lacks, 2},
        // UTF-8 with its mark or declared.
        {"UTF-8 mark", bytesOf("\xEF\xBB\xBF<R>\xC2\xB0" "C\xC5\xA1</R>"), "\260" "C\x9A", "", 0},
        {"UTF-8 declared", bytesOf("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R>\xE2\x82\xAC</R>"), "\x80", "", 0},
        {"UTF-8 declared in quotes", bytesOf("<?xml encoding = 'utf8' ?><R>\xC2\xB0</R>"), "\260", "", 0},
        {"UTF-8 outside", bytesOf("\xEF\xBB\xBF<R>\n\n1\xE2\x88\x91" "2</R>"), "12", "line 3: the character U+2211" + lacks, 1},
        {"UTF-8 broken", bytesOf("\xEF\xBB\xBF<R>\xC3(</R>"), "(", "line 1: " + broken, 1},
        {"UTF-8 overlong", bytesOf("\xEF\xBB\xBF<R>\xC0\xAF" "5</R>"), "5", "line 1: " + broken, 1},
        {"UTF-8 cut", bytesOf("\xEF\xBB\xBF<R>7</R>\n\xE2\x82"), "7", "line 2: " + broken, 1},
        {"code page declared", bytesOf("<?xml encoding=\"windows-1250\"?><R>\xC2\xB0</R>"), "\xC2\xB0", "", 0},
        {"NULs", bytesOf("<R>\n6\0\0</R>"), "6", "line 2: a NUL byte was left out", 2},
    };
    char const* path = "kqxml_unicode.xml";
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(testfiles::write(path, r.bytes));
        xmltree doc;
        doc.loadFromFile(path);
        EXPECT_EQ(0, doc.lastError());
        // A null value marks the row whose last character is cut in half: the '>' is lost, the tag
        // never ends, and there is no root. The load itself still counts as a success.
        if (r.value) {
            ASSERT_NE(nullptr, doc.getRoot());
            EXPECT_EQ(r.value, std::string(doc.getRoot()->getValue().chars()));
        } else {
            EXPECT_EQ(nullptr, doc.getRoot());
        }
        EXPECT_EQ(r.fault, std::string(doc.faults().firstText().chars()));
        EXPECT_EQ(r.count, doc.faults().count);
    }
    std::remove(path);
}

// No character is written longer than xmlMaxEscapeLength bytes, in a text or
// in an attribute value: the bound of the files the program writes follows.
TEST(XmlWriter, NoCharacterIsWrittenPastTheLongestEscape)
{
    // The count starts at 1 because a NUL would end the text handed to XString.
    for (int c = 1; c < 256; ++c) {
        SCOPED_TRACE(c);
        std::string const one(1, static_cast<char>(c));
        std::string const many(100, static_cast<char>(c));
        xmltree doc("r");
        xmlnode* e = doc.addNode("e", XString(one.c_str()), nullptr);
        // The base already holds the character once in the value. The value then grows by 99 and
        // the new attribute brings 100, which makes the 199. The check is an upper bound since a
        // plain letter takes one byte and an escaped character several.
        std::string const base = doc.saveToBytes();
        e->setValue(XString(many.c_str()));
        e->setAttrValue("a", XString(many.c_str()), true);
        std::string const grown = doc.saveToBytes();
        // ' a=""' and 199 more characters, each written e bytes long: 5 + 199 e more.
        EXPECT_LE(grown.size(), base.size() + 5 + 199u * xmlMaxEscapeLength);
    }
}
