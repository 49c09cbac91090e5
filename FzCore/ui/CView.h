#pragma once
#include <string>

#include "FzCore/math/CPoint2d.h"
#include "FzCore/math/Rect.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"
#include "FzCore/ui/CViewBase.h"
#include "FzCore/ui/UIDefines.h"

namespace GEngine {

class CUIMouseListener;
class CUIViewListener;
class CUIMouseEvent;
class CUIKeyEvent;
class CUIViewEvent;
class CViewGuard;

// A node of the UI tree: flags, ids, layout against parent and siblings, a touch
// rectangle, listeners, a visual state and message routing up the tree. A view
// owns its children, listeners and layout parameters.
//
// Layout positions (getX/getY) are parent-relative pixels with y down; the absolute
// rectangle is in screen pixels with y up.
class CView : public CViewBase {
public:
    CView();
    ~CView() override;

    // A deep copy of the same class: look, flags, layout, children. Not copied: ids,
    // listeners, states. Subclasses with fields of their own override Copy() as
    // `return finishCopy(new CMyView(...));` and extend Copy(CNode*).
    CNode* Copy() override;
    // Copies this view's own fields (not children) into target.
    void Copy(CNode* target) override;

    // Lays out where pending, draws this view, its children, then later siblings.
    void Draw(float dt, void* data) override;
    void onDraw(float dt, void* data) override;
    // Inside the touch rectangle, edges included.
    bool isPointIn(int x, int y) override;
    int getContentHeight() override;
    int getContentWidth() override;

    // The first direct child with this id.
    virtual CView* getChildViewById(int id);
    // Writes the layout size and marks layout pending.
    virtual void setSize(int w, int h);
    // Left and top of the vertices, as ints.
    virtual CPoint2di getPos();
    // Left and bottom of the vertices.
    virtual CPoint2df getPostion();
    // Layout width; match parent and wrap content resolved.
    virtual int getWidth();
    virtual int getHeight();
    // Hiding a visible view posts a view-hidden event for it.
    virtual void setVisible(bool visible);
    // Sets or clears the disabled bit, then state 3 either way.
    virtual void setDisable(bool disable);
    // Reorders among siblings: ordinary views, then modal views, then toasts.
    virtual void bringToTop();
    virtual void bringToTop(int);
    virtual void setHold(bool hold);
    // onResume() on this view, its subtree and its later siblings (GL context lost).
    virtual void androidResume();
    // Hook for messages from this view and views below it.
    virtual int onEvent(int msg, CView* src, int a, int b);
    // Routes a message from src up to the root (onEvent on every level).
    virtual int processMsg(int msg, CView* src, int a, int b);
    // Runs once per view, when it is first added with addChild.
    virtual void onCreate();
    virtual void onActivate(eViewState state);
    virtual void onResume();
    // To the mouse listener, or to the parent when there is none.
    virtual int processMouseEvent(const CUIMouseEvent* ev);
    virtual int processKeyEvent(const CUIKeyEvent* ev);
    virtual int processViewEvent(const CUIViewEvent* ev);
    // onLayout, then the children, then (when asked) the later siblings.
    virtual void requestLayout(bool withBrothers);
    virtual void onLayout();
    virtual void requestChildsLayout(bool arg);
    virtual void requestBrothersLayout(bool arg);
    // Parent-relative position from the layout rules.
    virtual int getX();
    virtual int getY();
    // The deepest view under (x, y) below this one, top-most first; never this.
    virtual CView* getViewAt(int x, int y);
    virtual void setState(eViewState state);
    virtual void updateState(int msg);
    virtual void resumeState(bool b);
    virtual void updateGroupViewsState(CView* src, eEventType type);
    // Hook for subclasses that pick textures by state.
    virtual void updateTextureState(bool b);
    // Text shown by the view tree dump (text views override).
    virtual std::string getDebugText() const { return std::string(); }

    // Adds child as the last child (then bringToTop); runs its onCreate() the first
    // time it is added. Null is ignored.
    void addChild(CView* child, int minTouchW = 0, int minTouchH = 0, bool touchable = true);
    // A child that is never hit.
    void addStaticChild(CView* child);
    // Attaches a sprite (an object of type 1) as the last child.
    void addCtrl(CObject* sprite);
    // Owns params; null is ignored; the same pointer again changes nothing.
    void setLayoutParams(CUIRelativeLayoutParams* params);
    CUIRelativeLayoutParams* getLayoutParams() const { return m_pLayoutParams; }
    // Owns the listener; null removes it; the old one is deleted (after the running
    // UI pass when there is one).
    void addMouseListener(CUIMouseListener* listener);
    CUIMouseListener* getMouseListener() const { return m_pMouseListener; }
    void setViewListener(CUIViewListener* listener);
    CUIViewListener* getViewListener() const { return m_pViewListener; }
    void setModal(bool modal);
    // Positive values replace the stored minimum touch size.
    void setMinTouchArea(int w, int h, bool recompute);
    bool isAbsoluteVisible() const;
    void resetRect();
    // Touch rectangle := absolute rectangle, grown on each axis below its minimum.
    void adjustTouchRect();
    // Alpha of every view below this one (not of this one).
    void setChildAlpha(float alpha);

    // The first view with this id anywhere below this one (depth first), or null.
    CView* findViewById(int id);
    CView* getParentView() const;
    // The first child that is a view, and the next sibling that is one (sprites
    // skipped), or null.
    CView* firstChildView() const;
    CView* nextSiblingView() const;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    int getGroupId() const { return m_groupId; }
    void setGroupId(int id) { m_groupId = id; }
    int getKind() const { return m_kind; }

    unsigned getFlags() const { return m_flags; }
    bool isVisible() const { return (m_flags & VIEW_FLAG_VISIBLE) != 0; }
    bool isDisable() const { return (m_flags & VIEW_FLAG_DISABLED) != 0; }
    bool isTouchable() const { return (m_flags & VIEW_FLAG_TOUCHABLE) != 0; }
    void setTouchable(bool touchable) { setFlag(VIEW_FLAG_TOUCHABLE, touchable); }
    bool isModal() const { return (m_flags & VIEW_FLAG_MODAL) != 0; }
    // A pass-through view is never the hit itself; its children can be.
    bool isPassThrough() const { return (m_flags & VIEW_FLAG_PASS_THROUGH) != 0; }
    void setPassThrough(bool passThrough) { setFlag(VIEW_FLAG_PASS_THROUGH, passThrough); }
    bool isHold() const { return (m_flags & VIEW_FLAG_HOLD) != 0; }
    bool isHeld() const { return (m_flags & VIEW_FLAG_HELD) != 0; }
    void setHeld(bool held) { setFlag(VIEW_FLAG_HELD, held); }
    bool isLayoutPending() const { return (m_flags & VIEW_FLAG_LAYOUT_PENDING) != 0; }
    // The next Draw lays the view out.
    void setLayoutPending(bool pending = true) { setFlag(VIEW_FLAG_LAYOUT_PENDING, pending); }
    bool isCreated() const { return m_bCreated; }

    int getState() const { return m_state; }
    int getPrevState() const { return m_prevState; }
    int getSavedState() const { return m_savedState; }
    void setSavedState(int s) { m_savedState = s; }
    const Rect& getTouchRect() const { return m_touchRect; }
    const Rect& getRelativeRect() const { return m_relativeRect; }
    int getMinTouchWidth() const { return m_minTouchW; }
    int getMinTouchHeight() const { return m_minTouchH; }

    // Holds back all layout until the UI manager's first requestLayout(w, h).
    static bool m_bNeverLayout;

protected:
    // Copies this view's fields into fresh (a new object of this class), appends
    // copies of the children and remaps layout anchors inside the copied tree.
    CView* finishCopy(CView* fresh);
    void setKind(int kind) { m_kind = kind; }
    void setFlag(unsigned bit, bool on) {
        if (on)
            m_flags |= bit;
        else
            m_flags &= ~bit;
    }

    int m_id;
    int m_groupId;
    int m_kind;
    unsigned char m_flags;
    Rect m_relativeRect;
    CUIMouseListener* m_pMouseListener;
    CUIViewListener* m_pViewListener;
    CUIRelativeLayoutParams* m_pLayoutParams;
    int m_state;
    int m_prevState;
    int m_savedState;
    Rect m_touchRect;
    int m_minTouchW;
    int m_minTouchH;

private:
    friend class CViewGuard;
    bool isChildViewOfMyParent(const CView* anchor) const;
    void copyTree(CView* fresh, const CView* source, void* map) const;
    CViewGuard* m_pGuards = nullptr;
    bool m_bCreated = false;
};

} // namespace GEngine
