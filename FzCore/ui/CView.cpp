/*
 * Implements the node of the view tree: placement, drawing, hit testing, touch states and copying.
 * Layout runs from parent to child, turning parameters and rules into a parent-relative rectangle
 * with y down, then into a clipped screen rectangle with y up, from which the touch area follows.
 * Draw and requestLayout go to the first child and then the next sibling, while messages and
 * unhandled touches climb to the parents. Callbacks may destroy the view they run in, so such
 * methods watch themselves with CViewGuard, and owned objects are retired through CUIDeferredList.
 */
#include "FzCore/ui/CView.h"

#include <GLES/gl.h>

#include <cassert>
#include <typeinfo>
#include <unordered_map>

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CUIViewEvent.h"
#include "FzCore/ui/CUIViewListener.h"
#include "FzCore/ui/CViewGuard.h"
#include "FzCore/ui/IViewEvents.h"
#include "FzCore/video/CGlStateCache.h"

namespace GEngine {

// While true, Draw and CUIManager::layoutPending skip pending views and keep their flags; a direct
// requestLayout call does not look at it.
bool CView::m_bNeverLayout = true;

namespace {

// Source view -> its copy, for the copy running on this thread (nested Copy() calls
// of the children share it; the outermost one remaps layout anchors).
struct CopyContext {
    int depth = 0;
    std::unordered_map<const CView*, CView*> map;
};
thread_local CopyContext t_copy;

// Flags left out of this mask keep the target's own value in Copy: the copy of a held view, say,
// does not become held.
const unsigned kCopiedFlags = VIEW_FLAG_VISIBLE | VIEW_FLAG_DISABLED | VIEW_FLAG_TOUCHABLE | VIEW_FLAG_MODAL |
                              VIEW_FLAG_PASS_THROUGH | VIEW_FLAG_HOLD;

// One object may serve as both the mouse and the view listener of a view; the view
// owns it once, so it goes when it leaves the last of the two slots.
bool sameObject(const CUIMouseListener* mouse, const CUIViewListener* view) {
    // With multiple inheritance the two base pointers of one object can differ; the cast to a void
    // pointer gives the start of the complete object for both.
    return mouse && view && dynamic_cast<const void*>(mouse) == dynamic_cast<const void*>(view);
}

} // namespace

// A view keeps the list of its guards and its destructor clears it, so the
// guards link and unlink themselves here.
CViewGuard::CViewGuard(CView* view) : m_pView(view) {
    if (view) {
        m_pNext = view->m_pGuards;
        view->m_pGuards = this;
    }
}

CViewGuard::~CViewGuard() {
    if (!m_pView)
        return;
    CViewGuard** link = &m_pView->m_pGuards;
    while (*link && *link != this)
        link = &(*link)->m_pNext;
    if (*link)
        *link = m_pNext;
}

CView::CView()
    : m_id(-1), m_groupId(-1), m_kind(VIEW_KIND_VIEW),
      m_flags(VIEW_FLAG_VISIBLE | VIEW_FLAG_TOUCHABLE | VIEW_FLAG_LAYOUT_PENDING), m_pMouseListener(nullptr),
      m_pViewListener(nullptr),
      m_pLayoutParams(new CUIRelativeLayoutParams(CUILayoutParams::MATCH_PARENT, CUILayoutParams::MATCH_PARENT, 0, 0)),
      m_state(0), m_prevState(0), m_savedState(0), m_minTouchW(0), m_minTouchH(0) {}

// Guards are cleared first so that code set off by the later steps already sees the view as gone.
CView::~CView() {
    // Whoever watches this view must not touch it any more.
    for (CViewGuard* g = m_pGuards; g; g = g->m_pNext)
        g->m_pView = nullptr;
    m_pGuards = nullptr;

    // A listener may be the code that is destroying this view.
    if (!sameObject(m_pMouseListener, m_pViewListener))
        CUIDeferredList::retire(m_pMouseListener);
    // An object filling both slots was skipped above and is retired once, here.
    CUIDeferredList::retire(m_pViewListener);
    CUIDeferredList::retire(m_pLayoutParams);
    m_pMouseListener = nullptr;
    m_pViewListener = nullptr;
    m_pLayoutParams = nullptr;
    if (IViewEvents* events = IViewEvents::current())
        events->forgetView(this);
    relaseTexture();
    // Children go while this is still a view, so their destructors see a whole parent.
    removeAllChilds();
}

CView* CView::getParentView() const {
    return dynamic_cast<CView*>(getParent());
}

CView* CView::firstChildView() const {
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c))
        if (CView* v = dynamic_cast<CView*>(c))
            return v;
    return nullptr;
}

CView* CView::nextSiblingView() const {
    CNode* parent = getParent();
    if (!parent)
        return nullptr;
    for (CNode* c = parent->FindNextChild(const_cast<CView*>(this)); c; c = parent->FindNextChild(c))
        if (CView* v = dynamic_cast<CView*>(c))
            return v;
    return nullptr;
}

// Compares addresses and does not read through anchor, so it can be asked about a pointer whose
// view no longer exists. It is also true for this view itself, which getX and getY rule out
// beforehand.
bool CView::isChildViewOfMyParent(const CView* anchor) const {
    CNode* parent = getParent();
    if (!parent || !anchor)
        return false;
    for (CNode* c = parent->FindFirstChild(); c; c = parent->FindNextChild(c))
        if (c == anchor)
            return true;
    return false;
}

// ---- copying -------------------------------------------------------------------

CNode* CView::Copy() {
    return finishCopy(new CView());
}

void CView::Copy(CNode* target) {
    CView* t = dynamic_cast<CView*>(target);
    if (!t || t == this)
        return;
    copyBaseInto(t);
    // Copied bits come from the source, the rest from the target; the pending bit is forced on
    // because the copy has yet to be laid out.
    t->m_flags = static_cast<unsigned char>((t->m_flags & ~kCopiedFlags) | (m_flags & kCopiedFlags) |
                                            VIEW_FLAG_LAYOUT_PENDING);
    t->m_groupId = m_groupId;
    t->m_minTouchW = m_minTouchW;
    t->m_minTouchH = m_minTouchH;
    // Taken over so that addChild does not run onCreate a second time on the copy.
    t->m_bCreated = m_bCreated;
    if (m_pLayoutParams) {
        // Each view retires its own parameters, so they cannot be shared. The rule anchors still
        // point at the source's views until finishCopy maps them.
        CUIRelativeLayoutParams* lp = new CUIRelativeLayoutParams(*m_pLayoutParams);
        if (t->m_pLayoutParams != lp) {
            CUIDeferredList::retire(t->m_pLayoutParams);
            t->m_pLayoutParams = lp;
        }
    }
}

CView* CView::finishCopy(CView* fresh) {
    // Every class that adds state must make an object of its own class.
    assert(typeid(*fresh) == typeid(*this) && "Copy() not overridden by a view class");
    t_copy.depth++;
    t_copy.map[this] = fresh;
    Copy(static_cast<CNode*>(fresh));
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c)) {
        CNode* copy = c->Copy();
        if (copy)
            fresh->Attach(copy);
    }
    // Anchors are mapped at the very end because a rule may name a later sibling: with children A
    // and B and A placed below B, no copy of B exists yet while A is copied.
    if (--t_copy.depth == 0) {
        // Rules anchored inside the copied tree follow to the copies; anchors outside
        // it stay as they are.
        for (auto& entry : t_copy.map) {
            CUIRelativeLayoutParams* lp = entry.second->m_pLayoutParams;
            if (!lp)
                continue;
            for (CUIRelativeLayoutParams::RPINFO& rule : lp->getRules()) {
                auto it = t_copy.map.find(rule.anchor);
                if (it != t_copy.map.end())
                    rule.anchor = it->second;
            }
        }
        t_copy.map.clear();
    }
    return fresh;
}

// ---- drawing -------------------------------------------------------------------

void CView::Draw(float dt, void* data) {
    // Draws this view, its first child and then its next sibling, so one call on a first child
    // covers all children, and later siblings come out on top.
    CViewGuard self(this);
    if (isVisible()) {
        if (isLayoutPending() && !m_bNeverLayout)
            requestLayout(false);
        if (!self)
            return;
        onDraw(dt, data);
        if (!self)
            return;
        if (CObject* child = dynamic_cast<CObject*>(FindFirstChild()))
            child->Draw(dt, data);
        if (!self)
            return;
    }
    // Reached for a hidden view too: hiding cuts off the subtree but not the siblings.
    CNode* parent = getParent();
    if (parent && parent->FindLastChild() != this)
        if (CObject* next = dynamic_cast<CObject*>(parent->FindNextChild(this)))
            next->Draw(dt, data);
}

void CView::onDraw(float dt, void* data) {
    if (!isVisible())
        return;
    CGlStateCache::current().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    CViewBase::onDraw(dt, data);
}

// ---- sizes and positions ---------------------------------------------------------

bool CView::isPointIn(int x, int y) {
    return m_touchRect.isPointInRect(x, y);
}

namespace {
// Explicit position plus margin, before any rule places the child.
int layoutX(CView* v) {
    const CUIRelativeLayoutParams* lp = v->getLayoutParams();
    return lp ? lp->m_x + lp->m_leftMargin : 0;
}
int layoutY(CView* v) {
    const CUIRelativeLayoutParams* lp = v->getLayoutParams();
    return lp ? lp->m_y + lp->m_topMargin : 0;
}
// A match-parent child takes the size the other children give its parent; asking
// it would ask the parent again, without end.
bool followsParentWidth(CView* v) {
    const CUIRelativeLayoutParams* lp = v->getLayoutParams();
    return lp && lp->m_width == CUILayoutParams::MATCH_PARENT;
}
bool followsParentHeight(CView* v) {
    const CUIRelativeLayoutParams* lp = v->getLayoutParams();
    return lp && lp->m_height == CUILayoutParams::MATCH_PARENT;
}
} // namespace

// Gives the right edge of the child reaching furthest, counted from this view's left edge, without
// its right margin. A child at x 10 with left margin 5 and width 100 gives 115.
int CView::getContentWidth() {
    CView* child = firstChildView();
    if (!child)
        return CViewBase::getContentWidth();
    int widest = 0;
    // Tells an unmeasured view from one whose edge is zero or negative: a single child at x -30
    // with width 20 gives -10, not 0.
    bool any = false;
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c)) {
        CView* v = dynamic_cast<CView*>(c);
        if (!v || followsParentWidth(v))
            continue;
        // The child's explicit layout x, not where the rules placed it: a child
        // centred in a wrap-content parent would otherwise measure its parent by
        // the parent's own previous width.
        const int right = layoutX(v) + v->getWidth();
        if (!any || right > widest)
            widest = right;
        any = true;
    }
    // Only children that follow this view: sized like a view without children.
    return any ? widest : CViewBase::getContentWidth();
}

int CView::getContentHeight() {
    CView* child = firstChildView();
    if (!child)
        return CViewBase::getContentHeight();
    int tallest = 0;
    bool any = false;
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c)) {
        CView* v = dynamic_cast<CView*>(c);
        if (!v || followsParentHeight(v))
            continue;
        const int bottom = layoutY(v) + v->getHeight();
        if (!any || bottom > tallest)
            tallest = bottom;
        any = true;
    }
    return any ? tallest : CViewBase::getContentHeight();
}

CView* CView::getChildViewById(int id) {
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c))
        if (CView* v = dynamic_cast<CView*>(c))
            if (v->m_id == id)
                return v;
    return nullptr;
}

CView* CView::findViewById(int id) {
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c)) {
        CView* v = dynamic_cast<CView*>(c);
        if (!v)
            continue;
        if (v->m_id == id)
            return v;
        if (CView* deeper = v->findViewById(id))
            return deeper;
    }
    return nullptr;
}

void CView::setSize(int w, int h) {
    if (m_pLayoutParams) {
        m_pLayoutParams->m_width = w;
        m_pLayoutParams->m_height = h;
    }
    setLayoutPending(true);
}

CPoint2di CView::getPos() {
    return CPoint2di(static_cast<int>(m_vertices[0]), static_cast<int>(m_vertices[5]));
}

CPoint2df CView::getPostion() {
    return CPoint2df(m_vertices[0], m_vertices[1]);
}

int CView::getWidth() {
    if (!m_pLayoutParams)
        return 0;
    const int w = m_pLayoutParams->m_width;
    if (w == CUILayoutParams::MATCH_PARENT) {
        CView* parent = getParentView();
        if (!parent) // a detached view has nothing to match
            return 0;
        // This can climb several match-parent levels. A parent 480 wide and margins of 10 and 20
        // give 450. A parent answering WRAP_CONTENT has no usable size, and MATCH_PARENT is handed
        // on to say so.
        const int pw = parent->getWidth();
        if (pw == CUILayoutParams::WRAP_CONTENT)
            return CUILayoutParams::MATCH_PARENT;
        return pw - m_pLayoutParams->m_leftMargin - m_pLayoutParams->m_rightMargin;
    }
    if (w == CUILayoutParams::WRAP_CONTENT)
        return getContentWidth();
    return w;
}

int CView::getHeight() {
    if (!m_pLayoutParams)
        return 0;
    const int h = m_pLayoutParams->m_height;
    if (h == CUILayoutParams::MATCH_PARENT) {
        CView* parent = getParentView();
        if (!parent)
            return 0;
        const int ph = parent->getHeight();
        if (ph == CUILayoutParams::WRAP_CONTENT)
            return CUILayoutParams::MATCH_PARENT;
        return ph - m_pLayoutParams->m_topMargin - m_pLayoutParams->m_bottomMargin;
    }
    if (h == CUILayoutParams::WRAP_CONTENT)
        return getContentHeight();
    return h;
}

int CView::getX() {
    CUIRelativeLayoutParams* lp = m_pLayoutParams;
    if (!lp)
        return 0;
    int x = lp->m_x + lp->m_leftMargin;
    CView* parent = getParentView();
    if (!parent)
        return x;
    const Rect& p = parent->getAbsoluteRect();
    // A match-parent width already fills the parent, so placing it by the parent's right edge, the
    // centre or the left of a sibling is skipped and the next bit gets its turn.
    const bool sized = lp->m_width != CUILayoutParams::MATCH_PARENT;
    for (const CUIRelativeLayoutParams::RPINFO& rule : lp->getRules()) {
        const int bits = rule.rules;
        // Of the horizontal bits in one rule the first that fits in this order acts: parent left
        // and parent right together place the view left.
        int chosen = 0;
        if (bits & RULE_PARENT_LEFT)
            chosen = RULE_PARENT_LEFT;
        else if ((bits & RULE_PARENT_RIGHT) && sized)
            chosen = RULE_PARENT_RIGHT;
        else if ((bits & RULE_CENTER_HORIZONTAL) && sized)
            chosen = RULE_CENTER_HORIZONTAL;
        else if ((bits & RULE_LEFT_OF) && sized)
            chosen = RULE_LEFT_OF;
        else if (bits & RULE_RIGHT_OF)
            chosen = RULE_RIGHT_OF;
        else if (bits & RULE_ALIGN_LEFT)
            chosen = RULE_ALIGN_LEFT;
        else if (bits & RULE_ALIGN_RIGHT)
            chosen = RULE_ALIGN_RIGHT;
        if (!chosen)
            continue;
        const bool parentRule = chosen == RULE_PARENT_LEFT || chosen == RULE_PARENT_RIGHT || chosen == RULE_CENTER_HORIZONTAL;
        if (parentRule) {
            // A rule set for a parent the view has since left has no effect.
            if (rule.anchor != parent)
                continue;
            // With a parent of 480 and a width of 100, the right rule with margin 10 gives 480 -
            // 10 - 100 = 370, and centring without margin gives 190.
            const int pw = p.x2 - p.x1;
            if (chosen == RULE_PARENT_LEFT)
                x = lp->m_leftMargin;
            else if (chosen == RULE_PARENT_RIGHT)
                x = pw - lp->m_rightMargin - getWidth();
            else
                x = lp->m_leftMargin + (pw - getWidth()) / 2;
            continue;
        }
        // Only a current sibling counts; a pointer to a view that left is never read.
        if (rule.anchor == this || !isChildViewOfMyParent(rule.anchor))
            continue;
        // This is the rectangle from the anchor's last layout. Siblings are laid out in child
        // order, so an anchor further back in the list still shows its earlier place.
        const Rect& a = rule.anchor->getAbsoluteRect();
        switch (chosen) {
        case RULE_LEFT_OF:
            x = (a.x1 - p.x1) - lp->m_rightMargin - getWidth();
            break;
        case RULE_RIGHT_OF:
            x = (a.x2 - p.x1) + lp->m_leftMargin;
            break;
        case RULE_ALIGN_LEFT:
            x = (a.x1 - p.x1) + lp->m_leftMargin;
            break;
        case RULE_ALIGN_RIGHT:
            x = (a.x2 - p.x1) - lp->m_rightMargin - getWidth();
            break;
        default:
            break;
        }
    }
    return x;
}

int CView::getY() {
    CUIRelativeLayoutParams* lp = m_pLayoutParams;
    if (!lp)
        return 0;
    int y = lp->m_y + lp->m_topMargin;
    CView* parent = getParentView();
    if (!parent)
        return y;
    // The result counts down from the parent's top while absolute rectangles count up, so the
    // parent's top is p.y2 and a sibling's top lies p.y2 - a.y2 below it.
    const Rect& p = parent->getAbsoluteRect();
    const bool sized = lp->m_height != CUILayoutParams::MATCH_PARENT;
    for (const CUIRelativeLayoutParams::RPINFO& rule : lp->getRules()) {
        const int bits = rule.rules;
        int chosen = 0;
        if (bits & RULE_PARENT_TOP)
            chosen = RULE_PARENT_TOP;
        else if ((bits & RULE_PARENT_BOTTOM) && sized)
            chosen = RULE_PARENT_BOTTOM;
        else if ((bits & RULE_CENTER_VERTICAL) && sized)
            chosen = RULE_CENTER_VERTICAL;
        else if ((bits & RULE_ABOVE) && sized)
            chosen = RULE_ABOVE;
        else if (bits & RULE_BELOW)
            chosen = RULE_BELOW;
        else if (bits & RULE_ALIGN_TOP)
            chosen = RULE_ALIGN_TOP;
        else if (bits & RULE_ALIGN_BOTTOM)
            chosen = RULE_ALIGN_BOTTOM;
        if (!chosen)
            continue;
        const bool parentRule = chosen == RULE_PARENT_TOP || chosen == RULE_PARENT_BOTTOM || chosen == RULE_CENTER_VERTICAL;
        if (parentRule) {
            if (rule.anchor != parent)
                continue;
            const int ph = p.y2 - p.y1;
            if (chosen == RULE_PARENT_TOP)
                y = lp->m_topMargin;
            else if (chosen == RULE_PARENT_BOTTOM)
                y = ph - lp->m_bottomMargin - getHeight();
            else
                y = lp->m_topMargin + (ph - getHeight()) / 2;
            continue;
        }
        if (rule.anchor == this || !isChildViewOfMyParent(rule.anchor))
            continue;
        // With the parent's top at 800 and an anchor from 600 to 700, the anchor spans 100 to 200
        // downwards. A view 40 high with margins of 10 then gets 50 above it, 210 below it, 110
        // aligned to its top and 150 aligned to its bottom.
        const Rect& a = rule.anchor->getAbsoluteRect();
        switch (chosen) {
        case RULE_ABOVE:
            y = (p.y2 - a.y2) - lp->m_bottomMargin - getHeight();
            break;
        case RULE_BELOW:
            y = (p.y2 - a.y1) + lp->m_topMargin;
            break;
        case RULE_ALIGN_TOP:
            y = (p.y2 - a.y2) + lp->m_topMargin;
            break;
        case RULE_ALIGN_BOTTOM:
            y = (p.y2 - a.y1) - lp->m_bottomMargin - getHeight();
            break;
        default:
            break;
        }
    }
    return y;
}

// ---- flags, tree ---------------------------------------------------------------

void CView::setVisible(bool visible) {
    const bool was = isVisible();
    setFlag(VIEW_FLAG_VISIBLE, visible);
    // Only the change from visible to hidden is announced. The event is queued, so textures are
    // released when it is handled and not inside this call.
    if (was && !visible) {
        if (IViewEvents* events = IViewEvents::current())
            events->queueViewEvent(new CUIViewEvent(UI_EVENT_VIEW_HIDDEN, this));
    }
}

void CView::setDisable(bool disable) {
    setFlag(VIEW_FLAG_DISABLED, disable);
    setState(VIEW_STATE_DISABLED);
}

// Keeps three layers among siblings: plain views, then modal ones, then toasts, with later ones
// drawn on top. Given screen, modal, toast, a plain view makes it screen, view, modal, toast, and
// a modal one makes it screen, modal, view, toast.
void CView::bringToTop() {
    CNode* parent = getParent();
    if (!parent)
        return;
    Detach();
    if (!parent->FindFirstChild() || m_kind == VIEW_KIND_TOAST) {
        parent->Attach(this);
        return;
    }
    const bool modal = isModal();
    for (CNode* c = parent->FindLastChild(); c; c = parent->FindPrevChild(c)) {
        CView* v = dynamic_cast<CView*>(c);
        const bool toast = v && v->m_kind == VIEW_KIND_TOAST;
        const bool otherModal = v && v->isModal();
        if (!toast && (modal || !otherModal)) {
            AddBehind(c);
            return;
        }
    }
    AddToBegin(parent);
}

void CView::bringToTop(int) {}

void CView::setHold(bool hold) {
    setFlag(VIEW_FLAG_HOLD, hold);
}

// Goes on to the first child and the next sibling, so a call on the root reaches the whole view
// tree, and one on an inner view also reaches its later siblings.
void CView::androidResume() {
    onResume();
    if (CView* child = firstChildView())
        child->androidResume();
    if (CView* next = nextSiblingView())
        next->androidResume();
}

void CView::addChild(CView* child, int minTouchW, int minTouchH, bool touchable) {
    // Refusing a child that is an ancestor of this view keeps the tree free of loops.
    if (!child || child == this || isChildOf(child))
        return;
    // onCreate runs once in a view's life and before it is attached here, so it cannot count on
    // this parent.
    if (!child->m_bCreated) {
        child->m_bCreated = true;
        child->onCreate();
    }
    child->setMinTouchArea(minTouchW, minTouchH, false);
    child->setTouchable(touchable);
    Attach(child);
    child->bringToTop();
}

void CView::addStaticChild(CView* child) {
    addChild(child, 0, 0, false);
}

void CView::addCtrl(CObject* sprite) {
    if (!sprite || sprite == this)
        return;
    Attach(sprite);
}

void CView::setLayoutParams(CUIRelativeLayoutParams* params) {
    if (!params || params == m_pLayoutParams)
        return;
    CUIDeferredList::retire(m_pLayoutParams);
    m_pLayoutParams = params;
    setLayoutPending(true);
}

void CView::addMouseListener(CUIMouseListener* listener) {
    if (listener == m_pMouseListener)
        return;
    CUIMouseListener* old = m_pMouseListener;
    m_pMouseListener = listener;
    if (!sameObject(old, m_pViewListener))
        CUIDeferredList::retire(old);
}

void CView::setViewListener(CUIViewListener* listener) {
    if (listener == m_pViewListener)
        return;
    CUIViewListener* old = m_pViewListener;
    m_pViewListener = listener;
    if (!sameObject(m_pMouseListener, old))
        CUIDeferredList::retire(old);
}

void CView::setModal(bool modal) {
    setFlag(VIEW_FLAG_MODAL, modal);
    // The layer depends on the flag, so the view is sorted in again for both values; it also comes
    // to the front of its layer.
    bringToTop();
}

void CView::setMinTouchArea(int w, int h, bool recompute) {
    if (w > 0)
        m_minTouchW = w;
    if (h > 0)
        m_minTouchH = h;
    if (recompute)
        adjustTouchRect();
}

bool CView::isAbsoluteVisible() const {
    for (const CView* v = this; v; v = v->getParentView())
        if (!v->isVisible())
            return false;
    return true;
}

void CView::resetRect() {
    const int x = getX();
    const int y = getY();
    const int w = getWidth();
    const int h = getHeight();
    // The order is x1, x2, y1, y2 and y counts down, so y1 is the bottom edge: x 10, y 20 and a
    // size of 100 by 50 give 10, 110, 70, 20.
    m_relativeRect = Rect(x, x + w, y + h, y);
}

void CView::adjustTouchRect() {
    // Starts from the laid-out rectangle each time, so repeated calls do not keep growing it. A
    // view clipped to nothing gets no minimum area.
    m_touchRect = m_absRect;
    const int w = m_touchRect.x2 - m_touchRect.x1;
    const int h = m_touchRect.y2 - m_touchRect.y1;
    if (w <= 0 || h <= 0)
        return;
    int screenW = 0;
    int screenH = 0;
    // Uses peekInstance because measuring must not bring a manager to life. Without one the sizes
    // stay 0 and the clamps at the far edges are skipped.
    if (CUIManager* ui = CUIManager::peekInstance()) {
        screenW = ui->getWidth();
        screenH = ui->getHeight();
    }
    // Each axis grows on its own, and only when it is below its minimum.
    if (w < m_minTouchW) {
        // Width 30 with minimum 48 adds 9 on both sides: 100 to 130 becomes 91 to 139. 5 to 35
        // would start at -4 and becomes 0 to 48; on a screen 480 wide, 445 to 475 becomes 432 to
        // 480.
        const int d = (m_minTouchW - w) / 2;
        m_touchRect.x1 -= d;
        m_touchRect.x2 += d;
        if (m_touchRect.x1 < 0) {
            m_touchRect.x1 = 0;
            m_touchRect.x2 = m_minTouchW;
        } else if (screenW > 0 && m_touchRect.x2 > screenW) {
            m_touchRect.x1 = screenW - m_minTouchW;
            m_touchRect.x2 = screenW;
        }
    }
    if (h < m_minTouchH) {
        const int d = (m_minTouchH - h) / 2;
        m_touchRect.y1 -= d;
        m_touchRect.y2 += d;
        if (m_touchRect.y1 < 0) {
            m_touchRect.y1 = 0;
            m_touchRect.y2 = m_minTouchH;
        } else if (screenH > 0 && m_touchRect.y2 > screenH) {
            m_touchRect.y1 = screenH - m_minTouchH;
            m_touchRect.y2 = screenH;
        }
    }
}

void CView::setChildAlpha(float alpha) {
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c))
        if (CView* v = dynamic_cast<CView*>(c)) {
            v->setAlpha(alpha);
            v->setChildAlpha(alpha);
        }
}

// ---- layout --------------------------------------------------------------------

void CView::requestLayout(bool withBrothers) {
    // The view's own rectangle comes first because the children read it. Passing true to the first
    // child carries the layout along all children; brothers of this view join only when asked for.
    // The hooks may destroy the view, hence the checks between the steps.
    CViewGuard self(this);
    onLayout();
    if (!self)
        return;
    requestChildsLayout(true);
    if (!self)
        return;
    if (withBrothers)
        requestBrothersLayout(true);
    if (self)
        setLayoutPending(false);
}

void CView::onLayout() {
    CView* parent = getParentView();
    if (!parent || !m_pLayoutParams)
        return;
    resetRect();
    const Rect& p = parent->getAbsoluteRect();
    const int relW = m_relativeRect.x2 - m_relativeRect.x1;
    const int relH = m_relativeRect.y1 - m_relativeRect.y2;
    // Turns y down into y up: in a parent with y from 0 to 800, a relative top of 20 and a height
    // of 50 give y2 = 780 and y1 = 730.
    Rect r;
    r.x1 = p.x1 + m_relativeRect.x1;
    r.x2 = p.x1 + m_relativeRect.x2;
    r.y2 = p.y2 - m_relativeRect.y2;
    r.y1 = r.y2 - relH;

    // Corners 0 and 1 belong to the y1 edge, 2 and 3 to the y2 edge, 0 and 2 to the left. The
    // source coordinates are read anew, so clipping does not add up over several layouts.
    float s[4], t[4];
    for (int k = 0; k < 4; ++k) {
        s[k] = m_srcTexCoords[2 * k];
        t[k] = m_srcTexCoords[2 * k + 1];
    }
    const float ds = s[1] - s[0];
    const float dt = t[2] - t[0];
    const float w = static_cast<float>(relW);
    const float h = static_cast<float>(relH);

    // Clip to the parent; the texture coordinates follow so the visible part of the
    // picture stays where it was.
    if (r.x1 < p.x1) {
        // A view 200 wide from -50 to 150, in a parent from 0 to 100 and with coordinates 0 to 1,
        // moves the left coordinate by 50 / 200 to 0.25.
        if (p.x1 < r.x2 && w > 0) {
            s[0] += static_cast<float>(p.x1 - r.x1) / w * ds;
            s[2] = s[0];
        }
        r.x1 = p.x1;
    } else if (r.x1 > p.x2) {
        r.x1 = p.x2;
    }
    if (r.x2 > p.x2) {
        if (r.x1 < p.x2 && w > 0) {
            // x1 and s[0] are already clipped here, so the left edge has to be handled first: in
            // the same example 0.25 + 100 / 200 gives 0.75.
            s[1] = s[0] + static_cast<float>(p.x2 - r.x1) / w * ds;
            s[3] = s[1];
        }
        r.x2 = p.x2;
    } else if (r.x2 < p.x1) {
        r.x2 = p.x1;
    }
    if (r.y1 < p.y1) {
        if (p.y1 < r.y2 && h > 0) {
            // dt may be negative: with 1 at the lower and 0 at the upper edge, cutting 20 of 100
            // at the bottom gives 1 - 0.2 = 0.8.
            t[0] += static_cast<float>(p.y1 - r.y1) / h * dt;
            t[1] = t[0];
        }
        r.y1 = p.y1;
    } else if (r.y1 > p.y2) {
        r.y1 = p.y2;
    }
    if (r.y2 > p.y2) {
        if (r.y1 < p.y2 && h > 0) {
            t[2] = t[0] + static_cast<float>(p.y2 - r.y1) / h * dt;
            t[3] = t[2];
        }
        r.y2 = p.y2;
    } else if (r.y2 < p.y1) {
        r.y2 = p.y1;
    }
    m_absRect = r;
    adjustTouchRect();
    updateVertexBuffer();
    for (int k = 0; k < 4; ++k) {
        m_texCoords[2 * k] = s[k];
        m_texCoords[2 * k + 1] = t[k];
    }
}

void CView::requestChildsLayout(bool arg) {
    if (CView* child = firstChildView())
        child->requestLayout(arg);
}

void CView::requestBrothersLayout(bool arg) {
    if (CView* next = nextSiblingView())
        next->requestLayout(arg);
}

// ---- hit testing ---------------------------------------------------------------

CView* CView::getViewAt(int x, int y) {
    // Goes from last to first, as the last sibling is drawn on top.
    for (CNode* c = FindLastChild(); c; c = FindPrevChild(c)) {
        CView* v = dynamic_cast<CView*>(c);
        if (!v || v->getObjectType() != 0)
            continue;
        if (v->isDisable() || !v->isVisible() || !v->isTouchable())
            continue;
        // A modal view is tried wherever the touch falls, which shields the siblings below it
        // unless it is pass-through. Under a non-modal view, children can be hit only at points
        // inside that view's touch area.
        if (!v->isModal() && !v->isPointIn(x, y))
            continue;
        if (CView* deeper = v->getViewAt(x, y))
            return deeper;
        // A pass-through view, such as the manager's root and content frames, lets its children be
        // hit but is not hit itself.
        if (!v->isPassThrough())
            return v;
    }
    return nullptr;
}

// ---- messages and states -------------------------------------------------------

int CView::onEvent(int, CView*, int, int) {
    return 0;
}

int CView::processMsg(int msg, CView* src, int a, int b) {
    // The message goes to onEvent, changes this view's state if it is the source, and then climbs
    // to the parents. The scope and the guards are there because onEvent may destroy this view,
    // the source or a listener.
    CUIDeferredList::Scope pass;
    CViewGuard self(this);
    CViewGuard source(src);
    onEvent(msg, src, a, b);
    if (!self)
        return 0;
    if (this == src) {
        updateState(msg);
        // Group -1 means no group. Otherwise the parent resets the other members, as in a set of
        // radio buttons.
        if (msg == UI_EVENT_DOWN && m_groupId != -1)
            if (CView* parent = getParentView())
                parent->updateGroupViewsState(src, UI_EVENT_DOWN);
        if (!self)
            return 0;
        if (msg == UI_EVENT_VIEW_HIDDEN) {
            releaseAllChildTexture();
            m_state = VIEW_STATE_NORMAL;
        }
    }
    // Flips on each down message that passes, including one climbing up from a child.
    if (msg == UI_EVENT_DOWN && isHold())
        setFlag(VIEW_FLAG_HELD, !isHeld());
    // The source may be gone by now; the parents then receive null.
    if (CView* parent = getParentView())
        parent->processMsg(msg, source.get(), a, b);
    return 0;
}

void CView::onCreate() {}

void CView::onActivate(eViewState state) {
    if (m_pViewListener)
        m_pViewListener->OnActive(state);
}

void CView::onResume() {}

int CView::processMouseEvent(const CUIMouseEvent* ev) {
    if (!ev)
        return 0;
    if (m_pMouseListener) {
        CUIDeferredList::Scope pass;
        CViewGuard self(this);
        CUIMouseListener* listener = m_pMouseListener;
        switch (ev->getType()) {
        case UI_EVENT_MOVE:
            listener->mouseMove(*ev);
            break;
        case UI_EVENT_DOWN:
            listener->mouseDown(*ev);
            break;
        case UI_EVENT_UP:
            listener->mouseUp(*ev);
            break;
        case UI_EVENT_CLICK:
            listener->mouseClicked(*ev);
            break;
        case UI_EVENT_ENTER:
            listener->mouseEntered(*ev);
            break;
        case UI_EVENT_LEAVE:
            listener->mouseExited(*ev);
            break;
        default:
            break;
        }
        // The event ends here unless the callback took the listener away; then it goes on to the
        // parent, as for a view without a listener.
        if (!self || m_pMouseListener)
            return 0;
    }
    if (CView* parent = getParentView())
        parent->processMouseEvent(ev);
    return 0;
}

int CView::processKeyEvent(const CUIKeyEvent*) {
    return 0;
}

int CView::processViewEvent(const CUIViewEvent* ev) {
    if (ev && ev->getType() == UI_EVENT_VIEW_HIDDEN && ev->getView())
        ev->getView()->releaseAllChildTexture();
    return 0;
}

void CView::setState(eViewState state) {
    m_state = state;
    updateTextureState(true);
}

void CView::updateState(int msg) {
    const IViewEvents* events = IViewEvents::current();
    const bool pressed = events && events->pressedView() == this;
    // Two memories are used: m_prevState is what a down replaced and a click restores,
    // m_savedState is what an enter replaced and a leave or up restores. A pressed view turns
    // active when the finger leaves it and pressed again when it returns.
    switch (msg) {
    case UI_EVENT_DOWN:
        m_prevState = m_state;
        m_state = VIEW_STATE_PRESSED;
        break;
    case UI_EVENT_UP:
        // An up changes nothing in a view that is not the pressed one. A saved state of -1 counts
        // as none.
        if (pressed)
            m_state = m_savedState == -1 ? VIEW_STATE_NORMAL : m_savedState;
        break;
    case UI_EVENT_CLICK:
        m_state = m_prevState;
        break;
    case UI_EVENT_ENTER:
        if (pressed) {
            m_state = VIEW_STATE_PRESSED;
        } else {
            m_savedState = m_state;
            m_state = VIEW_STATE_ACTIVE;
        }
        break;
    case UI_EVENT_LEAVE:
        if (pressed)
            m_state = VIEW_STATE_ACTIVE;
        else
            m_state = m_savedState;
        break;
    default:
        break;
    }
    updateTextureState(true);
}

void CView::resumeState(bool b) {
    m_state = m_savedState;
    updateTextureState(b);
}

void CView::updateGroupViewsState(CView* src, eEventType) {
    if (!src)
        return;
    const int group = src->m_groupId;
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c)) {
        CView* v = dynamic_cast<CView*>(c);
        if (!v)
            break;
        if (v == src || v->m_groupId != group)
            continue;
        // A disabled member loses the held flag as well but keeps its state.
        v->setFlag(VIEW_FLAG_HELD, false);
        if (!v->isDisable())
            v->setState(VIEW_STATE_NORMAL);
    }
}

// Empty here; setState, updateState and resumeState call it after writing m_state, so the new
// state can be read at this point.
void CView::updateTextureState(bool) {}

} // namespace GEngine
