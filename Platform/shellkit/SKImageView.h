#pragma once
#include <memory>

#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKImage;

// A picture scaled to the view's bounds (the login background, the login
// pictures). No image: only the background colour.
class SKImageView : public SKView {
public:
    explicit SKImageView(const SKRect& frame = {}, std::shared_ptr<SKImage> image = nullptr);
    void setImage(std::shared_ptr<SKImage> image);
    const std::shared_ptr<SKImage>& image() const { return m_image; }
    const char* className() const override { return "SKImageView"; }
    std::string dumpState() const override;

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    std::shared_ptr<SKImage> m_image;
};

} // namespace GEngine
