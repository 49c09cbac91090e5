#pragma once

namespace GEngine {

// Visual state of a view. 5 and 6 are only passed to onActivate.
enum eViewState {
    VIEW_STATE_NORMAL = 0,
    VIEW_STATE_ACTIVE = 1,
    VIEW_STATE_PRESSED = 2,
    VIEW_STATE_DISABLED = 3,
    VIEW_STATE_ACTIVATED = 5,
    VIEW_STATE_DEACTIVATED = 6,
};

// UI event and message codes, shared by the event queue, processMsg, onEvent and
// the mouse listeners.
enum eEventType {
    UI_EVENT_MOVE = 0,       // raw move; as a message also "released"
    UI_EVENT_DOWN = 1,       // raw down; as a message "pressed"
    UI_EVENT_UP = 2,         // raw up
    UI_EVENT_CLICK = 3,      // click or swipe, extra = eSwipeKind
    UI_EVENT_ENTER = 4,      // finger entered the view
    UI_EVENT_LEAVE = 5,      // finger left the view; as a message also "activated"
    UI_EVENT_KEY_DOWN = 6,   // key events, and as a message "deactivated"
    UI_EVENT_KEY_UP = 7,
    UI_EVENT_VIEW_HIDDEN = 8,
    UI_EVENT_VIEW = 9,
};

// Extra value of a click event.
enum eSwipeKind {
    SWIPE_NONE = 0,     // a plain click
    SWIPE_TO_LEFT = 1,  // released more than the swipe distance towards smaller x
    SWIPE_TO_RIGHT = 2, // ... towards larger x
};

// Addresses one of the eight source texture coordinates: s0 t0 s1 t1 s2 t2 s3 t3,
// the pair of vertex k being (sk, tk); vertex 0 bottom-left, 1 bottom-right,
// 2 top-left, 3 top-right.
enum eTexCoordsType {
    TEXCOORD_S0 = 0,
    TEXCOORD_T0 = 1,
    TEXCOORD_S1 = 2,
    TEXCOORD_T1 = 3,
    TEXCOORD_S2 = 4,
    TEXCOORD_T2 = 5,
    TEXCOORD_S3 = 6,
    TEXCOORD_T3 = 7,
};

// View flag bits (CView::getFlags).
enum eViewFlag {
    VIEW_FLAG_VISIBLE = 0x01,
    VIEW_FLAG_DISABLED = 0x02,
    VIEW_FLAG_TOUCHABLE = 0x04,
    VIEW_FLAG_MODAL = 0x08,
    VIEW_FLAG_LAYOUT_PENDING = 0x10,
    VIEW_FLAG_PASS_THROUGH = 0x20,
    VIEW_FLAG_HOLD = 0x40,
    VIEW_FLAG_HELD = 0x80,
};

// One-bit class tags of views (CView::getKind). Only the toast tag changes
// behaviour: toasts stay above every sibling.
enum eViewKind {
    VIEW_KIND_VIEW = 1,
    VIEW_KIND_TEXT = 2,
    VIEW_KIND_BUTTON = 4,
    VIEW_KIND_TOAST = 64,
    VIEW_KIND_BLINK = 128,
    VIEW_KIND_GRID = 256,
    VIEW_KIND_STATIC = 1024,
    VIEW_KIND_MESSAGE_BOX = 2048,
};

} // namespace GEngine
