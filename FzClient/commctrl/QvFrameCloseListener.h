#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class QvFrame;

// The close button of a screen: a click pops the top frame off the frame stack.
class QvFrameCloseListener : public CUIMouseListener {
public:
    explicit QvFrameCloseListener(QvFrame* frame) : m_pFrame(frame) {}
    void mouseClicked(const CUIMouseEvent& ev) override;
    QvFrame* getFrame() const { return m_pFrame; }

private:
    QvFrame* m_pFrame; // not owned
};

} // namespace GEngine
