// atomlist: an ordered list of named values, each with an optional
// description, looked up by exact name. The list owns what it holds; names
// need not be unique (lookups find the first entry of a name).
#pragma once

#include <memory>
#include <vector>

#include "engine/atom.h"

class atomlist {
public:
    atomlist() = default;
    ~atomlist();
    atomlist(atomlist const&) = delete;
    atomlist& operator=(atomlist const&) = delete;

    // Deletes every value and description.
    void clear();

    // Appends a heap value and takes it over (null: nothing happens). A name
    // replaces the value's own; a null name keeps it. The description is
    // copied; null gives an entry without one.
    void addatom(atom* value, char const* name, char const* desc);
    // Appends a copy of the value, keeping its name.
    void addatom(atom const& value, char const* desc);

    // Puts a heap value in place of the entry at index, named and described
    // as by addatom. True when the list took the value; otherwise (bad index,
    // null value) nothing changes and the caller still owns it.
    bool replaceatom(int index, atom* value, char const* name, char const* desc);

    // Removes the entry at index; the entries behind it move up.
    void delatom(int index);

    // Read-only access to the value at index, or to nullatom outside the list.
    atom const* getAtom(int index) const;
    atom const* operator[](int index) const { return getAtom(index); }

    // Index of the first entry whose value's name equals name byte for byte;
    // -1 for none or a null name. The flag is accepted and ignored.
    int findAtom(char const* name, bool flag) const;
    // The value a name holds, nullatom for none; the program does not call it.
    atom const* atomByName(char const* name) const;

    // The description at index; null for none or outside the list.
    char const* getDesc(int index) const;

    int count() const { return static_cast<int>(entries_.size()); }

private:
    struct entry {
        std::unique_ptr<atom> value;
        std::unique_ptr<char[]> desc;
    };

    bool inside(int index) const { return index >= 0 && index < count(); }
    static std::unique_ptr<char[]> copytext(char const* text);

    std::vector<entry> entries_;
};
