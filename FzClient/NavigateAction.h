#pragma once
#include <vector>

#include "FzClient/data/DataTypes.h"
#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

class CMainFrame;
class CView;
class MainUpdateControl;
class QvFrame;

// Screen navigation, all static. The frame stack: the screens the player has
// opened, bottom first, the top one shown and the others hidden; with the reply
// stamp and the change masks of the last applied reply, from which a frame that
// comes back on top decides whether it must refresh.
//
// The stack does not own its frames: a frame taken off stays in the view tree,
// hidden, for reuse. Used under the game lock only (frame thread and reply
// handlers).
class NavigateAction {
public:
    // Null is ignored. A frame not yet in the stack is initialised and added to the
    // content layer on its first push, appended, and the previous top is hidden. A
    // frame already in the stack stays where it is. With show, the frame then
    // refreshes or shows (see reShowFrame) and is made visible.
    static void pushQvFrame(QvFrame* frame, bool show);
    // Hides the top and takes it off; the new top refreshes or shows and is made
    // visible. Nothing on an empty stack.
    static void popQvFrame();
    // The top frame, or null.
    static QvFrame* topQvFrame();
    // Empties the stack and zeroes the stamp and masks; frames are neither hidden nor
    // deleted.
    static void clearFrameQueue();

    // Number of frames in the stack, and whether frame is one of them.
    static int frameCount();
    static bool isInQueue(const QvFrame* frame);
    // A frame being destroyed leaves the stack without callbacks (QvFrame does this).
    static void forgetQvFrame(const QvFrame* frame);

    // A frame coming on top: frameWillShow() when no reply was applied since it last
    // looked, or when the last reply changed none of its registered sections;
    // frameWillUpdate(own, friend) with the masked bits otherwise. Its stamp is
    // brought up to date.
    static void reShowFrame(QvFrame* frame);

    // The main screen (view id 2), made once: touches on its empty parts reach the
    // ranch; added to the content layer at creation.
    static CMainFrame* createMainFrame();
    // The main screen's refresh control.
    static MainUpdateControl* getMainUpdateControl();
    // The main screen switched to that ranch.
    static QvFrame* switchMainFrame(e_whose_ranch whose);

    // Shortcuts into the shop, the store and the friends screen.
    static void showShopById(e_shop_act act, unsigned itemId, CView* view);
    static void showShopByIndex(e_shop_act act, unsigned page, unsigned index, CView* view);
    static void showShopToolByType(e_tool_type type, CView* view);
    static void showPackById(e_package_act act, unsigned itemId, CView* view);
    static void showPackByIndex(e_package_act act, unsigned page, unsigned index, CView* view);
    static void showFridFrame();

    // Bottom first.
    static std::vector<QvFrame*> s_QueueFrame;
    // Reply stamp: one more for each successful reply applied.
    static int s_nFrameStt;
    // Section bits the last applied reply changed, own ranch and visited ranch.
    static int s_nMyRetFlag;
    static int s_nFridRetFlag;
};

} // namespace GEngine
