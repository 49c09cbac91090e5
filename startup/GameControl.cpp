#include "startup/GameControl.h"

#include <cstdlib>
#include <sstream>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzCore/base/CNode.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CMessageBox.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"

namespace GEngine {
namespace {

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// A whole number of at most six digits, or -1.
int number(const std::string& text) {
    if (text.empty() || text.size() > 6) return -1;
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    return std::atoi(text.c_str());
}

CView* boxButton(bool positive, std::string* error) {
    CUIManager* ui = CUIManager::peekInstance();
    auto* box = ui ? dynamic_cast<CMessageBox*>(ui->getMessageBox()) : nullptr;
    if (!box || !box->isVisible()) return fail(error, "no message box shows"), nullptr;
    CButton* button = positive ? box->getPositiveButton() : box->getNegativeButton();
    if (!button || !button->isVisible()) return fail(error, "the message box has no such button"), nullptr;
    return button;
}

CView* child(CView* parent, const std::string& part) {
    const bool byIndex = part[0] == '#';
    const int want = number(byIndex ? part.substr(1) : part);
    if (want < 0) return nullptr;
    int k = 0;
    for (CNode* c = parent->FindFirstChild(); c; c = parent->FindNextChild(c)) {
        auto* view = dynamic_cast<CView*>(c);
        if (!view) continue;
        if (byIndex ? k++ == want : view->getId() == want) return view;
    }
    return nullptr;
}

} // namespace

CView* GameControl::find(const std::string& path, std::string* error) {
    if (path == "box-yes" || path == "box-no") return boxButton(path == "box-yes", error);
    std::istringstream parts(path);
    std::string part;
    CView* view = NavigateAction::topQvFrame();
    if (!path.empty() && path[0] == '@') {
        std::getline(parts, part, '/');
        CUIManager* ui = CUIManager::peekInstance();
        CView* content = ui ? ui->getContentView() : nullptr;
        const int id = number(part.substr(1));
        view = content && id >= 0 ? content->getChildViewById(id) : nullptr;
    }
    std::string walked;
    if (!view || !view->isVisible()) return fail(error, "no game screen for " + path), nullptr;
    while (std::getline(parts, part, '/')) {
        if (part.empty()) return fail(error, "an empty step in " + path), nullptr;
        view = child(view, part);
        walked += (walked.empty() ? "" : "/") + part;
        if (!view) return fail(error, "no view " + walked), nullptr;
        if (!view->isVisible()) return fail(error, walked + " is hidden"), nullptr;
    }
    return view;
}

bool GameControl::idle() {
    CUIManager* ui = CUIManager::peekInstance();
    CFrame* waiting = ui ? ui->getWaitingView() : nullptr;
    return !waiting || !waiting->isVisible();
}

bool GameControl::centre(const std::string& path, int screenHeight, int& x, int& y, std::string* error) {
    CView* view = find(path, error);
    if (!view) return false;
    const Rect& r = view->getTouchRect();
    x = (r.x1 + r.x2) / 2;
    // Touch areas count from the bottom.
    y = screenHeight - (r.y1 + r.y2) / 2;
    return true;
}

} // namespace GEngine
