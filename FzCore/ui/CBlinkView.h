#pragma once
#include <string>
#include <vector>

#include "FzCore/ui/CBlinkViewBase.h"

namespace GEngine {

class ITexture;

// A view that cycles through pictures: the waiting indicator and picture
// animations. Hidden, not touchable and modal when made (it stays above ordinary
// siblings and is never hit); start() shows it, and it hides itself when its
// cycles or its time are over.
class CBlinkView : public CBlinkViewBase {
public:
    static constexpr int kEndlessRepeat = 268435455;

    CBlinkView();
    ~CBlinkView() override;

    CNode* Copy() override;
    void Copy(CNode* target) override;

    void onDraw(float dt, void* data) override;
    void relaseTexture() override;

    // Null is ignored. Pictures are the driver's; they are not owned.
    void addPicture(ITexture* texture);
    void addPicture(int textureId, const std::string& package) override;
    void removeAllPictures() override;
    void setIntervalTime(float ms) override { m_interval = ms; }
    void setRepeatCount(int count) override { m_repeatCount = count; }
    // A limit on the whole animation (ms); negative: none.
    void setTotalTime(float ms) { m_totalLimit = ms; }
    // Owns the listener; the old one is deleted (after the running UI pass).
    void setAnimationListener(CUIAnimationListener* listener) override;
    void start() override;
    void stop() override;

    size_t getPictureCount() const { return m_pictures.size(); }
    ITexture* getPicture(size_t i) const { return i < m_pictures.size() ? m_pictures[i] : nullptr; }
    int getPictureIndex() const { return m_index; }
    int getCycles() const { return m_cycles; }
    int getRepeatCount() const { return m_repeatCount; }
    float getIntervalTime() const { return m_interval; }
    CUIAnimationListener* getAnimationListener() const { return m_pListener; }

private:
    // The animation is over: the listener is told and forgotten (deleted when it
    // asks for it).
    void finish();

    std::vector<ITexture*> m_pictures;
    int m_repeatCount;
    float m_interval;
    float m_totalLimit;
    CUIAnimationListener* m_pListener;
    float m_totalClock;
    float m_pictureClock;
    int m_cycles;
    int m_index;
};

} // namespace GEngine
