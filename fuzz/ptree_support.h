// The generic tree's targets: a tree that frees the data blocks its loaded
// nodes own, and the bytes a tree saves.
#pragma once

#include <string>

#include "core/ptree.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

// Data blocks of loaded nodes belong to the caller.
inline void freeData(pnode* n)
{
    for (; n; n = n->getnext()) {
        freeData(n->getfirstch());
        delete[] static_cast<char*>(n->getdata());
        n->cleardata();
    }
}

struct Tree : ptree {
    ~Tree() override { freeData(getfirst()); }
};

// The bytes the tree saves.
inline std::string saved(ptree& t)
{
    Sink sink;
    t.savetofile(sink.f);
    return sink.bytes();
}

}  // namespace fuzz
