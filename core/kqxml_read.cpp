// The XML text reader: a file or a buffer into the document in one pass, the
// tags' attributes split off their names, the predefined entities resolved.
#include "core/kqxml.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/kqxml_impl.h"
#include "core/platform.h"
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

}  // namespace

void xmltree::loadFromFile(XString path)
{
    if (!platform::fileExists(path.c_str())) {
        lastError_ = 3;
        return;
    }
    // Binary mode: the same bytes give the same document everywhere (no end-of-file
    // byte); line ends are dropped below anyway.
    long long const size = platform::fileSize(path.c_str());
    if (size > maxFileSize) {
        clear();
        lastError_ = 4;
        return;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        lastError_ = 2;
        return;
    }
    std::string text;
    if (size > 0)
        text.reserve(static_cast<std::size_t>(size));
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        // A device or a growing file tells no size: count what comes.
        if (text.size() + n > static_cast<unsigned long long>(maxFileSize)) {
            std::fclose(f);
            clear();
            lastError_ = 4;
            return;
        }
        text.append(chunk, n);
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        lastError_ = 2;
        return;
    }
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
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return c == '\n' || c == '\r' || c == '\t' || c == 0; }),
               text.end());
    lastError_ = 0;
    loadFromBuffer(text.c_str());
}

void xmltree::loadFromBuffer(char const* text)
{
    if (!read(text, true)) {
        clear();
        lastError_ = 5;
    }
}

void xmltree::translateBuffer(char const* text)
{
    read(text, false);
}

bool xmltree::read(char const* text, bool split)
{
    clear();
    if (!text)
        return true;
    enum { outside, startTag, endTag, inText, markup, instruction } state = outside;
    std::string tag, scratch;
    bool quoted = false, selfClosing = false;  // a quote left open runs on into the next tag
    xmlnode* last = nullptr;
    xmlnode* parent = nullptr;
    int depth = 0;    // open elements, at most maxDepth
    int surplus = 0;  // open elements beyond maxDepth, kept as children of the deepest
    char const* p = text;

    while (*p) {
        switch (state) {
        case outside:
        case inText: {
            char const* lt = seek(p, '<');
            if (!lt)
                break;
            // The newest element's value: the text up to the next tag, trimmed.
            if (state == inText) {
                char const* b = p;
                char const* e = lt;
                trimBlanks(b, e);
                last->value_ = b < e ? decoded(b, e, scratch) : XString("");
            }
            // What follows the '<' says what the tag is.
            p = lt + 1;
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
            tag.append(run, p);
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
                if (blank && !addTagAttributes(node, blank + 1, e)) {
                    delete node;
                    return false;
                }
                append(node, parent);
                last = node;
                if (!selfClosing) {
                    if (depth < maxDepth) {
                        parent = node;
                        ++depth;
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
            char const* gt = seek(p, '>');
            if (!gt)
                break;
            if (state == endTag) {
                if (surplus > 0) {
                    --surplus;
                } else if (parent) {
                    parent = static_cast<xmlnode*>(parent->getparent());
                    --depth;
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
    root_ = getFirst();
    return true;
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
    if (!addTagAttributes(node, blank + 1, tag + std::strlen(tag)))
        return false;
    node->name_ = XString(tag, static_cast<unsigned>(blank - tag));
    return true;
}

bool xmltree::addTagAttributes(xmlnode* node, char const* p, char const* end)
{
    int count = 0;
    forEachToken(p, end, [&count](char const*, char const*) { return ++count <= maxAttributes; });
    if (count > maxAttributes)
        return false;
    // Each token is name=value (or a name alone); the first of each name is kept.
    auto& attrs = node->attrs_;
    attrs.reserve(attrs.size() + static_cast<std::size_t>(count));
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
    forEachToken(p, end, [&](char const* b, char const* e) {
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
    return true;
}
