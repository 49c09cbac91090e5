#pragma once
#include "Platform/shellkit/SKView.h"

namespace GEngine {

enum e_SKActivityStyle {
    SK_ACTIVITY_WHITE_LARGE = 0,  // 37 points, white
    SK_ACTIVITY_WHITE = 1,        // 20 points, white
    SK_ACTIVITY_GRAY = 2,         // 20 points, grey
};

// A spinner: twelve spokes turning twelve steps a second while animating;
// hidden when stopped unless told otherwise.
class SKActivityIndicator : public SKView {
public:
    explicit SKActivityIndicator(e_SKActivityStyle style = SK_ACTIVITY_WHITE_LARGE);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    void setHidesWhenStopped(bool hides);
    // The spoke drawn brightest (0 to 11).
    int phase() const { return m_phase; }

    const char* className() const override { return "SKActivityIndicator"; }
    std::string dumpState() const override { return m_animating ? "animating" : "stopped"; }
    bool tick(double now) override;

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    e_SKActivityStyle m_style;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    double m_start = -1;
    int m_phase = 0;
};

} // namespace GEngine
