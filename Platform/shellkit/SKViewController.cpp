/*
 * Builds a controller's view when it is first asked for.
 */
#include "Platform/shellkit/SKViewController.h"

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

const std::shared_ptr<SKView>& SKViewController::view() {
    if (!m_view) {
        loadView();
        // Covers a loadView() override that sets no view, so viewDidLoad() and callers get a real
        // one.
        if (!m_view) m_view = std::make_shared<SKView>(SKRect{0, 0, SKCanvas::kWidthPoints, SKCanvas::kHeightPoints});
        viewDidLoad();
    }
    return m_view;
}

void SKViewController::loadView() {
    m_view = std::make_shared<SKView>(SKRect{0, 0, SKCanvas::kWidthPoints, SKCanvas::kHeightPoints});
}

} // namespace GEngine
