// Named value lists.
#include "engine/atomlist.h"

#include <cstring>
#include <utility>

// Holds values with optional descriptions in one vector, in the order they were added. Both ways
// of adding end in the pointer form of addatom, and a name lookup is a linear search whose index
// feeds getAtom. Removing an entry shifts the ones behind it, so an index held across a removal
// may mean another entry.
atomlist::~atomlist() { clear(); }

void atomlist::clear()
{
    entries_.clear();
    entries_.shrink_to_fit();
}

std::unique_ptr<char[]> atomlist::copytext(char const* text)
{
    if (!text)
        return nullptr;
    size_t const n = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[n]);
    std::memcpy(copy.get(), text, n);
    return copy;
}

void atomlist::addatom(atom* value, char const* name, char const* desc)
{
    if (!value)
        return;
    // Owned from here on, so an exception in setname, copytext or push_back still frees the value.
    std::unique_ptr<atom> owned(value);
    if (name)
        owned->setname(name);
    entries_.push_back(entry{std::move(owned), copytext(desc)});
}

void atomlist::addatom(atom const& value, char const* desc)
{
    addatom(new atom(value), nullptr, desc);
}

bool atomlist::replaceatom(int index, atom* value, char const* name, char const* desc)
{
    if (!value || !inside(index))
        return false;
    std::unique_ptr<atom> owned(value);
    if (name)
        owned->setname(name);
    entry& e = entries_[static_cast<size_t>(index)];
    e.value = std::move(owned);
    // The copy is complete before the old description is freed, so desc may be this entry's own
    // text.
    e.desc = copytext(desc);
    return true;
}

void atomlist::delatom(int index)
{
    if (!inside(index))
        return;
    if (count() == 1) {
        clear();
        return;
    }
    entries_.erase(entries_.begin() + index);
}

atom const* atomlist::getAtom(int index) const
{
    if (!inside(index))
        return &nullatom;
    return entries_[static_cast<size_t>(index)].value.get();
}

int atomlist::findAtom(char const* name, bool /*flag*/) const
{
    if (!name)
        return -1;
    for (int i = 0; i < count(); ++i) {
        char const* own = entries_[static_cast<size_t>(i)].value->name();
        if (own && std::strcmp(own, name) == 0)
            return i;
    }
    return -1;
}

atom const* atomlist::atomByName(char const* name) const
{
    // An unknown name gives -1, which getAtom turns into nullatom.
    return getAtom(findAtom(name, true));
}

char const* atomlist::getDesc(int index) const
{
    if (!inside(index))
        return nullptr;
    return entries_[static_cast<size_t>(index)].desc.get();
}
