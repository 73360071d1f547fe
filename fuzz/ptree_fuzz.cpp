// Covers: core/ptree.cpp
// Generic tree's binary loader: any bytes give a tree or a negative result,
// never a crash or an allocation beyond the input; a loaded tree saved and
// loaded again saves the same bytes.
#include <cstdio>
#include <string>

#include "core/ptree.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/ptree_support.h"

using fuzz::saved;

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    {
        // One record with its subtree.
        std::FILE* f = fuzz::openBytes(data, size);
        if (!f) return 0;
        pnode node;
        int r = node.loadfromfile(f);
        std::fclose(f);
        if (r > static_cast<long>(size)) fuzz::fail("node read more than the input");
        if (r > 0) (void)node.countall();
        fuzz::freeData(node.getfirstch());
        delete[] static_cast<char*>(node.getdata());
        node.cleardata();
        node.clear();
    }

    std::FILE* f = fuzz::openBytes(data, size);
    if (!f) return 0;
    fuzz::Tree tree;
    int r = tree.loadfromfile(f);
    std::fclose(f);
    if (r > static_cast<long>(size)) fuzz::fail("tree read more than the input");
    if (!tree.getfirst()) return 0;  // a damaged record keeps the nodes before it
    (void)tree.search("Main", nullptr);
    std::string once = saved(tree);
    std::FILE* g = fmemopen(&once[0], once.size(), "rb");
    if (!g) return 0;
    fuzz::Tree again;
    int r2 = again.loadfromfile(g);
    std::fclose(g);
    if (r2 != static_cast<int>(once.size())) fuzz::fail("saved tree does not load whole");
    if (again.countall() != tree.countall()) fuzz::fail("node count changed");
    if (saved(again) != once) fuzz::fail("saved tree changed when loaded and saved again");
    return 0;
}
