/*
 * Updates children in order until one does not fail; an empty or wholly failing list gives
 * Failure.
 */
#include "game/util/SelectorNode.h"

BTTaskStatus SelectorNode::_Update(int frameInterval) {
    for (const auto& child : m_ChildNodes) {
        const BTTaskStatus r = child->Update(frameInterval);
        if (r == BTTaskStatus::Failure) continue;
        if (r == BTTaskStatus::Inactive) return StartChild(child, true);
        return r;
    }
    return BTTaskStatus::Failure;
}
