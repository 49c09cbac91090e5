/*
 * Keeps the game loop in m_glView, apart from the clear view that stands for it on the navigation
 * stack.
 */
#include "IPhoneView/EAGLViewController.h"

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

EAGLViewController::EAGLViewController(EAGLView::Services services)
    : m_glView(std::make_unique<EAGLView>(std::move(services))) {}

EAGLViewController::~EAGLViewController() {
    m_glView->stopAnimation();
    m_glView->reset();
}

void EAGLViewController::loadView() {
    auto view = std::make_shared<SKView>(SKRect{0, 0, SKCanvas::kWidthPoints, SKCanvas::kHeightPoints});
    view->setBackgroundColor(SKColor::clear());
    setView(view);
}

void EAGLViewController::viewDidLoad() {
    // Failure needs no early return: startAnimation() does nothing while the game view is not
    // initialised.
    m_failed = !m_glView->initData();
    m_glView->initLayer();
    m_glView->startAnimation();
}

} // namespace GEngine
