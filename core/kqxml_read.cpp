// The XML text reader: a file or a buffer into the document in one pass, the
// tags' attributes split off their names, the predefined entities resolved.
#include "core/kqxml.h"

#include <algorithm>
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

// The text [b, e) with the five predefined entities resolved in one pass; any
// other '&' stays as written. scratch is the reused work space.
XString decoded(char const* b, char const* e, std::string& scratch)
{
    char const* amp = static_cast<char const*>(std::memchr(b, '&', static_cast<std::size_t>(e - b)));
    if (!amp)
        return XString(b, static_cast<unsigned>(e - b));
    scratch.assign(b, amp);
    for (char const* p = amp; p < e;) {
        bool done = false;
        if (*p == '&') {
            for (entity const& n : entities) {
                if (static_cast<std::size_t>(e - p) >= n.size && std::memcmp(p, n.name, n.size) == 0) {
                    scratch += n.ch;
                    p += n.size;
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            scratch += *p++;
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

// [b, e) without the blanks at its ends (as Trim takes them off).
void trimBlanks(char const*& b, char const*& e)
{
    while (b < e && *b == ' ')
        ++b;
    while (e > b && e[-1] == ' ')
        --e;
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

void xmltree::loadFromBytes(std::string text)
{
    // A file saved as Unicode reads as the same text in the code page.
    switch (utf16::toCodePage(text, errorLine_, errorChar_)) {
    case utf16::u16Outside:
        clear();
        lastError_ = 6;
        return;
    case utf16::u16Broken:
        clear();
        lastError_ = 7;
        return;
    default:
        break;
    }
    // Line ends and tabs the reader passes over; NULs go here.
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    lastError_ = 0;
    read(text.c_str(), true, true);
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

void xmltree::read(char const* text, bool split, bool file)
{
    clear();
    faults_.clear();
    if (!text)
        return;
    enum { outside, startTag, endTag, inText, markup, instruction } state = outside;
    std::string tag, scratch, plain;
    bool quoted = false, selfClosing = false;  // a quote left open runs on into the next tag
    xmlnode* last = nullptr;
    xmlnode* parent = nullptr;
    int depth = 0;    // open elements, at most maxDepth
    int surplus = 0;  // open elements beyond maxDepth, kept as children of the deepest
    // The children so far of the top level and of each open element within maxDepth.
    std::vector<int> children(1, 0);
    LineCounter lines(text);
    int tagLine = 1;  // of the newest tag's '<'
    char const* p = text;
    // An element's name: of an unsplit tag, up to the first blank.
    auto nameOf = [](xmlnode const* node) {
        std::string_view const name = node->name_.chars();
        return name.substr(0, name.find(' '));
    };
    auto close = [&] {
        parent = parentOf(parent);
        --depth;
        children.pop_back();
    };

    while (*p) {
        switch (state) {
        case outside:
        case inText: {
            char const* from = p;
            char const* lt = seek(p, '<');
            char const* b = from;
            char const* e = lt ? lt : p;
            if (file)
                withoutBreaks(b, e, plain);
            trimBlanks(b, e);
            // The newest element's value: the text up to the next tag, trimmed.
            if (state == inText && lt)
                last->value_ = b < e ? decoded(b, e, scratch) : XString("");
            else if ((state == outside || depth == 0) && !blank(b, e))
                faults_.note("text between the tags", lines.lineOf(from));
            if (!lt)
                break;
            tagLine = lines.lineOf(lt);
            // What follows the '<' says what the tag is.
            p = lt + 1;
            if (file)
                while (isBreak(*p))
                    ++p;
            selfClosing = false;
            state = *p == '/' ? endTag : *p == '!' ? markup : *p == '?' ? instruction : startTag;
            if (state != startTag)
                ++p;
            break;
        }
        case startTag: {
            char const* run = p;
            while (*p && *p != '>' && *p != '/' && *p != '"' && *p != '<')
                ++p;
            appendText(tag, run, p, file);
            char const c = *p;
            if (!c)
                break;
            ++p;
            if (c == '>') {
                // The name up to the first blank, then the attributes (unsplit: all of it).
                char const* b = tag.data();
                char const* e = b + tag.size();
                char const* blank = split ? static_cast<char const*>(std::memchr(b, ' ', tag.size())) : nullptr;
                xmlnode* node = new xmlnode;  // its value comes with the text after the tag
                node->setText(tag.c_str());
                node->name_ = XString(b, static_cast<unsigned>((blank ? blank : e) - b));
                node->line_ = tagLine;
                if (blank && !addTagAttributes(node, blank + 1, e))
                    faults_.note("<" + shownName(nameOf(node)) + "> has more than " + IntToStr(maxAttributes) +
                                     " attributes; the rest were left out",
                                 tagLine);
                // Under a child limit the oldest child goes once the newest would be one too many.
                if (parent && limitName_.Length() > 0 && children.back() >= limitKeep_ &&
                    nameOf(parent) == limitName_.chars()) {
                    delnode(parent->getfirstch());
                    ++parent->dropped_;
                } else {
                    ++children.back();
                }
                append(node, parent);
                last = node;
                if (!selfClosing) {
                    if (depth < maxDepth) {
                        parent = node;
                        ++depth;
                        children.push_back(0);
                    } else {
                        ++surplus;
                    }
                }
                tag.clear();
                state = inText;
            } else if (c == '/' && !quoted) {
                selfClosing = true;
            } else if (c == '"') {
                quoted = !quoted;
                tag += c;
            } else if (c != '<') {
                tag += c;
            }
            break;
        }
        case endTag:
        case markup:
        case instruction: {
            char const* from = p;
            char const* gt = seek(p, '>');
            if (!gt)
                break;
            if (state == endTag) {
                char const* b = from;
                char const* e = gt;
                if (file)
                    withoutBreaks(b, e, plain);
                trimBlanks(b, e);
                std::string_view const name(b, static_cast<std::size_t>(e - b));
                if (surplus > 0) {
                    --surplus;
                } else if (!parent) {
                    faults_.note("the end tag </" + shownName(name) + "> closes no element", tagLine);
                } else if (nameOf(parent) == name) {
                    close();
                } else {
                    // An end tag of an outer element closes the ones inside it too.
                    xmlnode* outer = parentOf(parent);
                    while (outer && nameOf(outer) != name)
                        outer = parentOf(outer);
                    if (outer) {
                        faults_.note("<" + shownName(nameOf(parent)) + "> has no end tag", parent->line_);
                        while (parent != outer)
                            close();
                        close();
                    } else {
                        faults_.note("the end tag </" + shownName(name) + "> does not close <" +
                                         shownName(nameOf(parent)) + ">",
                                     tagLine);
                        // An element that holds no elements ends there (one of its tags is misspelt).
                        if (!parent->haschildren())
                            close();
                    }
                }
            }
            p = gt + 1;
            state = outside;
            break;
        }
        }
    }
    // Text that no tag ends leaves the newest element's value empty.
    if (state == inText)
        last->value_ = XString("");
    if (parent)
        faults_.note("file cut short (<" + shownName(nameOf(parent)) + "> has no end tag)", lines.lineOf(p));
    else if (surplus > 0 || (state != outside && state != inText))
        faults_.note("file cut short", lines.lineOf(p));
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
    addTagAttributes(node, blank + 1, end);
    node->name_ = XString(tag, static_cast<unsigned>(blank - tag));
    return true;
}

bool xmltree::addTagAttributes(xmlnode* node, char const* p, char const* end)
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
            a->value_ = decoded(vb, ve, scratch);
            a->setType();
        }
        attrs.push_back(std::move(a));
        return true;
    });
    return count <= maxAttributes;
}
