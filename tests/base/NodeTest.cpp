/*
 * Checks the child links of CNode and the drawing walk of CObject on small trees. A test changes
 * links through calls such as Attach, Detach and AddBehind, then hands the parent and the expected
 * order to expectRing, or a loose node to expectUnlinked. Children live on the heap because a
 * parent deletes those still linked to it, while a node left detached has to be deleted by the
 * test. Counted and Drawn write names into a log owned by the test, which makes destruction and
 * draw order visible.
 */
#include "FzCore/base/CNode.h"
#include "FzCore/base/CObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace GEngine;

namespace {

// Children of n, walked the way the program walks them.
std::vector<CNode*> children(const CNode& n) {
    std::vector<CNode*> out;
    // The sibling links form a closed ring, so following getNextSibling would not end.
    // FindNextChild returns null after the last child, and that ends this loop.
    for (CNode* c = n.FindFirstChild(); c; c = n.FindNextChild(c)) out.push_back(c);
    return out;
}

// Checks every link of n's ring against the expected order.
void expectRing(const CNode& n, const std::vector<CNode*>& expected) {
    // A fatal failure returns from this helper only, not from the calling test. It keeps the index
    // checks below from running on a list of the wrong length.
    ASSERT_EQ(children(n), expected);
    if (expected.empty()) {
        EXPECT_EQ(n.FindFirstChild(), nullptr);
        EXPECT_EQ(n.FindLastChild(), nullptr);
        return;
    }
    const size_t k = expected.size();
    EXPECT_EQ(n.FindLastChild(), expected.back());
    for (size_t i = 0; i < k; ++i) {
        CNode* c = expected[i];
        EXPECT_EQ(c->getParent(), &n);
        // The ring wraps at both ends. With k = 3, the child at i = 2 has (2 + 1) % 3 = 0 as its
        // next, and the child at i = 0 has (0 + 3 - 1) % 3 = 2 as its previous. Adding k first
        // keeps the unsigned index from going below zero. With k = 1 the child is its own
        // neighbour.
        EXPECT_EQ(c->getNextSibling(), expected[(i + 1) % k]);
        EXPECT_EQ(c->getPrevSibling(), expected[(i + k - 1) % k]);
        EXPECT_EQ(n.FindPrevChild(c), i == 0 ? nullptr : expected[i - 1]);
    }
}

// An unlinked node is a ring of one: no parent, and both sibling links point at the node itself
// rather than at null.
void expectUnlinked(const CNode& n) {
    EXPECT_EQ(n.getParent(), nullptr);
    EXPECT_EQ(n.getPrevSibling(), &n);
    EXPECT_EQ(n.getNextSibling(), &n);
}

// Counts destructor calls and records their order.
struct Counted : CNode {
    explicit Counted(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // The log is written during destruction, so the vector must outlive the node. Tests declare it
    // before the nodes for that reason.
    ~Counted() override { m_log->push_back(m_name); }
    std::vector<std::string>* m_log;
    std::string m_name;
};

// Records draw order.
struct Drawn : CObject {
    Drawn(std::string* log, char name) : m_log(log), m_name(name) {}
    int getObjectType() override { return 0; }
    void onDraw(float time, void* data) override {
        m_log->push_back(m_name);
        EXPECT_EQ(time, 16.0f);
        // The pointer is only a marker that must arrive unchanged through the walk; it is not
        // dereferenced here.
        EXPECT_EQ(data, reinterpret_cast<void*>(0x42));
    }
    std::string* m_log;
    char m_name;
};

} // namespace

TEST(CNode, NewNodeIsUnlinked) {
    CNode n;
    expectUnlinked(n);
    EXPECT_EQ(n.FindFirstChild(), nullptr);
    EXPECT_EQ(n.FindLastChild(), nullptr);
    EXPECT_EQ(n.FindPrevChild(&n), nullptr);
}

TEST(CNode, DetachOnlyChildEmptiesParent) {
    CNode p;
    CNode* c = new CNode;
    p.Attach(c);
    expectRing(p, {c});
    c->Detach();
    expectRing(p, {});
    expectUnlinked(*c);
    c->Detach(); // a second time only resets the links
    expectUnlinked(*c);
    delete c;
}

TEST(CNode, AttachMovesAChildBetweenParents) {
    CNode p1, p2;
    CNode *a = new CNode, *b = new CNode, *c = new CNode;
    p1.Attach(a);
    p1.Attach(b);
    p2.Attach(c);
    // a is still linked under p1 here. Attach has to take it out of that ring before appending it
    // to p2, or both parents would claim it.
    p2.Attach(a);
    expectRing(p1, {b});
    expectRing(p2, {c, a});
    b->AttachTo(&p2);
    expectRing(p1, {});
    expectRing(p2, {c, a, b});
    // A null parent leaves b detached, so p2 no longer deletes it and the test must.
    b->AttachTo(nullptr);
    expectRing(p2, {c, a});
    expectUnlinked(*b);
    delete b;
    p1.Attach(nullptr);
    expectRing(p1, {});
}

TEST(CNode, AddToBeginAndAddBehind) {
    CNode p;
    CNode *a = new CNode, *b = new CNode, *n1 = new CNode, *n2 = new CNode, *solo = new CNode;
    p.Attach(a);
    p.Attach(b);
    n1->AddToBegin(&p);
    expectRing(p, {n1, a, b});
    // No parent is passed: n2 takes it from the sibling it is placed behind.
    n2->AddBehind(a);
    expectRing(p, {n1, a, n2, b});

    CNode empty;
    solo->AddToBegin(&empty);
    expectRing(empty, {solo});

    CNode* stray = new CNode;
    stray->AddBehind(nullptr);
    stray->AddToBegin(nullptr);
    expectUnlinked(*stray);
    delete stray;
}

TEST(CNode, FindNextOfLastAndPrevOfFirstAreNull) {
    CNode p;
    CNode *a = new CNode, *b = new CNode;
    p.Attach(a);
    p.Attach(b);
    EXPECT_EQ(p.FindNextChild(b), nullptr);
    EXPECT_EQ(p.FindPrevChild(a), nullptr);
    EXPECT_EQ(p.FindPrevChild(b), a);
    CNode loose;
    EXPECT_EQ(p.FindPrevChild(&loose), nullptr) << "no parent";
}

TEST(CNode, IsChildOfMeansProperAncestor) {
    CNode root;
    CNode* mid = new CNode;
    CNode* leaf = new CNode;
    root.Attach(mid);
    mid->Attach(leaf);
    EXPECT_TRUE(leaf->isChildOf(mid));
    EXPECT_TRUE(leaf->isChildOf(&root));
    EXPECT_FALSE(leaf->isChildOf(leaf));
    EXPECT_FALSE(leaf->isChildOf(nullptr));
    EXPECT_FALSE(root.isChildOf(leaf));
}

TEST(CNode, DeletingAParentDeletesTheSubtreeFirstToLast) {
    std::vector<std::string> log;
    CNode holder;
    Counted* root = new Counted(&log, "root");
    // The extra parent shows that deleting root also unlinks it. Otherwise holder would keep a
    // dangling child and delete it again at the end of the test.
    holder.Attach(root);
    Counted* a = new Counted(&log, "a");
    Counted* b = new Counted(&log, "b");
    root->Attach(a);
    root->Attach(b);
    a->Attach(new Counted(&log, "a1"));
    a->Attach(new Counted(&log, "a2"));
    b->Attach(new Counted(&log, "b1"));
    delete root;
    // Each destructor body runs before its base destroys the children.
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "a1", "a2", "b", "b1"}));
    expectRing(holder, {});
}

TEST(CNode, RemoveAllChildsKeepsTheParent) {
    std::vector<std::string> log;
    Counted p(&log, "p");
    // p lives on the stack and is still alive when the log is compared, so "p" is not in the
    // expected list. Its destructor adds the name later, while the log still exists.
    for (const char* n : {"x", "y", "z"}) p.Attach(new Counted(&log, n));
    p.removeAllChilds();
    EXPECT_EQ(log, (std::vector<std::string>{"x", "y", "z"}));
    expectRing(p, {});
}

TEST(CNode, CopyHooksMakeUnlinkedNodes) {
    CNode p;
    CNode* c = new CNode;
    p.Attach(c);
    CNode* copy = p.Copy();
    ASSERT_NE(copy, nullptr);
    expectUnlinked(*copy);
    EXPECT_EQ(copy->FindFirstChild(), nullptr) << "children are not copied";
    delete copy;
    CNode target;
    p.Copy(nullptr);
    // The overload with a target fills an existing node; the target must come out without a parent
    // or siblings even though p has a child.
    p.Copy(&target);
    expectUnlinked(target);
}

TEST(CNode, RandomOperationsKeepTheRingLikeAModel) {
    // A few parents and loose nodes; every operation is mirrored on plain vectors.
    std::mt19937 rng(2024);
    constexpr int kParents = 3, kNodes = 12;
    CNode parents[kParents];
    std::vector<CNode*> nodes;
    for (int i = 0; i < kNodes; ++i) nodes.push_back(new CNode);
    std::map<CNode*, std::vector<CNode*>> model;
    std::map<CNode*, CNode*> parentOf;

    // Does nothing for a node without a parent, as Detach does on the real node. The vector is
    // looked up through the map entry, so that entry is erased last.
    auto unlinkInModel = [&](CNode* n) {
        auto it = parentOf.find(n);
        if (it == parentOf.end()) return;
        auto& v = model[it->second];
        v.erase(std::find(v.begin(), v.end(), n));
        parentOf.erase(it);
    };

    for (int step = 0; step < 3000; ++step) {
        CNode* n = nodes[rng() % kNodes];
        CNode* p = &parents[rng() % kParents];
        switch (rng() % 4) {
        case 0: // Attach
            // Attach is called without a Detach first, so this case also covers moves between
            // parents and moves to the end of the same parent. The model matches by removing the
            // node before appending it.
            p->Attach(n);
            unlinkInModel(n);
            model[p].push_back(n);
            parentOf[n] = p;
            break;
        case 1: // Detach
            n->Detach();
            unlinkInModel(n);
            break;
        case 2: { // AddBehind a linked sibling
            CNode* s = nodes[rng() % kNodes];
            // A node cannot go behind itself, and an unlinked sibling has no parent ring to insert
            // into, so such draws are skipped.
            if (s == n || !parentOf.count(s)) break;
            n->Detach();
            unlinkInModel(n);
            n->AddBehind(s);
            auto& v = model[parentOf[s]];
            // The position is searched after n was removed, since that removal may shift s. From
            // [s, x, n] the model goes to [s, x] and then to [s, n, x].
            v.insert(std::find(v.begin(), v.end(), s) + 1, n);
            parentOf[n] = parentOf[s];
            break;
        }
        case 3: // AddToBegin
            n->Detach();
            unlinkInModel(n);
            n->AddToBegin(p);
            model[p].insert(model[p].begin(), n);
            parentOf[n] = p;
            break;
        }
        for (int i = 0; i < kParents; ++i) expectRing(parents[i], model[&parents[i]]);
        for (CNode* x : nodes)
            if (!parentOf.count(x)) expectUnlinked(*x);
        // Failures inside the helpers do not leave this loop. Stopping here reports the first bad
        // step instead of thousands that follow from it.
        if (testing::Test::HasFailure()) FAIL() << "at step " << step;
    }
    // Some nodes are still linked. Deleting a child must unlink it, or the parents' destructors
    // would delete it a second time.
    for (CNode* x : nodes) delete x;
    for (int i = 0; i < kParents; ++i) expectRing(parents[i], {});
}

TEST(CObject, DrawWalksDepthFirstPreOrder) {
    std::string log;
    Drawn* root = new Drawn(&log, 'r');
    Drawn* a = new Drawn(&log, 'a');
    Drawn* b = new Drawn(&log, 'b');
    Drawn* c = new Drawn(&log, 'c');
    root->Attach(a);
    root->Attach(b);
    root->Attach(c);
    a->Attach(new Drawn(&log, '1'));
    a->Attach(new Drawn(&log, '2'));
    b->Attach(new Drawn(&log, '3'));
    // A node draws before its children, and a whole subtree before the next sibling: r, then a
    // with 1 and 2, then b with 3, then c.
    root->Draw(16.0f, reinterpret_cast<void*>(0x42));
    EXPECT_EQ(log, "ra12b3c");
    EXPECT_EQ(root->getObjectType(), 0);
    EXPECT_EQ(root->Copy(), nullptr);
    root->release(); // the count reaches 0: deletes itself and the subtree (ASan checks)
}

TEST(CNode, WalkEndsWhenTheCurrentChildWasDetached) {
    CNode p, other;
    CNode *a = new CNode, *b = new CNode, *c = new CNode;
    p.Attach(a);
    p.Attach(b);
    p.Attach(c);
    // A loop that detaches the current child before stepping must still end.
    b->Detach();
    EXPECT_EQ(p.FindNextChild(b), nullptr);
    other.Attach(b);
    EXPECT_EQ(p.FindNextChild(b), nullptr) << "b now belongs to another ring";
    int steps = 0;
    // The ring holds a and c here. The first pass detaches a, FindNextChild(a) returns null as a
    // has left the ring, and ++steps still runs, giving 1. The limit of 10 only keeps a broken
    // walk from looping forever.
    for (CNode* n = p.FindFirstChild(); n && steps < 10; n = p.FindNextChild(n), ++steps) n->Detach();
    EXPECT_EQ(steps, 1) << "the walk stops after the detached first child";
    expectRing(p, {c});
    delete a;
}
