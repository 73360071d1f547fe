// pnode / ptree: an ordered tree of nodes with a tag, an owned text, a level,
// sibling/child/parent links (with the last child, so appending takes constant
// time), the owning tree and a user-data slot that the node does not own.
// Also a binary file form (pre-order node records).
#pragma once

#include <cstddef>
#include <cstdio>

class ptree;

// User-data slot: size as declared by whoever set it, and the pointer.
struct dataptr {
    dataptr() : size(0), pointer(nullptr) {}
    int size;
    void* pointer;
};

class pnode {
public:
    explicit pnode(char const* text = nullptr);
    virtual ~pnode();  // frees the text only; children go through clear()

    virtual void setdata(int size, void* pointer);
    virtual void* getdata();
    virtual int getdatasize();
    virtual void cleardata();
    virtual void clear();  // deletes every child with its subtree
    virtual void printf(int indent);
    virtual int savetofile(std::FILE* f);
    // Loads a record with its subtree into this fresh node. Data blocks it reads are
    // new char[] blocks that belong to whoever takes them from the node (delete[]).
    virtual int loadfromfile(std::FILE* f);

    void settag(int tag) { tag_ = tag; }
    int gettag() const { return tag_; }
    void setText(char const* text);
    // The first length characters of text (which need not end there).
    void setText(char const* text, int length);
    char const* getText() const { return text_; }
    int getlevel() const { return level_; }
    void setlevel(int level);

    pnode* getparent() const { return parent_; }
    ptree* getowner() const { return owner_; }

    void addchild(pnode* node);
    void delchild(pnode* node);
    pnode* getfirst();
    pnode* getlast();
    pnode* getnext() const { return next_; }
    pnode* getprev() const { return prev_; }
    pnode* getfirstch() const { return child_; }
    pnode* getlastch() const { return lastch_; }
    pnode* getnextch(pnode* node) const;
    pnode* getprevch(pnode* node) const;
    void moveto(pnode* newParent);

    bool haschildren() const { return child_ != nullptr; }
    int count() const;
    int countall() const;

    // Deepest nesting the binary loader accepts; deeper records are damage.
    static constexpr int maxLoadDepth = 512;

private:
    friend class ptree;
    pnode(pnode const&) = delete;
    pnode& operator=(pnode const&) = delete;

    void setowner(ptree* owner);  // this node and its whole subtree
    void settree(int level, ptree* owner);  // setlevel and setowner in one walk
    void unlink();                // out of its sibling chain, fixing first links
    void link(pnode* node);       // node as the last child (addchild without its check)
    int loadrecord(std::FILE* f, long long* left, int depth);
    void freeloaded();  // frees the data blocks the loader made in the subtree
    void discard();     // freeloaded, then deletes the node with its subtree
    void putText(char const* s, std::size_t n);
    void freeText();

    int level_;
    int tag_;
    char* text_;
    pnode* next_;
    pnode* prev_;
    pnode* child_;
    pnode* lastch_;
    pnode* parent_;
    ptree* owner_;
    dataptr data_;
    char short_[16];  // holds texts of up to 15 characters
};

class ptree {
public:
    ptree();
    virtual ~ptree();

    virtual void clear();
    virtual void printf();
    virtual int savetofile(std::FILE* f);
    // Through a file beside the old one (filesave): 0 when anything failed, and
    // the old file is then as it was.
    virtual int savetofile(char const* path);
    virtual int loadfromfile(std::FILE* f);
    virtual int loadfromfile(char const* path);
    virtual pnode* search(char const* text, pnode* start);

    pnode* getfirst() const { return first_; }
    pnode* getlast() const { return last_; }

    void addnode(pnode* node, pnode* parent);
    void addnode(char const* text, pnode* parent);
    void insert_node_after(pnode* node, pnode* existing);
    void insert_node_before(pnode* node, pnode* existing);
    void delnode(pnode* node);

    pnode* getnext(pnode* node) const;
    pnode* getprev(pnode* node) const;
    pnode* getfirstch(pnode* parent) const;
    pnode* getlastch(pnode* parent) const;
    pnode* getnextch(pnode* parent, pnode* node) const;
    pnode* getprevch(pnode* parent, pnode* node) const;
    void moveto(pnode* node, pnode* newParent);

    int count() const;
    int countall() const;

protected:
    // Links a new node without children as the last child of parent (null: at
    // the top) in constant time; parent belongs to this tree.
    void append(pnode* node, pnode* parent);

private:
    friend class pnode;
    ptree(ptree const&) = delete;
    ptree& operator=(ptree const&) = delete;

    pnode* first_;
    pnode* last_;
};
