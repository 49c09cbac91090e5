/*
 * Draws a tree by recursion alone: each call passes on to the first child, then to the next
 * sibling.
 */
#include "FzCore/base/CObject.h"

namespace GEngine {

void CObject::Draw(float time, void* data) {
    onDraw(time, data);
    if (CNode* child = FindFirstChild()) static_cast<CObject*>(child)->Draw(time, data);
    CNode* parent = getParent();
    if (parent && parent->FindLastChild() != this) static_cast<CObject*>(getNextSibling())->Draw(time, data);
}

void CObject::onDraw(float, void*) {}

} // namespace GEngine
