/*
 * Searches the view tree from the root, depth first, for a caption equal to the wanted text once
 * that is converted to GBK.
 */
#include "startup/GameText.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"

namespace GEngine {

namespace {

// A hidden view hides what is below it.
bool showsIn(CNode* node, const std::string& gbk) {
    auto* view = dynamic_cast<CView*>(node);
    if (view && !view->isVisible()) return false;
    if (view && view->getDebugText() == gbk) return true;
    for (CNode* c = node->FindFirstChild(); c; c = node->FindNextChild(c))
        if (showsIn(c, gbk)) return true;
    return false;
}

} // namespace

bool GameText::shows(const std::string& utf8) {
    std::string gbk;
    // Empty text is refused because it would match a visible view without a caption. The
    // conversion needs no game data, so it comes before the lock.
    if (utf8.empty() || !utf8ToGbk(utf8, gbk)) return false;
    CAutoLock lock(&CDataPool::s_critSec);
    CUIManager* ui = CUIManager::peekInstance();
    CView* root = ui ? ui->getRootView() : nullptr;
    return root && showsIn(root, gbk);
}

} // namespace GEngine
