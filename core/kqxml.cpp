// The XML document model: attributes, elements, the document and its search.
// The XML document model: attributes, elements, the search record and the
// document's navigation and building (reading: kqxml_read.cpp, writing:
// kqxml_write.cpp).
#include "core/kqxml.h"

#include <cstring>

#include "core/kqxml_impl.h"

using kqxml::asElement;

// getAttrByName() hands out the address of this one object for each missing name. Its type is
// xmlaNone, so the number getters give 0 and getAsBoolean() gives false. A write to it would show
// up in later lookups of missing names.
xmlattr __NULL_XML_Attr__;

namespace {

// The element itself or, when it is a plain node, the next element after it.
xmlnode* elementFrom(pnode* n)
{
    // The start node itself counts, so a caller that wants the element after a node passes that
    // node's getnext(). A null start gives null.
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
    // Positions count from 1 and 0 means no '='. For "a=b" eq is 2: the name is 1 character from
    // position 1, the value starts at 3, and its count is just an upper bound. The first '='
    // splits, so a value may hold more of them. Without '=' the type stays xmlaNone, while "a="
    // goes through setValue() and gets a type.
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
    // A null source leaves an empty attribute of type xmlaNone.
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
    // Blanks go before the quotes, so blanks inside the quotes survive. Each end loses at most one
    // quote, whether or not the other end has one. The second emptiness test is needed for a value
    // that is a lone quote, which the first erase empties.
    std::string v = value.Trim().chars();
    if (!v.empty() && v[0] == '"')
        v.erase(0, 1);
    if (!v.empty() && v[v.size() - 1] == '"')
        v.erase(v.size() - 1);
    value_ = XString(v.c_str());
    setType();
}

void xmlattr::setType()
{
    // Upper case keeps the length: only texts as long as TRUE or FALSE need the copy.
    int const n = value_.Length();
    if (n == 4 || n == 5) {
        XString const up = value_.UpperCase();
        if (up == "TRUE" || up == "FALSE") {
            type_ = xmlaBoolean | xmlaString;
            return;
        }
    }
    // Starts as string, integer and double at once; the first character that is neither a digit
    // nor a leading '-' narrows it and ends the scan. "-12" keeps 7, "1.5" stops at the point with
    // 5 (string and double), "12a" ends as 1 (string). An empty value keeps 7.
    type_ = xmlaAllNB;
    char const* p = value_.chars();
    for (int i = 0; p[i]; ++i) {
        if ((i == 0 && p[i] == '-') || (p[i] >= '0' && p[i] <= '9'))
            continue;
        type_ = p[i] == '.' ? (xmlaString | xmlaDouble) : xmlaString;
        break;
    }
}

XString xmlattr::getTypeStr() const
{
    // Fixed places S, I, D, B with the closing 0 as terminator: "12" gives "SID-", "1.5" gives
    // "S-D-" and "true" gives "S--B".
    char s[5] = {type_ & xmlaString ? 'S' : '-', type_ & xmlaInteger ? 'I' : '-',
                 type_ & xmlaDouble ? 'D' : '-', type_ & xmlaBoolean ? 'B' : '-', 0};
    return XString(s);
}

int xmlattr::getAsInteger() const
{
    if (type_ & xmlaInteger)
        return value_.ToInt();
    if (type_ & xmlaDouble)
        return doubleToInt(value_.ToDouble());
    if (type_ & xmlaBoolean)
        return isTrueText(value_) ? 1 : 0;
    return 0;
}

double xmlattr::getAsDouble() const
{
    if (type_ & xmlaInteger)
        return value_.ToInt();
    if (type_ & xmlaDouble)
        return value_.ToDouble();
    if (type_ & xmlaBoolean)
        return isTrueText(value_) ? 1.0 : 0.0;
    return 0.0;
}

bool xmlattr::getAsBoolean() const
{
    if (type_ & xmlaInteger)
        return value_.ToInt() != 0;
    if (type_ & xmlaDouble)
        return value_.ToDouble() != 0;
    if (type_ & xmlaBoolean)
        return isTrueText(value_);
    return false;
}

// ---------------------------------------------------------------- xmlnode

xmlnode::xmlnode() : pnode(nullptr)
{
}

// The base class gets the name too, but a later setName() changes name_ alone.
xmlnode::xmlnode(XString name, XString value) : pnode(name.c_str()), name_(name), value_(value)
{
}

xmlnode::~xmlnode()
{
    clearAttr();
    // The document may still hold this element as its root or search position, so it is told
    // before the memory goes. The cast gives null for an element without an owner.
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
    // The caller gives up attr in either case: on a duplicate name it is deleted here and the
    // pointer must not be used again. The attribute already present wins.
    if (findAttr(attr->getName())) {
        delete attr;
        return;
    }
    attrs_.emplace_back(attr);
}

xmlattr* xmlnode::addAttr(XString name, XString value)
{
    // An existing attribute keeps its value and the caller gets null; setAttrValue() is the way to
    // replace a value.
    if (findAttr(name))
        return nullptr;
    attrs_.emplace_back(new xmlattr(name, value));
    // The vector holds pointers, so the returned address stays good when later attributes make it
    // grow.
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
    // A missing attribute and an empty one look the same here; findAttr() tells them apart.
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
            // Erasing frees the attribute and invalidates the iterator, so the loop must end here.
            // One hit is enough because the adding methods refuse a second attribute of the same
            // name.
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
    // A node that is null or is not a direct child of this element gives null, instead of a walk
    // through some other element's children.
    return node && node->getparent() == this ? node->getNext() : nullptr;
}

xmlnode* xmlnode::getPrevCh(xmlnode* node)
{
    return node && node->getparent() == this ? node->getPrev() : nullptr;
}

xmlnode* xmlnode::getNodeByName(XString name)
{
    // Looks at direct children without descending; of several with the same name the first is
    // returned.
    for (xmlnode* c = getFirstCh(); c; c = c->getNext())
        if (c->name_ == name)
            return c;
    return nullptr;
}

XString xmlnode::getNodeValue(XString name, XString def)
{
    xmlnode* c = getNodeByName(name);
    // The default stands in for a missing child; a child that is there but empty gives its empty
    // value.
    return c ? c->value_ : def;
}

XString xmlnode::readString(XString name, XString def)
{
    return getNodeValue(name, def);
}

int xmlnode::readInteger(XString name, int def)
{
    // The default travels as text and is converted back, so 7 becomes "7" and then 7 again.
    // readDouble() returns its default directly, which spares it the rounding of a text form.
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
    return c ? isTrueText(c->value_) : def;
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
    // The declaration is kept as an ordinary element named "?xml" beside the root. The reader
    // differs: it passes instructions over and makes no element of them.
    xmlnode* decl = new xmlnode("?xml", "");
    decl->addAttr("version", "1.0");
    decl->addAttr("encoding", "windows-1250");
    ptree::addnode(decl, nullptr);
    xmlnode* root = new xmlnode(rootName.Length() ? rootName : XString("XMLTree"), "");
    ptree::addnode(root, nullptr);
    // Set by hand, since addnode() is the base class's and knows nothing of root_.
    root_ = root;
}

xmltree::~xmltree()
{
    search_.clear();
    // The elements must go while this is still an xmltree: each element's destructor calls
    // forget(), which uses root_ and search_. Left to the base destructor, those members would
    // already be gone.
    xmltree::clear();
}

void xmltree::clear()
{
    ptree::clear();
    root_ = nullptr;
    // Just the position is dropped; the search texts, lastError_ and faults_ stay as they are.
    search_.setNode(nullptr);
}

void xmltree::forget(xmlnode* node)
{
    // Compares this one element; elements below it report themselves from their own destructors.
    // Once the search position is forgotten, findNext() gives null until the next findFirst().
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
    // A null parent stands for the top level, whose elements have no parent.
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
    // Clears the position of an earlier search, so that findNext() gives null after a search
    // without a hit.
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
    // Goes on after the last hit along the same level. With top-level elements a, b, a,
    // findFirst("a") gives the first, findNext() the third, and the next call null. The position
    // stays on the last hit, so a matching element added behind it later can still be found.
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
    // With neither a parent nor a root the null is passed on to the base class. root_ is not
    // changed here, so an element added this way does not become the root.
    ptree::addnode(node, parent ? parent : root_);
}

xmlnode* xmltree::addNode(XString name, XString value, xmlnode* parent)
{
    xmlnode* e = new xmlnode(name, value);
    addNode(e, parent);
    return e;
}
