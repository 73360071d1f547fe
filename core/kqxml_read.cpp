// The XML text reader: a file or a buffer into the document in one pass, the
// tags' attributes split off their names, references and CDATA sections read.
#include "core/kqxml.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/fileload.h"
#include "core/kqxml_impl.h"
#include "core/utf16.h"

using kqxml::asElement;

namespace {

struct entity {
    char const* name;
    std::size_t size;
    char ch;
};

entity const entities[] = {
    {"&amp;", 5, '&'},
    {"&lt;", 4, '<'},
    {"&gt;", 4, '>'},
    {"&quot;", 6, '"'},
    {"&apos;", 6, '\''},
};

// Longest name or number of a reference between its '&' and its ';'.
constexpr std::size_t maxReferenceName = 32;

bool isReferenceChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '#' || c == '_' || c == ':' || c == '.' || c == '-';
}

// The length of the reference at the '&' at p, up to its ';'; 0 when what
// follows the '&' makes none (it then stands for itself).
std::size_t referenceLength(char const* p, char const* e)
{
    char const* q = p + 1;
    char const* const most = static_cast<std::size_t>(e - q) > maxReferenceName ? q + maxReferenceName : e;
    while (q < most && isReferenceChar(*q))
        ++q;
    return q < e && *q == ';' && q > p + 1 ? static_cast<std::size_t>(q + 1 - p) : 0;
}

// The character a numeric reference [b, e) ("&#...;" or "&#x...;") names;
// false when it names none (no digits, another character, a code that is no
// character of a text).
bool referencedCode(char const* b, char const* e, unsigned& code)
{
    char const* p = b + 2;
    unsigned const base = p < e && *p == 'x' ? 16 : 10;
    if (base == 16)
        ++p;
    char const* const digits = p;
    unsigned long v = 0;
    for (; p < e - 1; ++p) {
        int const c = std::tolower(static_cast<unsigned char>(*p));
        unsigned const d = c >= '0' && c <= '9' ? unsigned(c - '0') : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10) : 99;
        if (d >= base)
            return false;
        v = v * base + d;
        if (v > 0x10FFFF)
            return false;
    }
    code = static_cast<unsigned>(v);
    bool const text = v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) ||
                      (v >= 0xE000 && v <= 0xFFFD) || v >= 0x10000;
    return p > digits && text;
}

// What a reader notes of a character the code page lacks, or (code 0) of a
// broken one, that it left out.
XString leftOutText(unsigned code)
{
    if (code == 0)
        return "a broken character was left out";
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", code);
    return XString("the character ") + name + ", which the code page (windows-1250) lacks, was left out";
}

// The reference [p, p + n) read onto out: a predefined entity or a character
// reference as its character; one the code page lacks is left out, one that
// names no character and an unknown entity stay as written: each told.
template <class Fault>
void takeReference(char const* p, std::size_t n, std::string& out, Fault fault)
{
    for (entity const& en : entities) {
        if (n == en.size && std::memcmp(p, en.name, n) == 0) {
            out += en.ch;
            return;
        }
    }
    std::string const written(p, n);
    unsigned code = 0;
    char byte = 0;
    if (p[1] != '#') {
        fault("the entity " + XString(written.c_str()) + " is none of XML's five");
    } else if (!referencedCode(p, p + n, code)) {
        fault("the reference " + XString(written.c_str()) + " names no character");
    } else if (utf16::codePageByte(code, byte)) {
        out += byte;
        return;
    } else {
        return fault(leftOutText(code));
    }
    out += written;
}

// The text [b, e) with its references read in one pass (takeReference); an
// '&' that starts none stays as written. scratch is the reused work space;
// fault(what) is told each reference that did not read.
template <class Fault>
XString decoded(char const* b, char const* e, std::string& scratch, Fault fault)
{
    char const* amp = static_cast<char const*>(std::memchr(b, '&', static_cast<std::size_t>(e - b)));
    if (!amp)
        return XString(b, static_cast<unsigned>(e - b));
    scratch.assign(b, amp);
    for (char const* p = amp; p < e;) {
        if (*p != '&') {
            char const* next = static_cast<char const*>(std::memchr(p, '&', static_cast<std::size_t>(e - p)));
            next = next ? next : e;
            scratch.append(p, next);
            p = next;
            continue;
        }
        std::size_t const n = referenceLength(p, e);
        if (n == 0)
            scratch += '&';
        else
            takeReference(p, n, scratch, fault);
        p += n == 0 ? 1 : n;
    }
    return XString(scratch.data(), static_cast<unsigned>(scratch.size()));
}

// The next c of the text at p; none: null, and p moved to the text's end.
char const* seek(char const*& p, char c)
{
    char const* hit = std::strchr(p, c);
    if (!hit)
        p += std::strlen(p);
    return hit;
}

// [b, e) without the blanks at its start, its end, both ends (as Trim takes them off).
void trimStart(char const*& b, char const* e)
{
    while (b < e && *b == ' ')
        ++b;
}

void trimEnd(char const* b, char const*& e)
{
    while (e > b && e[-1] == ' ')
        --e;
}

void trimBlanks(char const*& b, char const*& e)
{
    trimStart(b, e);
    trimEnd(b, e);
}

// Calls take(b, e) for each attribute token of a tag's text [p, end) after its
// name, until it gives false: tokens are split at blanks (and '>') outside
// double quotes, and a token still in quotes at the end is dropped.
template <class Take>
void forEachToken(char const* p, char const* end, Take take)
{
    char const* token = nullptr;
    bool quoted = false;
    for (;; ++p) {
        bool const more = p < end;
        if (more && *p == '"')
            quoted = !quoted;
        if (more && (quoted || (*p != ' ' && *p != '>'))) {
            if (!token)
                token = p;
            continue;
        }
        if (token && (more || !quoted) && !take(token, p))
            return;
        token = nullptr;
        if (!more)
            break;
    }
}

bool isBreak(char c)
{
    return c == '\n' || c == '\r' || c == '\t';
}

// Whether [b, e) holds nothing but blanks, line ends and tabs.
bool blank(char const* b, char const* e)
{
    return std::all_of(b, e, [](char c) { return c == ' ' || isBreak(c); });
}

// [b, e) as the file reader reads it: without line ends and tabs (in scratch
// when it had any).
void withoutBreaks(char const*& b, char const*& e, std::string& scratch)
{
    char const* hit = std::find_if(b, e, isBreak);
    if (hit == e)
        return;
    scratch.assign(b, hit);
    std::copy_if(hit, e, std::back_inserter(scratch), [](char c) { return !isBreak(c); });
    b = scratch.data();
    e = b + scratch.size();
}

void appendText(std::string& out, char const* b, char const* e, bool file)
{
    if (file)
        std::copy_if(b, e, std::back_inserter(out), [](char c) { return !isBreak(c); });
    else
        out.append(b, e);
}

// Past the characters of what at p (in a file, line ends and tabs between
// them passed over); null when they are not there.
char const* pastText(char const* p, char const* what, bool file)
{
    for (; *what; ++what, ++p) {
        if (file)
            while (isBreak(*p))
                ++p;
        if (*p != *what)
            return nullptr;
    }
    return p;
}

// The text of a CDATA section whose "<" is just before p; null when p starts none.
char const* cdataBody(char const* p, bool file)
{
    return *p == '!' || (file && isBreak(*p)) ? pastText(p, "![CDATA[", file) : nullptr;
}

// Past the "]]>" that ends the CDATA section from body, its text ending at
// end; without one both are the end of the text.
char const* cdataEnd(char const* body, bool file, char const*& end)
{
    for (char const* p = body;; ++p) {
        char const* q = std::strchr(p, ']');
        if (!q)
            break;
        if (char const* after = pastText(q, "]]>", file)) {
            end = q;
            return after;
        }
        p = q;
    }
    end = body + std::strlen(body);
    return end;
}

// The line of each place of a text, the places asked for in increasing order.
class LineCounter {
public:
    explicit LineCounter(char const* text) : at_(text) {}
    int lineOf(char const* place)
    {
        while (at_ < place) {
            void const* nl = std::memchr(at_, '\n', static_cast<std::size_t>(place - at_));
            if (!nl) {
                at_ = place;
                break;
            }
            ++line_;
            at_ = static_cast<char const*>(nl) + 1;
        }
        return line_;
    }

private:
    char const* at_;
    int line_ = 1;
};

xmlnode* parentOf(xmlnode* node)
{
    return static_cast<xmlnode*>(node->getparent());
}

// A name as a fault shows it: a long one cut.
XString shownName(std::string_view name)
{
    constexpr std::size_t most = 40;
    std::string const shown = name.size() > most ? std::string(name.substr(0, most)) + "..." : std::string(name);
    return XString(shown.c_str());
}

// The attribute tokens of [p, end), counted up to one more than maxAttributes.
int tokenCount(char const* p, char const* end)
{
    int count = 0;
    forEachToken(p, end, [&count](char const*, char const*) { return ++count <= xmltree::maxAttributes; });
    return count;
}

}  // namespace

void xmltree::loadFromFile(XString path)
{
    std::string text;
    switch (fileload::load(path.c_str(), maxFileSize, text)) {
    case fileload::flMissing:
        lastError_ = 3;
        return;
    case fileload::flUnreadable:
        lastError_ = 2;
        return;
    case fileload::flTooLarge:
        clear();
        lastError_ = 4;
        return;
    case fileload::flRead:
        break;
    }
    loadFromBytes(std::move(text));
}

namespace {

// Takes the NULs out of a file's text: the count, and the line of the first.
int dropNuls(std::string& text, int& line)
{
    std::size_t const first = text.find('\0');
    if (first == std::string::npos)
        return 0;
    line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(first), '\n'));
    std::size_t const had = text.size();
    text.erase(std::remove(text.begin() + static_cast<long>(first), text.end(), '\0'), text.end());
    return static_cast<int>(had - text.size());
}

// Notes count places left out, the first one at line.
void noteLeftOut(TReadFaults& faults, XString const& what, int line, int count)
{
    if (count == 0)
        return;
    faults.note(what, line);
    for (int i = 1; i < count; ++i)
        faults.note(what, 0);
}

}  // namespace

void xmltree::loadFromBytes(std::string text)
{
    // A file saved as Unicode reads as the same text in the code page.
    utf16::TLeftOut left;
    utf16::toCodePage(text, left);
    // Line ends and tabs the reader passes over; NULs go here.
    int nulLine = 0;
    int const nuls = dropNuls(text, nulLine);
    lastError_ = 0;
    read(text.c_str(), true, true);
    noteLeftOut(faults_, leftOutText(left.code), left.line, left.count);
    noteLeftOut(faults_, "a NUL byte was left out", nulLine, nuls);
}

void xmltree::loadFromBuffer(char const* text)
{
    read(text, true, false);
}

void xmltree::translateBuffer(char const* text)
{
    read(text, false, false);
}

void xmltree::limitChildren(XString name, int keep)
{
    limitName_ = name;
    limitKeep_ = keep < 1 ? 1 : keep;
}

// One reading of a text into the document: where the reader stands, the open
// elements, and a step for each kind of run the text holds.
class xmltree::reader {
public:
    reader(xmltree& doc, char const* text, bool split, bool file)
        : doc_(doc), lines_(text), split_(split), file_(file)
    {
    }
    // Reads the text from p to its end; returns the end.
    char const* readAll(char const* p);
    // What a text that ends at end inside an element or a tag leaves.
    void finish(char const* end);

private:
    enum runKind { outside, startTag, endTag, inText, markup, instruction };

    char const* readBetweenTags(char const* p);
    void takeText(char const* b, char const* e, bool ended);
    char const* readCData(char const* from, char const* lt, char const* body);
    XString decodedText(char const* b, char const* e, char const* from);
    char const* beginTag(char const* lt);
    char const* readStartTag(char const* p);
    bool takeTagChar(char c);
    void addElement();
    xmlnode* newElement();
    void placeElement(xmlnode* node);
    void openElement(xmlnode* node);
    char const* readToTagEnd(char const* p);
    std::string_view endTagName(char const* b, char const* e);
    void endElement(std::string_view name);
    void endOuterElement(std::string_view name);
    void close();
    // An element's name: of an unsplit tag, up to the first blank.
    static std::string_view nameOf(xmlnode const* node);

    xmltree& doc_;
    LineCounter lines_;
    bool const split_;
    bool const file_;
    runKind state_ = outside;
    std::string tag_, scratch_, plain_;
    std::string pieces_;   // the newest element's value so far, when a CDATA section is in it
    bool inPieces_ = false;
    bool quoted_ = false;  // a quote left open runs on into the next tag
    bool selfClosing_ = false;
    xmlnode* last_ = nullptr;
    xmlnode* parent_ = nullptr;
    int depth_ = 0;    // open elements, at most maxDepth
    int surplus_ = 0;  // open elements beyond maxDepth, kept as children of the deepest
    // The children so far of the top level and of each open element within maxDepth.
    std::vector<int> children_ = std::vector<int>(1, 0);
    int tagLine_ = 1;  // of the newest tag's '<'
};

inline std::string_view xmltree::reader::nameOf(xmlnode const* node)
{
    std::string_view const name = node->name_.chars();
    return name.substr(0, name.find(' '));
}

inline char const* xmltree::reader::readAll(char const* p)
{
    while (*p) {
        switch (state_) {
        case outside:
        case inText: p = readBetweenTags(p); break;
        case startTag: p = readStartTag(p); break;
        case endTag:
        case markup:
        case instruction: p = readToTagEnd(p); break;
        }
    }
    return p;
}

// The text up to the next '<' and the start of that tag (or the CDATA
// section it starts).
inline char const* xmltree::reader::readBetweenTags(char const* p)
{
    char const* from = p;
    char const* lt = seek(p, '<');
    if (char const* body = lt ? cdataBody(lt + 1, file_) : nullptr)
        return readCData(from, lt, body);
    takeText(from, lt ? lt : p, lt != nullptr);
    return lt ? beginTag(lt) : p;
}

// The text [b, e) of the file at from with its references read.
inline XString xmltree::reader::decodedText(char const* b, char const* e, char const* from)
{
    return decoded(b, e, scratch_, [this, from](XString const& what) { doc_.faults_.note(what, lines_.lineOf(from)); });
}

// The text [b, e) before a tag (ended) or the end: after a start tag the
// newest element's value, trimmed; elsewhere, and at the top level, only
// blanks belong.
inline void xmltree::reader::takeText(char const* b, char const* e, bool ended)
{
    char const* const from = b;
    if (file_)
        withoutBreaks(b, e, plain_);
    if (state_ == inText && ended && inPieces_) {
        // The last piece after a CDATA section: the value's blanks at its end go.
        trimEnd(b, e);
        pieces_ += decodedText(b, e, from).chars();
        last_->value_ = XString(pieces_.data(), static_cast<unsigned>(pieces_.size()));
        inPieces_ = false;
        return;
    }
    trimBlanks(b, e);
    if (state_ == inText && ended)
        last_->value_ = b < e ? decodedText(b, e, from) : XString("");
    else if ((state_ == outside || depth_ == 0) && !blank(b, e))
        doc_.faults_.note("text between the tags", lines_.lineOf(from));
}

// A CDATA section after the text [from, lt), its text from body: in an
// element's value it joins the value as it is written (the blanks at the
// value's start go); elsewhere only blanks belong. Returns where the text
// goes on.
char const* xmltree::reader::readCData(char const* from, char const* lt, char const* body)
{
    char const* end = nullptr;
    char const* const after = cdataEnd(body, file_, end);
    if (state_ == inText) {
        char const* b = from;
        char const* e = lt;
        if (file_)
            withoutBreaks(b, e, plain_);
        if (!inPieces_) {
            trimStart(b, e);
            pieces_.clear();
            inPieces_ = true;
        }
        pieces_ += decodedText(b, e, from).chars();
        appendText(pieces_, body, end, file_);
    } else {
        takeText(from, lt, true);
        if (!blank(body, end))
            doc_.faults_.note("text between the tags", lines_.lineOf(lt));
    }
    if (end == after) {
        // No end of the section: a text cut short.
        tagLine_ = lines_.lineOf(lt);
        state_ = markup;
    }
    return after;
}

// What follows the '<' at lt says what the tag is; returns where its run starts.
inline char const* xmltree::reader::beginTag(char const* lt)
{
    tagLine_ = lines_.lineOf(lt);
    char const* p = lt + 1;
    if (file_)
        while (isBreak(*p))
            ++p;
    selfClosing_ = false;
    state_ = *p == '/' ? endTag : *p == '!' ? markup : *p == '?' ? instruction : startTag;
    return state_ == startTag ? p : p + 1;
}

// A start tag's text up to its '>' (or the text's end), run by run up to
// each character that means something in it.
inline char const* xmltree::reader::readStartTag(char const* p)
{
    for (;;) {
        char const* run = p;
        while (*p && *p != '>' && *p != '/' && *p != '"' && *p != '<')
            ++p;
        appendText(tag_, run, p, file_);
        if (!*p)
            return p;
        if (takeTagChar(*p++))
            return p;
    }
}

// Whether c ended the tag.
inline bool xmltree::reader::takeTagChar(char c)
{
    if (c == '>') {
        addElement();
        tag_.clear();
        state_ = inText;
        return true;
    }
    if (c == '/' && !quoted_) {
        selfClosing_ = true;
    } else if (c == '"') {
        quoted_ = !quoted_;
        tag_ += c;
    } else if (c != '<') {
        tag_ += c;
    }
    return false;
}

// The start tag read whole: its element into the document, and open unless
// the tag closed it.
inline void xmltree::reader::addElement()
{
    xmlnode* node = newElement();
    placeElement(node);
    openElement(node);
}

// The element of the tag's text: the name up to the first blank, then the
// attributes (unsplit: all of it the name); its value comes with the text
// after the tag.
inline xmlnode* xmltree::reader::newElement()
{
    char const* b = tag_.data();
    char const* e = b + tag_.size();
    char const* blank = split_ ? static_cast<char const*>(std::memchr(b, ' ', tag_.size())) : nullptr;
    xmlnode* node = new xmlnode;
    node->setText(tag_.c_str());
    node->name_ = XString(b, static_cast<unsigned>((blank ? blank : e) - b));
    node->line_ = tagLine_;
    if (blank && !addTagAttributes(node, blank + 1, e, doc_.faults_, tagLine_))
        doc_.faults_.note("<" + shownName(nameOf(node)) + "> has more than " + IntToStr(maxAttributes) +
                              " attributes; the rest were left out",
                          tagLine_);
    return node;
}

// The newest child of the open element; under a child limit the oldest child
// goes once the newest would be one too many.
inline void xmltree::reader::placeElement(xmlnode* node)
{
    if (parent_ && doc_.limitName_.Length() > 0 && children_.back() >= doc_.limitKeep_ &&
        nameOf(parent_) == doc_.limitName_.chars()) {
        doc_.delnode(parent_->getfirstch());
        ++parent_->dropped_;
    } else {
        ++children_.back();
    }
    doc_.append(node, parent_);
    last_ = node;
}

inline void xmltree::reader::openElement(xmlnode* node)
{
    if (selfClosing_)
        return;
    if (depth_ < maxDepth) {
        parent_ = node;
        ++depth_;
        children_.push_back(0);
    } else {
        ++surplus_;
    }
}

// An end tag, a comment or declaration, or an instruction up to its '>'.
inline char const* xmltree::reader::readToTagEnd(char const* p)
{
    char const* from = p;
    char const* gt = seek(p, '>');
    if (!gt)
        return p;
    if (state_ == endTag)
        endElement(endTagName(from, gt));
    state_ = outside;
    return gt + 1;
}

// The name an end tag's text [b, e) gives (it lasts until the next end tag).
inline std::string_view xmltree::reader::endTagName(char const* b, char const* e)
{
    if (file_)
        withoutBreaks(b, e, plain_);
    trimBlanks(b, e);
    return std::string_view(b, static_cast<std::size_t>(e - b));
}

inline void xmltree::reader::endElement(std::string_view name)
{
    if (surplus_ > 0)
        --surplus_;
    else if (!parent_)
        doc_.faults_.note("the end tag </" + shownName(name) + "> closes no element", tagLine_);
    else if (nameOf(parent_) == name)
        close();
    else
        endOuterElement(name);
}

// An end tag of an outer element closes the ones inside it too; one of no open
// element closes an element that holds no elements (one of its tags is
// misspelt), else it is passed over.
void xmltree::reader::endOuterElement(std::string_view name)
{
    xmlnode* outer = parentOf(parent_);
    while (outer && nameOf(outer) != name)
        outer = parentOf(outer);
    if (outer) {
        doc_.faults_.note("<" + shownName(nameOf(parent_)) + "> has no end tag", parent_->line_);
        while (parent_ != outer)
            close();
        close();
    } else {
        doc_.faults_.note("the end tag </" + shownName(name) + "> does not close <" + shownName(nameOf(parent_)) +
                              ">",
                          tagLine_);
        if (!parent_->haschildren())
            close();
    }
}

inline void xmltree::reader::close()
{
    parent_ = parentOf(parent_);
    --depth_;
    children_.pop_back();
}

// Text that no tag ends leaves the newest element's value empty; an element
// or a tag still open is a text cut short.
inline void xmltree::reader::finish(char const* end)
{
    if (state_ == inText)
        last_->value_ = XString("");
    if (parent_)
        doc_.faults_.note("file cut short (<" + shownName(nameOf(parent_)) + "> has no end tag)", lines_.lineOf(end));
    else if (surplus_ > 0 || (state_ != outside && state_ != inText))
        doc_.faults_.note("file cut short", lines_.lineOf(end));
}

void xmltree::read(char const* text, bool split, bool file)
{
    clear();
    faults_.clear();
    if (!text)
        return;
    reader r(*this, text, split, file);
    r.finish(r.readAll(text));
    root_ = getFirst();
}

bool xmltree::translateAttributes(xmlnode* node)
{
    for (pnode* c = node ? node->getfirstch() : ptree::getfirst(); c; c = c->getnext()) {
        xmlnode* e = asElement(c);
        if (!e)
            continue;
        if (!setAttributes(e))
            return false;
        if (e->haschildren() && !translateAttributes(e))
            return false;
    }
    return true;
}

bool xmltree::setAttributes(xmlnode* node)
{
    if (!node)
        return true;
    // The tag's text: the name up to the first blank, then the attributes.
    char const* tag = node->name_.chars();
    char const* blank = std::strchr(tag, ' ');
    if (!blank)
        return true;
    char const* end = tag + std::strlen(tag);
    if (tokenCount(blank + 1, end) > maxAttributes)
        return false;
    addTagAttributes(node, blank + 1, end, faults_, node->line_);
    node->name_ = XString(tag, static_cast<unsigned>(blank - tag));
    return true;
}

bool xmltree::addTagAttributes(xmlnode* node, char const* p, char const* end, TReadFaults& faults, int line)
{
    int const count = tokenCount(p, end);
    int const kept = std::min(count, static_cast<int>(maxAttributes));
    // Each token is name=value (or a name alone); the first of each name is kept.
    auto& attrs = node->attrs_;
    attrs.reserve(attrs.size() + static_cast<std::size_t>(kept));
    // The names so far: a scan of the few, a hash set once there are many.
    std::unordered_set<std::string_view> hashed;
    auto isNew = [&attrs, &hashed](std::string_view name) {
        if (hashed.empty() && attrs.size() < 16) {
            for (auto const& a : attrs)
                if (name == a->name_.chars())
                    return false;
            return true;
        }
        if (hashed.empty())
            for (auto const& a : attrs)
                hashed.insert(a->name_.chars());
        return hashed.insert(name).second;
    };
    std::string scratch;
    int taken = 0;
    forEachToken(p, end, [&](char const* b, char const* e) {
        if (++taken > kept)
            return false;
        char const* eq = static_cast<char const*>(std::memchr(b, '=', static_cast<std::size_t>(e - b)));
        char const* nameEnd = eq ? eq : e;
        if (!isNew(std::string_view(b, static_cast<std::size_t>(nameEnd - b))))
            return true;
        std::unique_ptr<xmlattr> a(new xmlattr);
        a->name_ = XString(b, static_cast<unsigned>(nameEnd - b));
        if (eq) {
            // Trimmed, then one double quote off each end.
            char const* vb = eq + 1;
            char const* ve = e;
            trimBlanks(vb, ve);
            if (vb < ve && *vb == '"')
                ++vb;
            if (vb < ve && ve[-1] == '"')
                --ve;
            a->value_ = decoded(vb, ve, scratch, [&faults, line](XString const& what) { faults.note(what, line); });
            a->setType();
        }
        attrs.push_back(std::move(a));
        return true;
    });
    return count <= maxAttributes;
}
