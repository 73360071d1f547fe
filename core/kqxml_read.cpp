// The XML text reader: a file or a buffer into the document, the tags'
// attributes split off their names, the predefined entities resolved.
#include "core/kqxml.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/kqxml_impl.h"
#include "core/platform.h"

using kqxml::asElement;
using kqxml::chars;

namespace {

// Resolves the five predefined entities in one pass; any other '&' stays as written.
XString decodeEntities(XString const& s)
{
    char const* p = chars(s);
    if (!std::strchr(p, '&'))
        return s;
    static struct {
        char const* name;
        char ch;
    } const entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
    };
    std::string out;
    while (*p) {
        bool done = false;
        if (*p == '&') {
            for (auto const& e : entities) {
                std::size_t n = std::strlen(e.name);
                if (std::strncmp(p, e.name, n) == 0) {
                    out += e.ch;
                    p += n;
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            out += *p++;
    }
    return XString(out.c_str());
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
    if (platform::fileSize(path.c_str()) > maxFileSize) {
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
    char chunk[4096];
    std::size_t n;
    long long total = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        // A device or a growing file tells no size: count what comes.
        total += static_cast<long long>(n);
        if (total > maxFileSize) {
            std::fclose(f);
            clear();
            lastError_ = 4;
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            char c = chunk[i];
            if (c != '\n' && c != '\r' && c != '\t' && c != 0)
                text += c;
        }
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        lastError_ = 2;
        return;
    }
    lastError_ = 0;
    loadFromBuffer(text.c_str());
}

void xmltree::loadFromBuffer(char const* text)
{
    translateBuffer(text);
    if (!translateAttributes(nullptr)) {
        clear();
        lastError_ = 5;
    }
}

void xmltree::translateBuffer(char const* text)
{
    clear();
    if (!text)
        return;
    enum { outside, startTag, endTag, inText, markup, instruction } state = outside;
    std::string tag, buffer;
    bool quoted = false, selfClosing = false;
    std::size_t tagStart = 0;
    xmlnode* last = nullptr;
    xmlnode* parent = nullptr;
    // Last element of each open level (top level first), so appending is quick.
    std::vector<pnode*> tails(1, nullptr);
    int surplus = 0;  // open elements beyond maxDepth, kept as children of the deepest

    for (std::size_t i = 0; text[i]; ++i) {
        char c = text[i];
        switch (state) {
        case outside:
            if (c == '<') {
                tagStart = i;
                selfClosing = false;
                state = startTag;
            }
            break;
        case inText:
            if (c == '<') {
                if (last)
                    last->setValue(decodeEntities(XString(buffer.c_str()).Trim()));
                buffer.clear();
                tagStart = i;
                selfClosing = false;
                state = startTag;
            } else {
                buffer += c;
            }
            break;
        case startTag:
            if (i == tagStart + 1 && c == '/') {
                state = endTag;
            } else if (i == tagStart + 1 && c == '!') {
                state = markup;
            } else if (i == tagStart + 1 && c == '?') {
                state = instruction;
            } else if (c == '>') {
                xmlnode* e = new xmlnode(XString(tag.c_str()), XString(""));
                if (pnode* tail = tails.back()) {
                    insert_node_after(e, tail);
                    e->setlevel(tail->getlevel());
                } else {
                    ptree::addnode(e, parent);
                }
                tails.back() = e;
                last = e;
                if (!selfClosing) {
                    if (static_cast<int>(tails.size()) <= maxDepth) {
                        parent = e;
                        tails.push_back(nullptr);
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
        case endTag:
            if (c == '>') {
                if (surplus > 0) {
                    --surplus;
                } else if (parent) {
                    parent = asElement(parent->getparent());
                    tails.pop_back();
                }
                state = outside;
            }
            break;
        case markup:
        case instruction:
            if (c == '>')
                state = outside;
            break;
        }
    }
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
    // The tag's text: the name up to the first blank, then attributes split at
    // blanks outside double quotes (a token still in quotes at the end is
    // dropped). Tokens are ranges of the text; the first of each name is kept.
    char const* tag = chars(node->name_);
    char const* blank = std::strchr(tag, ' ');
    if (!blank)
        return true;
    std::unordered_set<std::string_view> names;
    for (auto const& a : node->attrs_)
        names.insert(chars(a->name_));
    std::vector<std::unique_ptr<xmlattr>> found;
    int count = 0;
    char const* token = nullptr;
    bool quoted = false;
    for (char const* p = blank + 1;; ++p) {
        if (*p == '"')
            quoted = !quoted;
        if (*p && (quoted || (*p != ' ' && *p != '>'))) {
            if (!token)
                token = p;
            continue;
        }
        if (token && (*p || !quoted)) {
            if (++count > maxAttributes)
                return false;
            std::string_view t(token, static_cast<std::size_t>(p - token));
            if (names.insert(t.substr(0, t.find('='))).second) {
                std::unique_ptr<xmlattr> a(new xmlattr(XString(token, static_cast<unsigned>(t.size()))));
                if (std::strchr(chars(a->value_), '&'))
                    a->setDecoded(decodeEntities(a->value_));
                found.push_back(std::move(a));
            }
        }
        token = nullptr;
        if (!*p)
            break;
    }
    for (auto& a : found)
        node->attrs_.push_back(std::move(a));
    node->name_ = XString(tag, static_cast<unsigned>(blank - tag));
    return true;
}
