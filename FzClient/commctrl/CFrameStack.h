#pragma once
#include <vector>

namespace GEngine {

class QvFrame;

// The frame stack: the screens the player has opened, bottom first, the top one
// shown and the others hidden; with the reply stamp and the change masks of the
// last applied reply, from which a frame that comes on top decides whether it
// must refresh. It does not own its frames: a frame taken off stays in the view
// tree, hidden, for reuse, and a frame that is destroyed leaves by itself.
//
// One stack for the process (cleared, never destroyed: a frame may be destroyed
// with the view tree as late as the process's exit). NavigateAction gives its
// operations their game names; reply handling reaches it through the client's
// IClientLink. Used under the game lock only (frame thread and reply handlers).
class CFrameStack {
public:
    static CFrameStack& get();

    // Null is ignored. A frame not yet in the stack is initialised and added to
    // the content layer on its first push, appended, and the previous top is
    // hidden. A frame already in the stack stays where it is. With show, the
    // frame then refreshes or shows (reShow) and is made visible.
    void push(QvFrame* frame, bool show);
    // Hides the top and takes it off; the new top refreshes or shows and is made
    // visible. Nothing on an empty stack.
    void pop();
    // Brings frame on top: every frame above it is hidden and taken off (each told
    // it was popped), then frame refreshes or shows and is made visible. A frame
    // not in the stack replaces the whole stack (pushed with show). Null is ignored.
    void popTo(QvFrame* frame);
    // Empties the stack and zeroes the stamp and masks; frames are neither hidden
    // nor deleted.
    void clear();

    QvFrame* top() const;
    int count() const { return static_cast<int>(m_frames.size()); }
    bool contains(const QvFrame* frame) const;
    // A frame being destroyed leaves the stack without callbacks.
    void forget(const QvFrame* frame);

    // The two refresh rules, both on the state below.
    // A frame coming on top: frameWillShow() when no reply was applied since it
    // last looked, or when the last reply changed none of its registered
    // sections; frameWillUpdate(own, friend) with the masked bits otherwise. Its
    // stamp is brought up to date.
    void reShow(QvFrame* frame);
    // After a reply: the top frame, unless it has seen this stamp, is told
    // frameWillUpdate(own, friend) with the masked bits when any is set (with
    // friendFallback as its friend bits when the masked ones are zero); nothing
    // is shown. Its stamp is brought up to date either way.
    void syncTop(int friendFallback);

    // The state, by reference for the game's names of it
    // (NavigateAction::s_QueueFrame, s_nFrameStt, s_nMyRetFlag, s_nFridRetFlag).
    // Bottom first.
    std::vector<QvFrame*>& frames() { return m_frames; }
    // One more for each successful reply applied.
    int& replyStamp() { return m_nFrameStt; }
    // Section bits (e_stt_bit) the last applied reply changed, own ranch and
    // visited ranch.
    int& ownChangeMask() { return m_nMyRetFlag; }
    int& friendChangeMask() { return m_nFridRetFlag; }

private:
    CFrameStack();
    // Tells the frame it is popped, hides it and takes it off (a frame its
    // callback destroyed has left by itself).
    void hideAndTakeOff(QvFrame* frame);

    std::vector<QvFrame*> m_frames;
    int m_nFrameStt = 0;
    int m_nMyRetFlag = 0;
    int m_nFridRetFlag = 0;
};

} // namespace GEngine
