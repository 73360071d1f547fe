#include "core/kqxml.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <string_view>

#include "core/filesave.h"
#include "core/platform.h"

xmlattr __NULL_XML_Attr__;

namespace {

char const* chars(XString const& s)
{
    return s.c_str() ? s.c_str() : "";
}

void appendEscaped(std::string& out, char const* s)
{
    for (; *s; ++s) {
        switch (*s) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *s; break;
        }
    }
}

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

xmlnode* asElement(pnode* n)
{
    return dynamic_cast<xmlnode*>(n);
}

// The element itself or, when it is a plain node, the next element after it.
xmlnode* elementFrom(pnode* n)
{
    for (; n; n = n->getnext())
        if (xmlnode* e = asElement(n))
            return e;
    return nullptr;
}

xmlnode* elementBefore(pnode* n)
{
    for (; n; n = n->getprev())
        if (xmlnode* e = asElement(n))
            return e;
    return nullptr;
}

int clampToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 2147483647.0)
        return INT_MAX;
    if (d <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(d);
}

}  // namespace

// ---------------------------------------------------------------- xmlattr

xmlattr::xmlattr() : type_(xmlaNone)
{
}

xmlattr::xmlattr(XString name, XString value) : name_(name), type_(xmlaNone)
{
    setValue(value);
}

xmlattr::xmlattr(XString text) : type_(xmlaNone)
{
    int eq = text.Pos("=", 1);
    if (eq == 0) {
        name_ = text;
        return;
    }
    name_ = text.SubString(1, eq - 1);
    setValue(text.SubString(eq + 1, text.Length()));
}

xmlattr::xmlattr(xmlattr const* other) : type_(xmlaNone)
{
    if (other)
        *this = *other;
}

xmlattr::xmlattr(xmlattr const& other)
    : name_(other.name_), value_(other.value_), type_(other.type_)
{
}

xmlattr& xmlattr::operator=(xmlattr const& other)
{
    name_ = other.name_;
    value_ = other.value_;
    type_ = other.type_;
    return *this;
}

xmlattr::~xmlattr() = default;

void xmlattr::setValue(XString value)
{
    std::string v = chars(value.Trim());
    if (!v.empty() && v[0] == '"')
        v.erase(0, 1);
    if (!v.empty() && v[v.size() - 1] == '"')
        v.erase(v.size() - 1);
    value_ = XString(v.c_str());
    setType();
}

void xmlattr::setDecoded(XString value)
{
    value_ = value;
    setType();
}

void xmlattr::setType()
{
    XString up = value_.UpperCase();
    if (up == "TRUE" || up == "FALSE") {
        type_ = xmlaBoolean | xmlaString;
        return;
    }
    type_ = xmlaAllNB;
    char const* p = chars(value_);
    for (int i = 0; p[i]; ++i) {
        if ((i == 0 && p[i] == '-') || (p[i] >= '0' && p[i] <= '9'))
            continue;
        type_ = p[i] == '.' ? (xmlaString | xmlaDouble) : xmlaString;
        break;
    }
}

XString xmlattr::getTypeStr() const
{
    char s[5] = {type_ & xmlaString ? 'S' : '-', type_ & xmlaInteger ? 'I' : '-',
                 type_ & xmlaDouble ? 'D' : '-', type_ & xmlaBoolean ? 'B' : '-', 0};
    return XString(s);
}

int xmlattr::getAsInteger() const
{
    if (type_ & xmlaInteger)
        return value_.ToInt();
    if (type_ & xmlaDouble)
        return clampToInt(value_.ToDouble());
    if (type_ & xmlaBoolean)
        return value_.UpperCase() == "TRUE" ? 1 : 0;
    return 0;
}

double xmlattr::getAsDouble() const
{
    if (type_ & xmlaInteger)
        return value_.ToInt();
    if (type_ & xmlaDouble)
        return value_.ToDouble();
    if (type_ & xmlaBoolean)
        return value_.UpperCase() == "TRUE" ? 1.0 : 0.0;
    return 0.0;
}

bool xmlattr::getAsBoolean() const
{
    if (type_ & xmlaInteger)
        return value_.ToInt() != 0;
    if (type_ & xmlaDouble)
        return value_.ToDouble() != 0;
    if (type_ & xmlaBoolean)
        return value_.UpperCase() == "TRUE";
    return false;
}

// ---------------------------------------------------------------- xmlnode

xmlnode::xmlnode() : pnode(nullptr)
{
}

xmlnode::xmlnode(XString name, XString value) : pnode(name.c_str()), name_(name), value_(value)
{
}

xmlnode::~xmlnode()
{
    clearAttr();
    if (xmltree* doc = dynamic_cast<xmltree*>(getowner()))
        doc->forget(this);
}

void xmlnode::clear()
{
    clearAttr();
    pnode::clear();
}

void xmlnode::clearAttr()
{
    attrs_.clear();
}

void xmlnode::addAttr(xmlattr* attr)
{
    if (!attr)
        return;
    if (findAttr(attr->getName())) {
        delete attr;
        return;
    }
    attrs_.emplace_back(attr);
}

xmlattr* xmlnode::addAttr(XString name, XString value)
{
    if (findAttr(name))
        return nullptr;
    attrs_.emplace_back(new xmlattr(name, value));
    return attrs_.back().get();
}

xmlattr* xmlnode::findAttr(XString name) const
{
    for (auto const& a : attrs_)
        if (a->getName() == name)
            return a.get();
    return nullptr;
}

xmlattr* xmlnode::getAttr(int index) const
{
    if (index < 0 || index >= getAttrCount())
        return nullptr;
    return attrs_[static_cast<std::size_t>(index)].get();
}

xmlattr const* xmlnode::getAttrByName(XString name) const
{
    xmlattr const* a = findAttr(name);
    return a ? a : &__NULL_XML_Attr__;
}

XString xmlnode::getAttrValue(XString name) const
{
    xmlattr const* a = findAttr(name);
    return a ? a->getValue() : XString("");
}

xmlattr* xmlnode::setAttrValue(XString name, XString value, bool create)
{
    if (xmlattr* a = findAttr(name)) {
        a->setValue(value);
        return a;
    }
    return create ? addAttr(name, value) : nullptr;
}

xmlattr* xmlnode::setAttribute(XString name, XString value, bool create)
{
    return setAttrValue(name, value, create);
}

void xmlnode::delAttr(XString name)
{
    for (auto it = attrs_.begin(); it != attrs_.end(); ++it) {
        if ((*it)->getName() == name) {
            attrs_.erase(it);
            return;
        }
    }
}

bool xmlnode::hasChildren()
{
    return haschildren();
}

xmlnode* xmlnode::getFirst()
{
    return elementFrom(pnode::getfirst());
}

xmlnode* xmlnode::getLast()
{
    return elementBefore(pnode::getlast());
}

xmlnode* xmlnode::getNext()
{
    return elementFrom(getnext());
}

xmlnode* xmlnode::getPrev()
{
    return elementBefore(getprev());
}

xmlnode* xmlnode::getFirstCh()
{
    return elementFrom(getfirstch());
}

xmlnode* xmlnode::getLastCh()
{
    return elementBefore(getlastch());
}

xmlnode* xmlnode::getNextCh(xmlnode* node)
{
    return node && node->getparent() == this ? node->getNext() : nullptr;
}

xmlnode* xmlnode::getPrevCh(xmlnode* node)
{
    return node && node->getparent() == this ? node->getPrev() : nullptr;
}

xmlnode* xmlnode::getNodeByName(XString name)
{
    for (xmlnode* c = getFirstCh(); c; c = c->getNext())
        if (c->name_ == name)
            return c;
    return nullptr;
}

XString xmlnode::getNodeValue(XString name, XString def)
{
    xmlnode* c = getNodeByName(name);
    return c ? c->value_ : def;
}

XString xmlnode::readString(XString name, XString def)
{
    return getNodeValue(name, def);
}

int xmlnode::readInteger(XString name, int def)
{
    return getNodeValue(name, IntToStr(def)).ToInt();
}

double xmlnode::readDouble(XString name, double def)
{
    xmlnode* c = getNodeByName(name);
    return c ? c->value_.ToDouble() : def;
}

bool xmlnode::readBoolean(XString name, bool def)
{
    xmlnode* c = getNodeByName(name);
    return c ? c->value_.UpperCase() == "TRUE" : def;
}

void xmlnode::writeText(std::string& out, int depth, char const* eol) const
{
    int const levels = depth < 0 ? 0 : depth < maxIndentDepth ? depth : maxIndentDepth;
    std::string indent(static_cast<std::size_t>(levels) * 3, ' ');
    char const* name = chars(name_);
    out += indent;
    out += '<';
    out += name;
    for (auto const& a : attrs_) {
        out += ' ';
        out += chars(a->name_);
        out += "=\"";
        appendEscaped(out, chars(a->value_));
        out += '"';
    }
    if (haschildren()) {
        out += '>';
        appendEscaped(out, chars(value_));
        out += eol;
        for (pnode* c = getfirstch(); c; c = c->getnext())
            if (xmlnode const* e = asElement(c))
                e->writeText(out, depth + 1, eol);
        out += indent;
        out += "</";
        out += name;
        out += ">";
        out += eol;
    } else if (value_.Length() == 0) {
        out += name[0] == '?' ? "?>" : "/>";
        out += eol;
    } else {
        out += '>';
        appendEscaped(out, chars(value_));
        out += "</";
        out += name;
        out += ">";
        out += eol;
    }
}

bool xmlnode::saveToFile(std::FILE* f, int depth)
{
    if (!f)
        return false;
    // Plain line feeds: a stream in text mode writes them as CR LF.
    std::string out;
    writeText(out, depth, "\n");
    return std::fwrite(out.data(), 1, out.size(), f) == out.size();
}

XString xmlnode::saveToString(int depth)
{
    std::string out;
    writeText(out, depth, "\r\n");
    return XString(out.c_str());
}

// ---------------------------------------------------------------- xmlsearchrec

void xmlsearchrec::clear()
{
    name_ = XString();
    value_ = XString();
    attrName_ = XString();
    attrValue_ = XString();
    node_ = nullptr;
}

// ---------------------------------------------------------------- xmltree

xmltree::xmltree() : lastError_(-1), root_(nullptr)
{
}

xmltree::xmltree(XString rootName) : lastError_(0), root_(nullptr)
{
    xmlnode* decl = new xmlnode("?xml", "");
    decl->addAttr("version", "1.0");
    decl->addAttr("encoding", "windows-1250");
    ptree::addnode(decl, nullptr);
    xmlnode* root = new xmlnode(rootName.Length() ? rootName : XString("XMLTree"), "");
    ptree::addnode(root, nullptr);
    root_ = root;
}

xmltree::~xmltree()
{
    search_.clear();
    xmltree::clear();
}

void xmltree::clear()
{
    ptree::clear();
    root_ = nullptr;
    search_.setNode(nullptr);
}

void xmltree::forget(xmlnode* node)
{
    if (root_ == node)
        root_ = nullptr;
    if (search_.getNode() == node)
        search_.setNode(nullptr);
}

xmlnode* xmltree::getFirst()
{
    return elementFrom(ptree::getfirst());
}

xmlnode* xmltree::getLast()
{
    return elementBefore(ptree::getlast());
}

xmlnode* xmltree::getNext(xmlnode* node)
{
    return node ? node->getNext() : nullptr;
}

xmlnode* xmltree::getPrev(xmlnode* node)
{
    return node ? node->getPrev() : nullptr;
}

xmlnode* xmltree::getFirstCh(xmlnode* parent)
{
    return elementFrom(ptree::getfirstch(parent));
}

xmlnode* xmltree::getLastCh(xmlnode* parent)
{
    return elementBefore(ptree::getlastch(parent));
}

xmlnode* xmltree::getNextCh(xmlnode* parent, xmlnode* node)
{
    return node && node->getparent() == parent ? node->getNext() : nullptr;
}

xmlnode* xmltree::getPrevCh(xmlnode* parent, xmlnode* node)
{
    return node && node->getparent() == parent ? node->getPrev() : nullptr;
}

xmlnode* xmltree::getRoot()
{
    return root_;
}

XString xmltree::getRootName()
{
    return root_ ? root_->getName() : XString("?");
}

void xmltree::clearSearch()
{
    search_.clear();
}

xmlnode* xmltree::findFirst(XString name, XString value, XString attrName, XString attrValue)
{
    search_.setName(name);
    search_.setValue(value);
    search_.setAttrName(attrName);
    search_.setAttrValue(attrValue);
    search_.setNode(nullptr);
    for (xmlnode* e = getFirst(); e; e = e->getNext()) {
        if (e->getName() == name) {
            search_.setNode(e);
            return e;
        }
    }
    return nullptr;
}

xmlnode* xmltree::findNext()
{
    xmlnode* cur = search_.getNode();
    if (!cur)
        return nullptr;
    XString name = search_.getName();
    for (xmlnode* e = cur->getNext(); e; e = e->getNext()) {
        if (e->getName() == name) {
            search_.setNode(e);
            return e;
        }
    }
    return nullptr;
}

void xmltree::addNode(xmlnode* node, xmlnode* parent)
{
    if (!node)
        return;
    ptree::addnode(node, parent ? parent : root_);
}

xmlnode* xmltree::addNode(XString name, XString value, xmlnode* parent)
{
    xmlnode* e = new xmlnode(name, value);
    addNode(e, parent);
    return e;
}

// ---------------------------------------------------------------- text form

XString xmltree::saveToString()
{
    std::string out;
    for (xmlnode* e = getFirst(); e; e = e->getNext())
        e->writeText(out, 0, "\r\n");
    return XString(out.c_str());
}

bool xmltree::saveToFile(XString path)
{
    if (path.Length() == 0)
        return false;
    std::string out;
    for (xmlnode* e = getFirst(); e; e = e->getNext())
        e->writeText(out, 0, "\r\n");

    // The bytes Windows text mode would write (CR LF line ends), on every platform.
    return filesave::save(path.c_str(), "wb", [&out](std::FILE* f) {
        return std::fwrite(out.data(), 1, out.size(), f) == out.size();
    });
}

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
