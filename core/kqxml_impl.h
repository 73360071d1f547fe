// Internals the XML files share: the text of an XString that may have none,
// and the element view of a tree node.
#pragma once

#include "core/kqxml.h"

namespace kqxml {

inline char const* chars(XString const& s)
{
    return s.c_str() ? s.c_str() : "";
}

inline xmlnode* asElement(pnode* n)
{
    return dynamic_cast<xmlnode*>(n);
}

}  // namespace kqxml
