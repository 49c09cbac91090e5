#pragma once

namespace GEngine {

// Told about every animation step of a model. The model owns its listener.
class CModelActionListener {
public:
    virtual ~CModelActionListener() = default;

    // frame and nextFrame are the frames about to be shown; the listener may change
    // *fraction. ended is true once the action's show time or repeat limit is reached.
    // Returning false stops the model's update for this step.
    virtual bool onActionFrame(int frame, int nextFrame, float* fraction, int repeatCount, bool ended) = 0;
};

} // namespace GEngine
