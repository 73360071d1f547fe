// Covers: core/kqxml.cpp core/kqxml_read.cpp core/kqxml_write.cpp
// XML text reader: any text gives a document, and a document read as from
// a file, saved and read back the same way is the same document (where its
// names can be written at all). The file reader keeps the bytes fileText
// keeps; saveToFile writes the text of saveToString.
#include <cmath>
#include <string>

#include "core/kqxml.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string str(XString const& s) { return s.c_str() ? s.c_str() : ""; }

// Names the text form can carry: the reader takes a '"' as a quote, a blank
// as the end of the name, and "<!", "<?", "</" as other kinds of tags.
bool writableName(std::string const& n, bool element)
{
    if (n.find_first_of(element ? "\" /<>" : "\" =/<>") != std::string::npos) return false;
    return !element || n.empty() || (n[0] != '!' && n[0] != '?');
}

bool writable(xmlnode* e)
{
    for (; e; e = e->getNext()) {
        if (!writableName(str(e->getName()), true)) return false;
        if (e->getName().Length() == 0 && e->getAttrCount() == 0) return false;  // "</>"
        for (int i = 0; i < e->getAttrCount(); ++i)
            if (!writableName(str(e->getAttr(i)->getName()), false)) return false;
        if (!writable(e->getFirstCh())) return false;
    }
    return true;
}

bool same(xmlnode* a, xmlnode* b)
{
    for (; a && b; a = a->getNext(), b = b->getNext()) {
        if (a->getName() != b->getName() || a->getValue() != b->getValue()) return false;
        if (a->getlevel() != b->getlevel() || a->getAttrCount() != b->getAttrCount()) return false;
        for (int i = 0; i < a->getAttrCount(); ++i) {
            xmlattr* x = a->getAttr(i);
            xmlattr* y = b->getAttr(i);
            if (x->getName() != y->getName() || x->getValue() != y->getValue()) return false;
        }
        if (!same(a->getFirstCh(), b->getFirstCh())) return false;
    }
    return !a && !b;
}

// What the file reader keeps of a file's bytes.
std::string fileText(char const* p, size_t n)
{
    std::string t;
    for (size_t i = 0; i < n; ++i)
        if (p[i] != '\n' && p[i] != '\r' && p[i] != '\t' && p[i] != 0) t += p[i];
    return t;
}

// The readings the state file uses, on whatever was read.
void readAround(xmltree& doc)
{
    xmlnode* root = doc.getRoot();
    (void)doc.getRootName();
    if (!root) return;
    int n = 0;  // each lookup walks the children: a few are enough
    for (xmlnode* c = root->getFirstCh(); c && n < 32; c = c->getNext(), ++n) {
        XString name = c->getName();
        (void)root->readInteger(name, 7);
        if (std::isnan(root->readDouble(name, 0.5))) fuzz::fail("readDouble gave NaN");
        (void)root->readBoolean(name, true);
        (void)root->getNodeValue(name, "?");
        for (int i = 0; i < c->getAttrCount() && i < 32; ++i) {
            xmlattr const* a = c->getAttrByName(c->getAttr(i)->getName());
            (void)a->getAsInteger();
            if (std::isnan(a->getAsDouble())) fuzz::fail("getAsDouble gave NaN");
            (void)a->getAsBoolean();
            (void)a->getTypeStr();
        }
    }
    for (xmlnode* e = doc.findFirst(root->getName(), "", "", ""); e; e = doc.findNext()) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    char const* bytes = reinterpret_cast<char const*>(data);
    std::string kept = fileText(bytes, size);
    std::string t = fuzz::text(data, size);
    if (t != kept) {
        // The text as it is, up to its first NUL, line ends and tabs kept.
        xmltree doc;
        doc.loadFromBuffer(t.c_str());
        readAround(doc);
    }

    // The state file's route: read as from a file, saved, read back as from a file.
    xmltree first;
    first.loadFromBuffer(kept.c_str());
    readAround(first);
    std::string saved = str(first.saveToString());
    // Deep documents write long texts (three blanks a level on every line):
    // reading those back is no 64 KB input any more.
    if (saved.size() > (1u << 20)) return 0;
    xmltree again;
    again.loadFromBuffer(fileText(saved.data(), saved.size()).c_str());
    if (writable(first.getFirst())) {
        if (!same(first.getFirst(), again.getFirst())) fuzz::fail("document changed on save and load");
        if (first.getRootName() != again.getRootName()) fuzz::fail("root changed on save and load");
    }
    return 0;
}
