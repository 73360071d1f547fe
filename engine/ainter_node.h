// ainternode: a node of the interpreter's token tree. It keeps the token's
// start position (its data slot, of size 4, points at it), the catalogue row
// of an operator or function, the height the operator pass gives it and the
// span of a group read as a literal, and the value of a number or a pair.
// Freed nodes, and the blocks of freed pair values, wait on free lists for
// the next line's tokens.
#pragma once

#include <cstddef>
#include <memory>

#include "core/ptree.h"
#include "engine/atom.h"

struct ainternode : pnode {
    // A node with the first length characters of text; a position of 0
    // leaves the data slot empty (no position).
    ainternode(char const* text, int length, int tag, int position);

    static ainternode* of(pnode* node) { return static_cast<ainternode*>(node); }

    int pos = 0;
    int row = -1;          // catalogue row, -1 for none
    bool rowCase = false;  // the case rule the row was looked up with
    int height = 1;        // height of the subtree (operator pass)
    int binary = -1;       // binary operator level while bare (operator pass)
    // An operator of a chain after its first: its left operand is the value
    // the one before it gave.
    bool chained = false;
    // A group read as one value by the value reader (a vector in square
    // brackets, a complex number written as the calculator writes it): its
    // text runs from pos to end (0: to the end of the line).
    bool literal = false;
    int end = 0;
    // The value of a number token (ttInteger, ttDouble, ttExponent), read
    // once by the tokenizer.
    double number = 0;
    // The value of a complex pair read as a literal, read once by the
    // operator pass (held apart: most nodes have none).
    struct freePair {
        void operator()(atom* value) const noexcept;
    };
    std::unique_ptr<atom, freePair> pair;
    static atom* newPair(atom&& value);

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
};
