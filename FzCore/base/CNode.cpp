/*
 * Keeps the child rings of the tree consistent while nodes are added, moved and removed. Attach(),
 * AddBehind() and AddToBegin() splice through linkAfter() when there is a ring to join, and
 * Detach() undoes this, leaving the node linked to itself. The inserts rely on that state:
 * Attach() brings it about, the other two assert it.
 */
#include "FzCore/base/CNode.h"

#include <cassert>

namespace GEngine {

CNode::CNode() : m_pPrev(this), m_pNext(this) {}

CNode::~CNode() {
    Detach();
    // Each child's destructor unlinks it from this ring, so this ends when it is empty.
    while (m_pFirstChild) delete m_pFirstChild;
}

CNode* CNode::Copy() { return new CNode(); }

void CNode::Copy(CNode* target) {
    if (!target) return;
    target->m_pParent = nullptr;
    target->m_pFirstChild = nullptr;
    target->m_pPrev = target;
    target->m_pNext = target;
}

void CNode::linkAfter(CNode* prev, CNode* parent) {
    m_pParent = parent;
    m_pPrev = prev;
    m_pNext = prev->m_pNext;
    // The old next node is reached through prev, so this must come before prev's own link is
    // overwritten.
    prev->m_pNext->m_pPrev = this;
    prev->m_pNext = this;
}

void CNode::Attach(CNode* child) {
    if (!child) return;
    assert(child != this && !isChildOf(child) && "a node cannot become its own descendant");
    // Must precede the test of m_pFirstChild: if child was already the only child here, the ring
    // is now empty and child has to become its head again.
    child->Detach();
    if (m_pFirstChild) {
        child->linkAfter(m_pFirstChild->m_pPrev, this);
    } else {
        child->m_pParent = this;
        m_pFirstChild = child;
    }
}

void CNode::AttachTo(CNode* parent) {
    Detach();
    if (parent) parent->Attach(this);
}

void CNode::Detach() {
    if (m_pParent) {
        // An only child has itself as next, so the parent is left with no first child.
        if (m_pParent->m_pFirstChild == this) m_pParent->m_pFirstChild = (m_pNext != this) ? m_pNext : nullptr;
        m_pPrev->m_pNext = m_pNext;
        m_pNext->m_pPrev = m_pPrev;
        m_pParent = nullptr;
    }
    m_pPrev = this;
    m_pNext = this;
}

void CNode::AddBehind(CNode* sibling) {
    if (!sibling) return;
    assert(!m_pParent && m_pNext == this && "AddBehind needs a detached node");
    linkAfter(sibling, sibling->m_pParent);
}

void CNode::AddToBegin(CNode* parent) {
    if (!parent) return;
    assert(!m_pParent && m_pNext == this && "AddToBegin needs a detached node");
    if (parent->m_pFirstChild)
        linkAfter(parent->m_pFirstChild->m_pPrev, parent);
    else
        m_pParent = parent;
    // The node was spliced between last and first, just where an append goes; moving the head is
    // what makes it first. X added to A, B, C gives X, A, B, C.
    parent->m_pFirstChild = this;
}

CNode* CNode::FindNextChild(CNode* child) const {
    // A child detached (or moved) during a walk has left this ring: its own links
    // point at itself, so following them would never reach the end.
    if (!child || child->m_pParent != this) return nullptr;
    CNode* next = child->m_pNext;
    return next == m_pFirstChild ? nullptr : next;
}

CNode* CNode::FindPrevChild(CNode* child) const {
    if (!child || !child->m_pParent || child->m_pParent->m_pFirstChild == child) return nullptr;
    return child->m_pPrev;
}

bool CNode::isChildOf(const CNode* node) const {
    if (!node) return false;
    for (const CNode* p = m_pParent; p; p = p->m_pParent)
        if (p == node) return true;
    return false;
}

void CNode::removeAllChilds() {
    while (CNode* c = m_pFirstChild) {
        c->Detach();
        delete c;
    }
}

} // namespace GEngine
