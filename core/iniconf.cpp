// Reading an INI file into its tree, the typed look-ups, writing it back.
#include "core/iniconf.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/filesave.h"
#include "core/platform.h"
#include "core/ptree.h"

namespace {

// Lets a null text be printed or used as a map key as an empty one; fprintf with %s and
// std::string both need a non-null pointer.
char const* chars(char const* s)
{
    return s ? s : "";
}

// The characters of [b, e) without leading and trailing blanks (tabs stay).
std::string trimmed(std::string const& s, std::size_t b, std::size_t e)
{
    // Both loops stop where b meets e, so a text of blanks only gives an empty string.
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return s.substr(b, e - b);
}

// Value blocks belong to the configuration: free them all, children first.
void freeValues(pnode* n)
{
    // The loop takes the siblings and the recursion their children, so the depth of the calls is
    // that of the tree, not the number of keys. Clearing the data pointer leaves no node pointing
    // at a freed block.
    for (; n; n = n->getnext()) {
        freeValues(n->getfirstch());
        delete[] static_cast<char*>(n->getdata());
        n->cleardata();
    }
}

// The characters of a stream one by one, read in blocks (a call per
// character is slow on some systems).
class ChunkReader {
public:
    explicit ChunkReader(std::FILE* f) : f_(f) {}
    int next()
    {
        // Both start at 0, so the first call already fills the block.
        if (at_ == size_) {
            size_ = std::fread(block_, 1, sizeof block_, f_);
            at_ = 0;
            if (size_ == 0)
                return EOF;
        }
        // Through unsigned char a byte 0xFF comes back as 255 and cannot be taken for EOF, which
        // is negative.
        return static_cast<unsigned char>(block_[at_++]);
    }

private:
    std::FILE* f_;
    char block_[4096];
    std::size_t size_ = 0;
    std::size_t at_ = 0;
};

// The characters of a text one by one, as ChunkReader gives a stream's.
class TextReader {
public:
    explicit TextReader(std::string const& text) : text_(text) {}
    int next() { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : EOF; }

private:
    // A reference, not a copy: the text must outlive the reader.
    std::string const& text_;
    std::size_t at_ = 0;
};

}  // namespace

TIniConfig::TIniConfig(XString fileName, bool readOnly)
    : modified_(false), readOnly_(readOnly), fileName_(fileName), tree_(new ptree), indexed_(false)
{
    // The result is not needed: when the file does not open, the tree stays empty, look-ups give
    // their defaults, and the first written value makes the destructor create the file.
    read();
}

TIniConfig::~TIniConfig()
{
    // Saving comes first because it prints the values; they are freed next, while the tree still
    // links the nodes that hold them.
    if (modified_ && !readOnly_)
        write();
    freeValues(tree_->getfirst());
    delete tree_;
}

bool TIniConfig::valid() const
{
    // The constructors set the tree before they read, so this does not tell whether the file could
    // be read.
    return tree_ != nullptr;
}

void TIniConfig::setValue(pnode* key, char const* value)
{
    // The old block goes before the new text is copied, so value must not point into it. The
    // stored size counts the closing NUL: "abc" takes 4 bytes.
    delete[] static_cast<char*>(key->getdata());
    std::size_t n = std::strlen(value);
    char* block = new char[n + 1];
    std::memcpy(block, value, n + 1);
    key->setdata(static_cast<int>(n + 1), block);
}

// Appends a node after the last one of its level (or as the first one there).
void TIniConfig::append(pnode* node, pnode* last, pnode* parent)
{
    if (!last) {
        tree_->addnode(node, parent);
        return;
    }
    tree_->insert_node_after(node, last);
    // The new node is a sibling of last, so it takes over its level.
    node->setlevel(last->getlevel());
}

TIniConfig::TIniConfig(std::string const& text)
    : modified_(false), readOnly_(true), tree_(new ptree), indexed_(false)
{
    // Returning here leaves the empty tree made above, a configuration without sections.
    if (static_cast<long long>(text.size()) > maxFileSize)
        return;
    TextReader in(text);
    parse(in);
}

bool TIniConfig::read()
{
    indexed_ = false;
    if (!fileName_.c_str())
        return false;
    // Turns a file that is too large away before opening it; parse counts again for those whose
    // size is not known beforehand.
    if (platform::fileSize(fileName_.c_str()) > maxFileSize)
        return false;
    std::FILE* f = std::fopen(fileName_.c_str(), "rt");
    if (!f)
        return false;
    ChunkReader in(f);
    bool const whole = parse(in);
    std::fclose(f);
    return whole;
}

template <class Reader>
bool TIniConfig::parse(Reader& in)
{
    indexed_ = false;
    pnode* section = nullptr;
    // The last section and the last key of the current section: appending after
    // them keeps the reading linear (the tree would walk every sibling).
    pnode* const before = tree_->getlast();
    // Remembers where the tree ended before this read, so that a read given up halfway removes its
    // own sections and keeps the earlier ones.
    pnode* lastSection = before;
    pnode* lastKey = nullptr;
    std::string line;
    long long total = 0;
    bool more = true;
    while (more) {
        int c = in.next();
        // A device or a growing file tells no size: count what comes, and
        // take back what this read added.
        if (c != EOF && ++total > maxFileSize) {
            // The node after before is fetched anew each round, since delnode has just removed the
            // previous one. Values go first, while their keys can still be reached.
            while (pnode* n = before ? before->getnext() : tree_->getfirst()) {
                freeValues(n->getfirstch());
                tree_->delnode(n);
            }
            return false;
        }
        // Either character ends a line, so "\r\n" gives one extra empty line, which is skipped
        // below. EOF ends a line too, so a last line without a line break still counts.
        if (c != EOF && c != '\n' && c != '\r') {
            line += static_cast<char>(c);
            continue;
        }
        more = c != EOF;
        // A NUL ends the line's text, as it ends a C string.
        std::string t = trimmed(line, 0, std::min(line.size(), std::strlen(line.c_str())));
        line.clear();
        if (t.empty())
            continue;
        if (t[0] == '[') {
            section = new pnode(t.c_str());
            append(section, lastSection, nullptr);
            lastSection = section;
            // Without this the next key would be put after the last key of the previous section.
            lastKey = nullptr;
            continue;
        }
        // The first '=' divides the line: "a = b=c" gives key "a" and value "b=c". A line without
        // one, or before the first section, is dropped and so is absent when the file is written
        // back.
        std::size_t eq = t.find('=');
        if (eq == std::string::npos || !section)
            continue;
        pnode* key = new pnode(trimmed(t, 0, eq).c_str());
        setValue(key, trimmed(t, eq + 1, t.size()).c_str());
        append(key, lastKey, section);
        lastKey = key;
    }
    modified_ = false;
    return true;
}

bool TIniConfig::write()
{
    if (readOnly_ || !fileName_.c_str())
        return false;
    // Beside the old file first: a failed write leaves it whole.
    return filesave::save(fileName_.c_str(), "wt", [this](std::FILE* f) {
        bool ok = true;
        for (pnode* s = tree_->getfirst(); s; s = s->getnext()) {
            // The call stands before "&& ok", so a failed line does not stop the later ones but
            // the failure is kept.
            ok = std::fprintf(f, "%s\n", chars(s->getText())) >= 0 && ok;
            if (!s->haschildren())
                continue;
            for (pnode* k = s->getfirstch(); k; k = k->getnext())
                ok = std::fprintf(f, "%s=%s\n", chars(k->getText()),
                                  chars(static_cast<char const*>(k->getdata()))) >= 0 && ok;
            ok = std::fputs("\n", f) >= 0 && ok;
        }
        return ok;
    });
}

void TIniConfig::buildIndex()
{
    sections_.clear();
    for (pnode* s = tree_->getfirst(); s; s = s->getnext()) {
        // For two sections "[a]", the first with x and the second with y, only x can be looked up;
        // the second stays in the tree and is still written back.
        auto entry = sections_.try_emplace(chars(s->getText()));
        if (!entry.second)
            continue;
        Section& section = entry.first->second;
        section.node = s;
        for (pnode* k = s->getfirstch(); k; k = k->getnext())
            section.keys.try_emplace(chars(k->getText()), k);
    }
    indexed_ = true;
}

TIniConfig::Section* TIniConfig::findSection(XString section)
{
    if (!indexed_)
        buildIndex();
    // Section texts are stored with their brackets, so the name gets them here. Blanks inside the
    // brackets of the file are kept: "[ a ]" is not found as "a".
    XString text = "[" + section.Trim() + "]";
    auto found = sections_.find(text.chars());
    return found == sections_.end() ? nullptr : &found->second;
}

pnode* TIniConfig::findKey(Section* section, XString key)
{
    if (!section)
        return nullptr;
    // Keys were trimmed when read but the one asked for is not, so a blank around it makes the
    // look-up fail.
    auto found = section->keys.find(key.chars());
    return found == section->keys.end() ? nullptr : found->second;
}

bool TIniConfig::sectionExists(XString section)
{
    return findSection(section) != nullptr;
}

std::vector<std::string> TIniConfig::sectionNames() const
{
    std::vector<std::string> names;
    // Walks the tree rather than the index, which has no order and holds equal names once; here a
    // repeated section is listed each time.
    for (pnode* s = tree_ ? tree_->getfirst() : nullptr; s; s = s->getnext()) {
        std::string t = chars(s->getText());
        // "[main]" loses its last character, then its first. A line without the closing bracket,
        // "[main", gives "main" as well.
        if (!t.empty() && t.back() == ']')
            t.pop_back();
        names.push_back(t.substr(t.empty() ? 0 : 1));
    }
    return names;
}

bool TIniConfig::valueExists(XString section, XString key)
{
    return findKey(findSection(section), key) != nullptr;
}

XString TIniConfig::readString(XString section, XString key, XString def)
{
    pnode* k = findKey(findSection(section), key);
    if (!k)
        return def;
    return XString(chars(static_cast<char const*>(k->getdata())));
}

int TIniConfig::readInteger(XString section, XString key, int def)
{
    // "?" stands for a missing key; a stored "?" therefore gives the default too, as does any text
    // that is not an integer.
    XString v = readString(section, key, "?");
    if (v != "?" && v.IsInteger())
        return v.ToInt();
    return def;
}

bool TIniConfig::readBool(XString section, XString key, bool def)
{
    XString v = readString(section, key, "?");
    if (v == "?")
        return def;
    // Numbers are tested first, so "2" is true and "0" false; other texts are left to isTrueText,
    // and the default serves only a missing key.
    if (v.IsInteger())
        return v.ToInt() != 0;
    return isTrueText(v);
}

void TIniConfig::writeString(XString section, XString key, XString value)
{
    if (readOnly_)
        return;
    // This look-up builds the index if needed, so the nodes added below must be entered in it by
    // hand; otherwise later look-ups would miss them.
    Section* s = findSection(section);
    if (!s) {
        XString text = "[" + section.Trim() + "]";
        pnode* node = new pnode(text.c_str());
        tree_->addnode(node, nullptr);
        // The pointer stays good while keys are added, as an unordered_map does not move its
        // elements.
        s = &sections_[text.chars()];
        s->node = node;
    }
    pnode* k = findKey(s, key);
    if (!k) {
        k = new pnode(key.c_str());
        tree_->addnode(k, s->node);
        s->keys.emplace(key.chars(), k);
    }
    // An existing key keeps its node and so its place in the file; only its value block changes.
    setValue(k, chars(value.c_str()));
    modified_ = true;
}

void TIniConfig::writeInteger(XString section, XString key, int v)
{
    writeString(section, key, IntToStr(v));
}

void TIniConfig::writeBool(XString section, XString key, bool v)
{
    // Stored as digits, which readBool takes through its integer branch.
    writeString(section, key, v ? "1" : "0");
}
