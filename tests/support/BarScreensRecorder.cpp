/*
 * Supplies the breeding screen the bars ask for: its answers are preset by the test and its calls
 * are counted. The recorder passes its own judgement and partnerFound to the frame on each
 * request.
 */
#include "tests/support/BarScreensRecorder.h"

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"

using namespace GEngine;

namespace tillora::test {

int StandInBreedFrame::alive = 0;

StandInBreedFrame::StandInBreedFrame() : QvFullFrame(-1, -1, false), energy(new CButton()) {
    setId(10);
    energy->setSize(32, 32);
    addChild(energy);
    ++alive;
}

StandInBreedFrame::~StandInBreedFrame() { --alive; }

int StandInBreedFrame::StateJudge(Animal*, bool) {
    ++judged;
    return judgement;
}

bool StandInBreedFrame::haveBreedAnimal(Animal*, e_whose_ranch) {
    ++searched;
    return partnerFound;
}

IBreedScreen* BarScreensRecorder::createBreedFrame() {
    CView* root = CUIManager::getInstance()->getRootView();
    // Only a frame already in the view tree is found and reused; made does not go up then.
    if (auto* found = dynamic_cast<StandInBreedFrame*>(root->findViewById(10))) {
        found->judgement = judgement;
        found->partnerFound = partnerFound;
        last = found;
        return found;
    }
    auto* frame = new StandInBreedFrame();
    frame->judgement = judgement;
    frame->partnerFound = partnerFound;
    // Without this the frame stays outside the tree, and the next request makes another unless the
    // caller attaches it.
    if (attachWhenMade) {
        frame->setVisible(false);
        CUIManager::getInstance()->addContentView(frame);
    }
    ++made;
    last = frame;
    return frame;
}

} // namespace tillora::test
