// XML document on the generic tree: attributes (xmlattr), elements (xmlnode),
// the document (xmltree) with its search record, and its text form.
// Files: kqxml.cpp the document model, kqxml_read.cpp the reader,
// kqxml_write.cpp the writer, kqxml_impl.h what they share.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/astring.h"
#include "core/ptree.h"
#include "core/readfaults.h"

// Attribute type mask bits.
enum {
    xmlaNone = 0,
    xmlaString = 1,
    xmlaInteger = 2,
    xmlaDouble = 4,
    xmlaBoolean = 8,
    xmlaAll = 15,
    xmlaAllNB = 7
};

class xmlattr {
public:
    xmlattr();
    xmlattr(XString name, XString value);
    explicit xmlattr(XString text);  // name=value
    explicit xmlattr(xmlattr const* other);
    xmlattr(xmlattr const& other);
    xmlattr& operator=(xmlattr const& other);
    ~xmlattr();

    XString getName() const { return name_; }
    XString getValue() const { return value_; }
    int getType() const { return type_; }
    void setValue(XString value);  // trimmed, outer double quotes dropped, type derived
    void setType();
    XString getTypeStr() const;
    XString getAsString() const { return value_; }
    int getAsInteger() const;
    double getAsDouble() const;
    bool getAsBoolean() const;

private:
    friend class xmlnode;
    friend class xmltree;

    XString name_;
    XString value_;
    int type_;
};

// The shared empty attribute returned for a missing one; read it only.
extern xmlattr __NULL_XML_Attr__;

class xmltree;

// The most bytes the writer writes for one character of a text or an
// attribute value ("&quot;"): what bounds the size of a written file.
constexpr int xmlMaxEscapeLength = 6;

class xmlnode : public pnode {
public:
    xmlnode();
    xmlnode(XString name, XString value);
    ~xmlnode() override;
    void clear() override;

    XString getName() const { return name_; }
    XString getValue() const { return value_; }
    void setName(XString name) { name_ = name; }
    void setValue(XString value) { value_ = value; }
    // The line of the file its start tag is on, from 1; 0 for an element made
    // in memory.
    int line() const { return line_; }
    // Children the reader freed under a child limit (xmltree::limitChildren).
    int droppedChildren() const { return dropped_; }

    void clearAttr();
    void addAttr(xmlattr* attr);  // takes it; a duplicate name is dropped
    xmlattr* addAttr(XString name, XString value);
    xmlattr* findAttr(XString name) const;
    xmlattr* getAttr(int index) const;
    int getAttrCount() const { return static_cast<int>(attrs_.size()); }
    xmlattr const* getAttrByName(XString name) const;  // __NULL_XML_Attr__ when missing
    XString getAttrValue(XString name) const;
    xmlattr* setAttrValue(XString name, XString value, bool create);
    xmlattr* setAttribute(XString name, XString value, bool create);
    void delAttr(XString name);

    virtual bool hasChildren();
    virtual xmlnode* getFirst();
    virtual xmlnode* getLast();
    virtual xmlnode* getNext();
    virtual xmlnode* getPrev();
    virtual xmlnode* getFirstCh();
    virtual xmlnode* getLastCh();
    virtual xmlnode* getNextCh(xmlnode* node);
    virtual xmlnode* getPrevCh(xmlnode* node);
    virtual xmlnode* getNodeByName(XString name);
    virtual XString getNodeValue(XString name, XString def);
    virtual XString readString(XString name, XString def);
    virtual int readInteger(XString name, int def);
    virtual double readDouble(XString name, double def);
    virtual bool readBoolean(XString name, bool def);

    // Text form; values are written with & < > " escaped, and tabs, line
    // ends and a blank at either end of an element's text as character
    // references (so that they read back). saveToFile writes
    // "\n" line ends (CR LF through a text-mode stream) and is true when every
    // byte was written; saveToString has CR LF line ends.
    bool saveToFile(std::FILE* f, int depth);
    XString saveToString(int depth);

    // Elements deeper than this are indented as at this depth.
    static constexpr int maxIndentDepth = 16;

private:
    friend class xmltree;
    void writeText(std::string& out, int depth, char const* eol) const;

    XString name_;
    XString value_;
    std::vector<std::unique_ptr<xmlattr>> attrs_;
    int line_ = 0;
    int dropped_ = 0;
};

class xmlsearchrec {
public:
    xmlsearchrec() : node_(nullptr) {}
    void clear();
    void setName(XString s) { name_ = s; }
    void setValue(XString s) { value_ = s; }
    void setAttrName(XString s) { attrName_ = s; }
    void setAttrValue(XString s) { attrValue_ = s; }
    void setNode(xmlnode* node) { node_ = node; }
    XString getName() const { return name_; }
    XString getValue() const { return value_; }
    XString getAttrValue() const { return attrValue_; }
    xmlnode* getNode() const { return node_; }

private:
    XString name_;
    XString value_;
    XString attrName_;
    XString attrValue_;
    xmlnode* node_;
};

class xmltree : public ptree {
public:
    xmltree();
    explicit xmltree(XString rootName);  // declaration element and an empty root
    ~xmltree() override;
    void clear() override;

    virtual xmlnode* getFirst();
    virtual xmlnode* getLast();
    virtual xmlnode* getNext(xmlnode* node);
    virtual xmlnode* getPrev(xmlnode* node);
    virtual xmlnode* getFirstCh(xmlnode* parent);
    virtual xmlnode* getLastCh(xmlnode* parent);
    virtual xmlnode* getNextCh(xmlnode* parent, xmlnode* node);
    virtual xmlnode* getPrevCh(xmlnode* parent, xmlnode* node);
    virtual xmlnode* getRoot();
    virtual XString getRootName();
    virtual void clearSearch();
    virtual xmlnode* findFirst(XString name, XString value, XString attrName, XString attrValue);
    virtual xmlnode* findNext();

    void addNode(xmlnode* node, xmlnode* parent);  // parent null: the root
    xmlnode* addNode(XString name, XString value, xmlnode* parent);
    int lastError() const { return lastError_; }

    // Text form. loadFromFile sets lastError: 0 read, 2 not readable, 3 missing,
    // 4 larger than maxFileSize (nothing read); loadFromBytes reads a file's
    // bytes as loadFromFile reads the file. A file saved as Unicode
    // (core/utf16.h: UTF-16 with or without its byte-order mark, UTF-8 with
    // its mark or declared) is read in the code page.
    // Both readers read as far as the text reads and note in faults() what
    // was not as a writer writes it, with its line: an end tag that closes
    // no open element (it closes the open one when that holds no elements,
    // else it is passed over) or an element closed by an end tag of an outer one,
    // text between the tags, an element with more than maxAttributes
    // attributes (the first maxAttributes are kept), a text that ends inside
    // an element or tag, a reference that names no character or an entity
    // other than the five predefined ones (both kept as written), and a
    // character the code page lacks (left out). The file reader also notes
    // what it leaves out of a file: a NUL byte, a broken character of a
    // Unicode file, and one the code page lacks.
    // Texts read: the predefined entities and the decimal and hexadecimal
    // character references are read as their characters, a CDATA section
    // as its text; an '&' that starts no reference stays as it is.
    // saveToFile writes a file beside the old one and then replaces it; false when
    // anything failed, and the old file is then left as it was (cause, when
    // given, then holds the system's message for it).
    void loadFromFile(XString path);
    void loadFromBytes(std::string bytes);
    void loadFromBuffer(char const* text);
    bool saveToFile(XString path, std::string* cause = nullptr);
    XString saveToString();
    // The bytes saveToFile writes: the text with CR LF line ends.
    std::string saveToBytes();
    void translateBuffer(char const* text);
    bool translateAttributes(xmlnode* node);  // false: too many attributes (that element as it was)
    bool setAttributes(xmlnode* node);
    // What the last read found not as written (see loadFromFile).
    TReadFaults& faults() { return faults_; }
    TReadFaults const& faults() const { return faults_; }
    // While the next texts are read, an element of this name keeps only its
    // last keep (at least 1) children: each earlier one is freed as soon as
    // a newer one comes, and counted in its droppedChildren. An empty name:
    // no limit.
    void limitChildren(XString name, int keep);

    // Deepest element nesting the reader builds; deeper elements join the
    // deepest open element as further children.
    static constexpr int maxDepth = 256;
    // Largest file loadFromFile reads.
    static constexpr long long maxFileSize = 64LL << 20;
    // Most attributes (names repeated or not) one element may carry.
    static constexpr int maxAttributes = 4096;

private:
    friend class xmlnode;
    void forget(xmlnode* node);  // an element of this document is going
    // The reader; split: the attributes off the names; file: the line ends and
    // tabs of the text are read as if they were not there.
    void read(char const* text, bool split, bool file);
    class reader;  // its steps (kqxml_read.cpp)
    // Adds the attributes of a tag's text [p, end) after its name to node, the
    // first maxAttributes of them; false when there were more. A reference
    // that does not read is noted in faults, at line.
    static bool addTagAttributes(xmlnode* node, char const* p, char const* end, TReadFaults& faults, int line);

    int lastError_;
    TReadFaults faults_;
    XString limitName_;
    int limitKeep_ = 0;
    xmlsearchrec search_;
    xmlnode* root_;
};
