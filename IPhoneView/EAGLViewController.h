#pragma once
#include <memory>

#include "IPhoneView/EAGLView.h"
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

// The game view's controller, pushed when the player enters the game. Its view
// is a clear one on the navigation stack: while it is on top the host draws the
// game there instead of the shell's canvas. Loading it makes the renderer and the
// client and starts the loop; freeing it stops the loop and deletes them.
class EAGLViewController : public SKViewController {
public:
    explicit EAGLViewController(EAGLView::Services services);
    ~EAGLViewController() override;

    EAGLView& glView() { return *m_glView; }
    // The client could not be made (no context, or it failed to start).
    bool failed() const { return m_failed; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::unique_ptr<EAGLView> m_glView;
    bool m_failed = false;
};

} // namespace GEngine
