#include "Platform/shellkit/SKImageView.h"

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKImage.h"

namespace GEngine {

SKImageView::SKImageView(const SKRect& frame, std::shared_ptr<SKImage> image) : SKView(frame), m_image(std::move(image)) {
    // Pictures let touches through to what is under them, as the phone's do.
    setUserInteractionEnabled(false);
}

void SKImageView::setImage(std::shared_ptr<SKImage> image) {
    m_image = std::move(image);
    setNeedsDisplay();
}

std::string SKImageView::dumpState() const {
    return m_image ? "image " + std::to_string(m_image->width()) + "x" + std::to_string(m_image->height()) : "no image";
}

void SKImageView::drawContent(SKCanvas& canvas) {
    if (m_image) canvas.drawImage(*m_image, bounds());
}

} // namespace GEngine
