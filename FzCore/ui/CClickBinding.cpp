#include "FzCore/ui/CClickBinding.h"

#include <utility>

#include "FzCore/ui/CView.h"

namespace GEngine {

CClickBinding::CClickBinding(Handler onClick) : m_onClick(std::make_shared<const Handler>(std::move(onClick))) {}

void CClickBinding::mouseClicked(const CUIMouseEvent& ev) {
    // A click outside a UI pass deletes a replaced or orphaned listener at once: the
    // running callable must not go with it.
    const std::shared_ptr<const Handler> running = m_onClick;
    if (*running)
        (*running)(ev);
}

CClickBinding* bindClick(CView* view, CClickBinding::Handler onClick) {
    if (!view)
        return nullptr;
    CClickBinding* binding = new CClickBinding(std::move(onClick));
    view->addMouseListener(binding);
    return binding;
}

} // namespace GEngine
