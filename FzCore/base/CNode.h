#pragma once

namespace GEngine {

// An intrusive tree node. The children of a node form a circular doubly linked ring
// (the first child's previous is the last child); the parent keeps only the first
// child. A node outside any ring points to itself both ways. Children are owned by
// their parent: destroying a node destroys its subtree.
//
// Iterate children with FindFirstChild() / FindNextChild(c) until null; a loop that
// detaches or deletes the current child must fetch the next one first.
class CNode {
public:
    CNode();
    virtual ~CNode();
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;

    // A new unlinked node; subclasses decide what copying means.
    virtual CNode* Copy();
    // Resets target to the unlinked state (it keeps no links into any tree).
    virtual void Copy(CNode* target);

    // Appends child as the last child, moving it from its old parent if any.
    void Attach(CNode* child);
    // Moves this node to be the last child of parent; null just detaches it.
    void AttachTo(CNode* parent);
    // Unlinks this node from its parent's ring.
    void Detach();
    // Inserts this (detached) node right after sibling, under sibling's parent.
    void AddBehind(CNode* sibling);
    // Inserts this (detached) node as the first child of parent.
    void AddToBegin(CNode* parent);

    CNode* FindFirstChild() const { return m_pFirstChild; }
    // The sibling after child, or null when child is the last one or not (any
    // longer) a child of this node.
    CNode* FindNextChild(CNode* child) const;
    CNode* FindLastChild() const { return m_pFirstChild ? m_pFirstChild->m_pPrev : nullptr; }
    // The sibling before child, or null when child is the first one or has no parent.
    CNode* FindPrevChild(CNode* child) const;

    // True when node is a proper ancestor of this node.
    bool isChildOf(const CNode* node) const;

    // Detaches and deletes every child.
    void removeAllChilds();

    CNode* getParent() const { return m_pParent; }
    // Raw ring links (a node outside any ring links to itself).
    CNode* getPrevSibling() const { return m_pPrev; }
    CNode* getNextSibling() const { return m_pNext; }

private:
    // Links this detached node into parent's ring between prev and prev's next.
    void linkAfter(CNode* prev, CNode* parent);

    CNode* m_pParent = nullptr;
    CNode* m_pFirstChild = nullptr;
    CNode* m_pPrev;
    CNode* m_pNext;
};

} // namespace GEngine
