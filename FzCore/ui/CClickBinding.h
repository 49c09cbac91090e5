#pragma once
#include <functional>
#include <memory>

#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CView;

// A mouse listener that runs one callable on each click, for a click bound to a
// member function or a lambda where a listener class of its own would say nothing
// more. Its view owns it like any listener. The callable may destroy the view (and
// so this binding) or give the view another listener: it lives until it returns.
class CClickBinding : public CUIMouseListener {
public:
    using Handler = std::function<void(const CUIMouseEvent&)>;

    explicit CClickBinding(Handler onClick);

    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    std::shared_ptr<const Handler> m_onClick;
};

// Gives view a binding of onClick as its mouse listener (the one it had goes) and
// returns it; null for a null view.
CClickBinding* bindClick(CView* view, CClickBinding::Handler onClick);

} // namespace GEngine
