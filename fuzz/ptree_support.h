// The generic tree's targets: a tree that frees the data blocks its loaded
// nodes own.
#pragma once

#include "core/ptree.h"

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

}  // namespace fuzz
