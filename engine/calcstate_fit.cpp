// A state document kept within the bound of a state file: elements of a list
// left out, one by one, until what is written fits.
#include "engine/calcstate.h"

namespace {

int depthOf(xmlnode* element)
{
    int depth = 0;
    for (pnode* p = element ? element->getparent() : nullptr; p; p = p->getparent())
        ++depth;
    return depth;
}

}  // namespace

int leaveOutChildren(xmlnode* list, bool fromEnd, int group, long long most, long long& size)
{
    if (!list || group < 1)
        return 0;
    int const depth = depthOf(list) + 1;
    int left = 0;
    while (size > most && list->getFirstCh()) {
        // The list's own tags only get shorter when its last child goes.
        for (int i = 0; i < group; ++i) {
            xmlnode* child = fromEnd ? list->getLastCh() : list->getFirstCh();
            if (!child)
                break;
            size -= child->saveToString(depth).Length();
            list->delchild(child);
        }
        ++left;
    }
    return left;
}
