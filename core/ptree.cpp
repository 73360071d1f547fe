// The tree's nodes, links, texts and record files.
#include "core/ptree.h"

#include <climits>
#include <cstring>
#include <string>

#include "core/filesave.h"
#include "core/platform.h"

namespace {

// Stores v low byte first, whatever byte order the machine uses, so record files read the same
// everywhere. The value 258 becomes the bytes 2, 1, 0, 0. Going through unsigned keeps the shifts
// well defined for negative values such as the level -1.
void putWord(unsigned char* p, int v)
{
    unsigned u = static_cast<unsigned>(v);
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
    p[2] = static_cast<unsigned char>(u >> 16);
    p[3] = static_cast<unsigned char>(u >> 24);
}

// The inverse of putWord. Each byte is widened to unsigned before its shift, because a high byte
// of 128 or more would otherwise shift into the sign bit of an int.
int getWord(unsigned char const* p)
{
    unsigned u = static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8) |
                 (static_cast<unsigned>(p[2]) << 16) | (static_cast<unsigned>(p[3]) << 24);
    return static_cast<int>(u);
}

// Bytes left in a seekable stream, -1 when the stream cannot tell.
long long bytesLeft(std::FILE* f)
{
    long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    long end = std::ftell(f);
    // The position must be put back, since the caller goes on to read its records from here.
    if (std::fseek(f, here, SEEK_SET) != 0 || end < here)
        return -1;
    return static_cast<long long>(end) - here;
}

// Reads n bytes in bounded steps, so a damaged length cannot make a huge allocation
// before the stream runs dry. Returns the number of bytes read.
std::size_t readBytes(std::FILE* f, std::string& out, std::size_t n)
{
    std::size_t const step = 65536;
    out.clear();
    while (out.size() < n) {
        // The last step takes only the remainder: 150000 bytes are read as 65536, 65536 and 18928.
        std::size_t want = n - out.size() < step ? n - out.size() : step;
        std::size_t had = out.size();
        out.resize(had + want);
        std::size_t got = std::fread(&out[had], 1, want, f);
        // Cut back to what really arrived, so the returned size never counts bytes that resize
        // merely zero-filled.
        out.resize(had + got);
        if (got < want)
            break;
    }
    return out.size();
}

// bytes is how much of the record had been read when it failed. The code only picks the message;
// callers choose their own return value.
void reportNode(int bytes, int code)
{
    if (code == 1)
        std::printf("Error reading node (Readed %d byte(s), Error 1)\n", bytes);
    else
        std::printf("Error reading node (Readed %d byte(s), Error 2 )\n", bytes);
}

}  // namespace

// ---------------------------------------------------------------- pnode

pnode::pnode(char const* text)
    : level_(-1), tag_(0), text_(nullptr), next_(nullptr), prev_(nullptr),
      child_(nullptr), lastch_(nullptr), parent_(nullptr), owner_(nullptr)
{
    if (text)
        putText(text, std::strlen(text));
}

pnode::~pnode()
{
    freeText();
}

// The inline buffer is part of the node and must not reach delete[]. Afterwards getText() gives
// null, which differs from an empty text.
void pnode::freeText()
{
    if (text_ != short_)
        delete[] text_;
    text_ = nullptr;
}

void pnode::putText(char const* s, std::size_t n)
{
    // Short texts live in the node; s may be the node's own text.
    char* t = n < sizeof short_ ? short_ : new char[n + 1];
    // memmove, because the source and short_ may overlap, for instance when a node is given a tail
    // of its own short text. A text of 15 characters plus its NUL just fills short_; one of 16
    // goes to a heap block of 17 bytes.
    std::memmove(t, s, n);
    t[n] = '\0';
    // The old block is released only after the copy, since s may point into it.
    if (text_ != t && text_ != short_)
        delete[] text_;
    text_ = t;
}

void pnode::setdata(int size, void* pointer)
{
    data_.size = size;
    data_.pointer = pointer;
}

void* pnode::getdata()
{
    return data_.pointer;
}

int pnode::getdatasize()
{
    return data_.size;
}

void pnode::cleardata()
{
    data_.size = 0;
    data_.pointer = nullptr;
}

// Deletes depth first, reading the next link before its node goes away. Data slots are emptied but
// what they point to is not freed, so the owner of those blocks must release them beforehand.
void pnode::clear()
{
    pnode* c = child_;
    while (c) {
        pnode* n = c->next_;
        c->clear();
        c->cleardata();
        delete c;
        c = n;
    }
    child_ = lastch_ = nullptr;
}

void pnode::setText(char const* text)
{
    if (text)
        putText(text, std::strlen(text));
    else
        freeText();
}

void pnode::setText(char const* text, int length)
{
    // A length of zero or less gives an empty text, not the null text that setText(nullptr)
    // leaves.
    putText(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

void pnode::setlevel(int level)
{
    level_ = level;
    for (pnode* c = child_; c; c = c->next_)
        c->setlevel(level + 1);
}

void pnode::setowner(ptree* owner)
{
    owner_ = owner;
    for (pnode* c = child_; c; c = c->next_)
        c->setowner(owner);
}

// On success the node belongs to this one and is deleted by its clear(). It must be out of any
// other sibling chain beforehand, because link overwrites its pointers without mending the old
// neighbours. When the call is refused, the node stays with the caller.
void pnode::addchild(pnode* node)
{
    if (!node)
        return;
    // Attaching a node below itself would make a cycle.
    for (pnode* p = this; p; p = p->parent_)
        if (p == node)
            return;
    link(node);
}

void pnode::link(pnode* node)
{
    pnode* last = lastch_;
    if (last)
        last->next_ = node;
    else
        child_ = node;
    lastch_ = node;
    node->prev_ = last;
    node->next_ = nullptr;
    node->parent_ = this;
    // The node may bring a subtree, so levels and owner are renewed all the way down.
    node->settree(level_ + 1, owner_);
}

void pnode::settree(int level, ptree* owner)
{
    level_ = level;
    owner_ = owner;
    for (pnode* c = child_; c; c = c->next_)
        c->settree(level + 1, owner);
}

// Takes the node out in two mirrored halves: what pointed forward to it, then what pointed back.
// Without a neighbour on one side, the matching end pointer of the parent, or of the tree for a
// top node, is moved instead. The comparisons with this make a second call harmless: owner_ is
// still set, but the tree's ends no longer name the node.
void pnode::unlink()
{
    if (prev_)
        prev_->next_ = next_;
    else if (parent_) {
        if (parent_->child_ == this)
            parent_->child_ = next_;
    } else if (owner_ && owner_->first_ == this)
        owner_->first_ = next_;
    if (next_)
        next_->prev_ = prev_;
    else if (parent_) {
        if (parent_->lastch_ == this)
            parent_->lastch_ = prev_;
    } else if (owner_ && owner_->last_ == this)
        owner_->last_ = prev_;
    // level_ and owner_ keep their old values here; moveto relies on link to renew them.
    next_ = prev_ = nullptr;
    parent_ = nullptr;
}

// Ignores a node that is not a direct child. Unlinking comes first, so the siblings and the end
// pointers never refer to freed memory.
void pnode::delchild(pnode* node)
{
    if (!node || node->parent_ != this)
        return;
    node->unlink();
    node->clear();
    delete node;
}

pnode* pnode::getfirst()
{
    pnode* n = this;
    while (n->prev_)
        n = n->prev_;
    return n;
}

pnode* pnode::getlast()
{
    pnode* n = this;
    while (n->next_)
        n = n->next_;
    return n;
}

// Gives null when node is not a direct child of this one, so a walk cannot stray into another
// node's children.
pnode* pnode::getnextch(pnode* node) const
{
    return node && node->parent_ == this ? node->next_ : nullptr;
}

pnode* pnode::getprevch(pnode* node) const
{
    return node && node->parent_ == this ? node->prev_ : nullptr;
}

// The node becomes the last child of newParent, even if that is already its parent. The walk
// upwards refuses a target that is the node itself or lies below it, which would cut the subtree
// off in a cycle. The target may be in another tree, as link passes on its owner.
void pnode::moveto(pnode* newParent)
{
    if (!newParent)
        return;
    for (pnode* p = newParent; p; p = p->parent_)
        if (p == this)
            return;
    unlink();
    newParent->link(this);
}

void pnode::printf(int indent)
{
    // The width pads a single blank: indent 0 gives 1 space, indent 2 gives 7.
    std::printf("%*s[%s];Level=%d\n", indent * 3 + 1, " ", text_ ? text_ : "", level_);
    for (pnode* c = child_; c; c = c->next_)
        c->printf(indent + 1);
}

int pnode::count() const
{
    int n = 0;
    for (pnode* c = child_; c; c = c->next_)
        ++n;
    return n;
}

// Counts everything below the node but not the node itself. With children A, which has two leaves,
// and B, the sum is (1 + 2) + (1 + 0) = 4.
int pnode::countall() const
{
    int n = 0;
    for (pnode* c = child_; c; c = c->next_)
        n += 1 + c->countall();
    return n;
}

// Writes a header of six words (record size, tag, level, number of children, text length, data
// length), then the text without its NUL, the data bytes and the children's records. The size
// covers this record alone: a text of 3 characters without data gives 27, however many children
// follow.
int pnode::savetofile(std::FILE* f)
{
    if (!f)
        return 0;
    int textLen = text_ ? static_cast<int>(std::strlen(text_)) : 0;
    // A size set without a pointer is written as 0, so the header never announces bytes that do
    // not follow.
    int dataLen = data_.pointer && data_.size > 0 ? data_.size : 0;
    int words[6] = {24 + textLen + dataLen, tag_, level_, count(), textLen, dataLen};
    int result = 0;
    for (int w : words) {
        unsigned char b[4];
        putWord(b, w);
        result += static_cast<int>(std::fwrite(b, 4, 1, f));
    }
    if (textLen)
        result += static_cast<int>(std::fwrite(text_, 1, static_cast<std::size_t>(textLen), f));
    if (dataLen)
        result += static_cast<int>(std::fwrite(data_.pointer, 1, static_cast<std::size_t>(dataLen), f));
    for (pnode* c = child_; c; c = c->next_)
        result += c->savetofile(f);
    return result;
}

int pnode::loadfromfile(std::FILE* f)
{
    if (!f)
        return 0;
    // A result of -1 switches off the checks against the remaining length; the record is then
    // judged by its own numbers and by short reads.
    long long left = bytesLeft(f);
    return loadrecord(f, &left, 0);
}

// Reads one record and its subtree. A record whose lengths or counts do not fit
// the record or the rest of the file, or whose announced children are missing,
// is damage (negative result); the caller then discards the node.
int pnode::loadrecord(std::FILE* f, long long* left, int depth)
{
    unsigned char head[24];
    std::size_t got = std::fread(head, 1, 4, f);
    // Only a clean end before the first byte gives 0, which ptree::loadfromfile takes as the end
    // of the list. One to three bytes, or a read error, is damage.
    if (got == 0 && std::feof(f))
        return 0;
    if (got != 4) {
        reportNode(static_cast<int>(got), 1);
        return -1;
    }
    got += std::fread(head + 4, 1, 20, f);
    if (got != 24) {
        reportNode(static_cast<int>(got), 2);
        return -2;
    }
    int size = getWord(head);
    tag_ = getWord(head + 4);
    level_ = getWord(head + 8);
    int children = getWord(head + 12);
    int textLen = getWord(head + 16);
    int dataLen = getWord(head + 20);

    // Children are attached below the level read, so a record with children
    // needs room for their levels (a level near INT_MAX would overflow).
    bool sound = children >= 0 && textLen >= 0 && dataLen >= 0 && depth <= maxLoadDepth &&
                 static_cast<long long>(size) == 24LL + textLen + dataLen &&
                 (children == 0 || level_ < INT_MAX - maxLoadDepth - 1);
    // Each announced child needs at least its 24-byte header. With 100 bytes left, a text of 20
    // and 3 children, 76 remain after this header and 56 after the text; 72 are needed, so the
    // record is refused before any child is made.
    if (sound && *left >= 0) {
        *left -= 24;
        // Summed in 64 bits, because two lengths that each fit an int may together exceed it.
        long long body = static_cast<long long>(textLen) + dataLen;
        sound = body <= *left && static_cast<long long>(children) * 24 <= *left - body;
    }
    if (!sound) {
        reportNode(24, 2);
        return -2;
    }

    long long total = 24;
    std::string buf;
    // A length of 0 leaves the text null, so null and empty texts both come back as null.
    if (textLen) {
        std::size_t n = readBytes(f, buf, static_cast<std::size_t>(textLen));
        total += static_cast<long long>(n);
        if (n != static_cast<std::size_t>(textLen)) {
            reportNode(static_cast<int>(total), 2);
            return -2;
        }
        putText(buf.data(), buf.size());
    }
    if (dataLen) {
        std::size_t n = readBytes(f, buf, static_cast<std::size_t>(dataLen));
        total += static_cast<long long>(n);
        if (n != static_cast<std::size_t>(dataLen)) {
            reportNode(static_cast<int>(total), 2);
            return -2;
        }
        // The block must be a new char[], because freeloaded releases it with delete[] on a char
        // pointer if a later part of the load fails.
        char* block = new char[buf.size()];
        std::memcpy(block, buf.data(), buf.size());
        setdata(dataLen, block);
    }
    // An unknown length must stay -1; subtracting from it would turn it into another negative
    // number for no use.
    if (*left >= 0)
        *left -= static_cast<long long>(textLen) + dataLen;

    for (int i = 0; i < children; ++i) {
        pnode* child = new pnode;
        int r = child->loadrecord(f, left, depth + 1);
        // A 0 from a child means the file ended although the parent announced more, so it is
        // turned into -1 and cannot pass for a normal end further up.
        if (r <= 0) {
            if (r == 0)
                reportNode(0, 1);  // an announced child is missing
            // The child is not attached yet, so the caller's discard of the parent would not reach
            // it.
            child->discard();
            return r < 0 ? r : -1;
        }
        // Attaching replaces the level the child read from the file with the parent's level plus
        // 1, and does so for its subtree too.
        addchild(child);
        total += r;
        // The total is returned as an int, so it is held to that range after each child. This
        // child is already attached and goes when the parent is discarded.
        if (total > INT_MAX) {
            reportNode(INT_MAX, 2);
            return -2;
        }
    }
    return static_cast<int>(total);
}

// The blocks must be freed first, since clear() empties the slots that point to them. The node
// must come from new and be in no chain, and nothing may use it afterwards.
void pnode::discard()
{
    freeloaded();
    clear();
    delete this;
}

// Only for nodes filled by the loader: it deletes every data pointer in the subtree as a char
// array, which would be wrong for pointers set by others.
void pnode::freeloaded()
{
    for (pnode* c = child_; c; c = c->next_)
        c->freeloaded();
    delete[] static_cast<char*>(data_.pointer);
    cleardata();
}

// ---------------------------------------------------------------- ptree

ptree::ptree() : first_(nullptr), last_(nullptr)
{
}

ptree::~ptree()
{
    ptree::clear();
}

// Deletes the nodes but, like pnode::clear, leaves the blocks in their data slots to whoever owns
// them.
void ptree::clear()
{
    pnode* n = first_;
    while (n) {
        pnode* next = n->next_;
        n->clear();
        delete n;
        n = next;
    }
    first_ = last_ = nullptr;
}

void ptree::addnode(pnode* node, pnode* parent)
{
    if (!node)
        return;
    if (parent) {
        // With a parent from another tree nothing is linked, and the node still belongs to the
        // caller.
        if (parent->owner_ == this)
            parent->addchild(node);
        return;
    }
    pnode* last = last_;
    if (last)
        last->next_ = node;
    else
        first_ = node;
    last_ = node;
    node->prev_ = last;
    node->next_ = nullptr;
    node->parent_ = nullptr;
    // A top node has level 0; its subtree is numbered from there.
    node->setlevel(0);
    node->setowner(this);
}

void ptree::append(pnode* node, pnode* parent)
{
    // The references select the end pointers of the parent or of the tree, so the same steps serve
    // both.
    pnode*& first = parent ? parent->child_ : first_;
    pnode*& last = parent ? parent->lastch_ : last_;
    if (last)
        last->next_ = node;
    else
        first = node;
    // Must come before last is assigned, because last is a reference to the stored end pointer and
    // would already name the node itself.
    node->prev_ = last;
    node->next_ = nullptr;
    last = node;
    node->parent_ = parent;
    node->level_ = parent ? parent->level_ + 1 : 0;
    node->owner_ = this;
}

void ptree::addnode(char const* text, pnode* parent)
{
    // Tested before the node is made; otherwise a refused parent would leave a new node that
    // nobody owns.
    if (parent && parent->owner_ != this)
        return;
    addnode(new pnode(text), parent);
}

void ptree::insert_node_after(pnode* node, pnode* existing)
{
    if (!node || !existing || node == existing)
        return;
    node->prev_ = existing;
    // Taken over before existing->next_ is overwritten below, or the rest of the chain would be
    // lost.
    node->next_ = existing->next_;
    if (existing->next_)
        existing->next_->prev_ = node;
    else if (existing->parent_) {
        if (existing->parent_->lastch_ == existing)
            existing->parent_->lastch_ = node;
    } else if (last_ == existing)
        last_ = node;
    existing->next_ = node;
    node->parent_ = existing->parent_;
    node->setowner(this);
}

void ptree::insert_node_before(pnode* node, pnode* existing)
{
    if (!node || !existing || node == existing)
        return;
    node->next_ = existing;
    node->prev_ = existing->prev_;
    // A first node that its list does not start with (not of this tree) makes
    // that list its own chain, last node and all.
    if (existing->prev_)
        existing->prev_->next_ = node;
    else if (existing->parent_) {
        if (existing->parent_->child_ != existing)
            existing->parent_->lastch_ = existing->getlast();
        existing->parent_->child_ = node;
    } else {
        if (first_ != existing)
            last_ = existing->getlast();
        first_ = node;
    }
    existing->prev_ = node;
    node->parent_ = existing->parent_;
    node->setowner(this);
}

// Works at any depth, since unlink mends either the parent's or the tree's end pointers. Nodes
// owned by another tree are left alone.
void ptree::delnode(pnode* node)
{
    if (!node || node->owner_ != this)
        return;
    node->unlink();
    node->clear();
    delete node;
}

pnode* ptree::getnext(pnode* node) const
{
    return node ? node->next_ : nullptr;
}

pnode* ptree::getprev(pnode* node) const
{
    return node ? node->prev_ : nullptr;
}

// A null parent stands for the top level; a parent from another tree gives null.
pnode* ptree::getfirstch(pnode* parent) const
{
    if (!parent)
        return first_;
    return parent->owner_ == this ? parent->child_ : nullptr;
}

pnode* ptree::getlastch(pnode* parent) const
{
    if (!parent)
        return getlast();
    return parent->owner_ == this ? parent->getlastch() : nullptr;
}

// With a null parent this steps along the top level, because top nodes have no parent.
pnode* ptree::getnextch(pnode* parent, pnode* node) const
{
    return node && node->parent_ == parent ? node->next_ : nullptr;
}

pnode* ptree::getprevch(pnode* parent, pnode* node) const
{
    return node && node->parent_ == parent ? node->prev_ : nullptr;
}

void ptree::moveto(pnode* node, pnode* newParent)
{
    if (node && newParent)
        node->moveto(newParent);
}

int ptree::count() const
{
    int n = 0;
    for (pnode* p = first_; p; p = p->next_)
        ++n;
    return n;
}

int ptree::countall() const
{
    int n = 0;
    for (pnode* p = first_; p; p = p->next_)
        n += 1 + p->countall();
    return n;
}

void ptree::printf()
{
    if (!first_) {
        std::printf("There are no nodes in this tree...\n");
        return;
    }
    std::printf("Tree contents %d (All=%d) elements...\n", count(), countall());
    for (pnode* p = first_; p; p = p->next_)
        p->printf(0);
}

// The file is just the top nodes' records one after another, with no header or count, so the
// loader reads until the stream ends.
int ptree::savetofile(std::FILE* f)
{
    if (!f)
        return 0;
    int result = 0;
    for (pnode* p = first_; p; p = p->next_)
        result += p->savetofile(f);
    return result;
}

int ptree::savetofile(char const* path)
{
    if (!path)
        return 0;
    // Beside the old file first: a failed save leaves it whole and gives 0.
    int result = 0;
    bool ok = filesave::save(path, "wb", [this, &result](std::FILE* f) {
        result = savetofile(f);
        return true;  // the stream's error flag tells
    });
    // result may already be counted when the save fails later, so it is dropped then. An empty
    // tree also gives 0.
    return ok ? result : 0;
}

// Adds the records behind the nodes already present; it does not clear the tree first. Damage
// gives -3, and the top nodes completed before it stay linked.
int ptree::loadfromfile(std::FILE* f)
{
    if (!f)
        return 0;
    long long left = bytesLeft(f);
    long long sum = 0;
    for (;;) {
        pnode* node = new pnode;
        int r = node->loadrecord(f, &left, 0);
        if (r == 0) {
            delete node;
            break;
        }
        // The node is not in the tree yet at this point, so discard can delete it without
        // unlinking.
        if (r < 0 || sum + r > INT_MAX) {
            node->discard();
            std::printf("Error reading tree\n");
            return -3;
        }
        addnode(node, nullptr);
        sum += r;
    }
    return static_cast<int>(sum);
}

// A missing file gives 0, the same as an empty one; a file that exists but cannot be opened gives
// -4.
int ptree::loadfromfile(char const* path)
{
    if (!path || !platform::fileExists(path))
        return 0;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::printf("Error opening file %s...\n", path);
        return -4;
    }
    int result = loadfromfile(f);
    std::fclose(f);
    return result;
}

// Searches in pre-order below start, or the whole tree when start is null, and returns the first
// match. start itself is not compared. A null text is treated as empty on both sides, so searching
// for null finds the first node with no text.
pnode* ptree::search(char const* text, pnode* start)
{
    char const* want = text ? text : "";
    for (pnode* c = start ? getfirstch(start) : first_; c; c = c->next_) {
        if (std::strcmp(c->text_ ? c->text_ : "", want) == 0)
            return c;
        if (c->child_) {
            // c is never null here, so the nested search cannot begin again at the top.
            pnode* hit = search(text, c);
            if (hit)
                return hit;
        }
    }
    return nullptr;
}
