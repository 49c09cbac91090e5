#pragma once
#include "Platform/shellkit/SKView.h"

namespace GEngine {

// A bar filled to its progress (0 to 1, clamped), 9 points high by default.
class SKProgressView : public SKView {
public:
    explicit SKProgressView(const SKRect& frame = {0, 0, 150, 9});
    double progress() const { return m_progress; }
    void setProgress(double progress);
    const char* className() const override { return "SKProgressView"; }
    std::string dumpState() const override;

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    double m_progress = 0;
};

} // namespace GEngine
