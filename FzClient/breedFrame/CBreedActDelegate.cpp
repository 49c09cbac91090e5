/*
 * Turns the server's answer to a breed request into what the player sees. Both reply methods run
 * afterReply first, which resets the energy switch and refreshes the breeding screen if it is
 * still there. They then look the bred kind up in the data pool: a known kind leads to the reward
 * animation and perhaps a second one for a first of its kind, while other results end in a toast.
 * Nothing is kept between replies, so the screen is searched for each time.
 */
#include "FzClient/breedFrame/CBreedActDelegate.h"

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/breedFrame/CBreedCompendBar.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainScreenRules.h"

namespace GEngine {

namespace {

constexpr int kNotShown = -1;
constexpr int kRareEarth = 2;

CDataPool& pool() { return *CDataPool::getInsance(); }

// popQvFrame is told no frame, so the screen is popped only while it is itself on top; otherwise
// another screen would be closed in its place.
void closeScreen() {
    CBreedFrame* frame = CBreedFrame::find();
    if (frame && NavigateAction::topQvFrame() == frame) NavigateAction::popQvFrame();
}

// Experience arrives in tenths: 125 is passed to the text as 12 and 5.
std::string tenths(int text, unsigned exp) { return getFmtStr(text, exp / 10, exp % 10); }

} // namespace

void CBreedActDelegate::afterReply() {
    // Switched off before the screen is looked up, so it also happens when the player has already
    // left.
    pool().m_energyPool.setEnergyState(false);
    CBreedFrame* frame = CBreedFrame::find();
    if (!frame) return;
    frame->updateEnergy();
    // The doctors go back to 0 before the odds are redrawn; in the other order the bar would still
    // show the shares of the spent doctors.
    frame->clearBreedCard();
    frame->getOddsBar()->updataCompendState();
    frame->updateBreedCardState();
}

void CBreedActDelegate::success(int gold, int exp, const std::string& text) {
    closeScreen();
    if (CAnimatePool* animations = CAnimatePool::getInstance())
        animations->showAnimation(kBreedAnimation, gold, exp, kNotShown, text, kAnimationMs);
}

void CBreedActDelegate::firstOfKind(const tag_base_animal_info& kind, bool atlasChanged) {
    if (!atlasChanged) return;
    // Only a match level of exactly 1 after the change counts as the first; a higher level means
    // the kind was collected before.
    if (pool().getAnimalData(WHOSE_OWN_RANCH).getMatchLevel(static_cast<int>(kind.nMask)) != 1) return;
    const int text = kind.nEarth >= kRareEarth ? TEXT_FIRST_OF_RARE : TEXT_FIRST_OF_KIND;
    if (CAnimatePool* animations = CAnimatePool::getInstance())
        animations->showAnimation(kBreedAnimation, 0, 0, kNotShown, getFmtStr(text, kind.Name), kAnimationMs);
}

// The value of p picks the outcome and also how objId is read: as an animal kind for 1 and 2, as a
// plain object for 11.
void CBreedActDelegate::didBreedObj(unsigned int exp, unsigned int gold, unsigned int objId, unsigned int p,
                                    bool atlasChanged, std::string& text) {
    afterReply();
    const tag_base_animal_info* kind = pool().valueBaseAnimalById(objId);
    const int tenthsExp = static_cast<int>(exp);
    const int goldGot = static_cast<int>(gold);
    std::string reward;
    switch (p) {
    case 1:
    case 2:
        if (kind) {
            makeDscpStr(reward, tenthsExp, goldGot, 0, nullptr,
                        getFmtStr(p == 1 ? TEXT_BRED : TEXT_BRED_SECOND, kind->Name).c_str());
            success(goldGot, tenthsExp, reward);
            firstOfKind(*kind, atlasChanged);
        } else if (p == 1) {
            mainrules::toast(text.empty() ? getErrStr(TEXT_FAILED) : getFmtStr(TEXT_NOT_KIND, text));
        } else {
            mainrules::toast(text.empty() ? getFmtStr(TEXT_SECOND_NO_TEXT, exp) : getFmtStr(TEXT_SECOND_NOT_KIND, text));
        }
        return;
    case 3:
    case 4:
        mainrules::toast(getFmtStr(p == 3 ? TEXT_MISS : TEXT_MISS_OTHER, exp / 10, exp % 10, gold));
        return;
    case 11: {
        const tag_base_obj* obj = pool().valueBaseObjById(0, objId);
        mainrules::toast(obj ? getFmtStr(TEXT_NOT_KIND, obj->Name) : getErrStr(TEXT_FAILED));
        return;
    }
    default:
        mainrules::toast(getErrStr(TEXT_FAILED));
        return;
    }
}

void CBreedActDelegate::didSysBreedObj(unsigned int exp, unsigned int objId, bool atlasChanged, std::string& text) {
    afterReply();
    const tag_base_animal_info* kind = pool().valueBaseAnimalById(objId);
    std::string message;
    if (kind)
        message = getFmtStr(TEXT_BRED, kind->Name);
    else
        message = text.empty() ? getFmtStr(TEXT_FAILED, exp / 10) : getFmtStr(TEXT_NOT_KIND, text);
    if (exp != 0) message += tenths(TEXT_EXP, exp);
    if (!kind) {
        mainrules::toast(message);
        return;
    }
    CBreedFrame* frame = CBreedFrame::find();
    const Animal* left = nullptr;
    if (frame) {
        // System breeding needs a left animal of sex 0; only then does it close.
        const e_whose_ranch whose = frame->getLeftWhose();
        // Looked up before closeScreen, while the frame is still there to name the left animal and
        // its ranch.
        left = pool().getAnimalData(whose).valueActiveAnimalById(frame->getLeftId());
    }
    // A null left, because the screen or the animal is gone, also takes this path; without a
    // screen closeScreen does nothing.
    if (!left || left->nSex == 0) closeScreen();
    if (CAnimatePool* animations = CAnimatePool::getInstance())
        animations->showAnimation(kBreedAnimation, 0, static_cast<int>(exp), kNotShown, message, kAnimationMs);
    firstOfKind(*kind, atlasChanged);
}

} // namespace GEngine
