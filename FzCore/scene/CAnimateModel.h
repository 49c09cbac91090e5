#pragma once
#include <cstdint>

#include "FzCore/scene/IModel.h"

namespace GEngine {

// A model that plays named frame ranges (actions) of its key-frame mesh. Each
// DrawModel step advances the current frame by the elapsed milliseconds, counts the
// loops completed, tells the listener, and puts the interpolated state into the
// mesh's buffer before drawing it.
class CAnimateModel : public IModel {
public:
    explicit CAnimateModel(ISceneManager* manager) : IModel(manager) {}
    ~CAnimateModel() override;

    bool getModelAction(int& frame, ACTION& action) const override;
    bool setActionId(int id) override;
    int getActionId() const override { return m_action.id; }
    bool setAnimate(bool on) override {
        m_animate = on;
        return true;
    }
    void setRepeatCounter(int n) override {
        m_repeatLimit = n;
        m_repeatCount = 0;
    }
    int getRepeatCounter() const override { return m_repeatCount; }
    void setShowTime(float ms) override { m_showTime = ms; }
    void setActionListener(CModelActionListener* listener) override;
    void removeActionListener() override;

    void DrawModel(float timeStep, unsigned flags, void* data) override;
    IModel* Copy() const override;
    void Copy(IModel* target) const override;

    // Makes action the current one without asking the cache (the cache does this
    // for a prototype's initial action).
    void startAction(const ACTION& action);

    int getCurrentFrame() const { return m_currentFrame; }
    float getTimeInFrame() const { return m_timeInFrame; }
    float getTotalTime() const { return m_totalTime; }
    // The fraction between the current and the next frame of the last step.
    float getFraction() const { return m_fraction; }
    int getNextFrame() const { return m_nextFrame; }

    // One animation step of timeStep milliseconds (no drawing).
    void AnimateMD2Mesh(float timeStep);

private:
    void advanceFrames(int64_t n);

    int64_t m_framesAdvanced = 0;
    float m_showTime = -1.0f;
    CModelActionListener* m_listener = nullptr;
    ACTION m_action;
    int m_currentFrame = 0;
    float m_timeInFrame = 0.0f;
    float m_totalTime = 0.0f;
    int m_repeatLimit = 0;
    int m_repeatCount = 0;
    float m_fraction = 0.0f;
    int m_nextFrame = 0;
};

} // namespace GEngine
