// Internals the XML files share: the element view of a tree node.
#pragma once

#include "core/kqxml.h"

namespace kqxml {

inline xmlnode* asElement(pnode* n)
{
    return dynamic_cast<xmlnode*>(n);
}

}  // namespace kqxml
