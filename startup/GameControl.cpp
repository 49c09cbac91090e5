/*
 * Turns a path such as "@12/5/#0" into a view of the running game and judges whether a touch at
 * its centre would arrive. find walks down from the starting screen and refuses hidden views;
 * centre builds on it and gives the point to press. idle and coveredBy are the checks to make
 * before pressing. Nothing is kept between calls, so a caller must hold the game lock for as long
 * as it uses a view it was given.
 */
#include "startup/GameControl.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzCore/base/CNode.h"
#include "FzCore/ui/CBlinkViewBase.h"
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
    // Six digits at most keep atoi far from overflow; a sign or a space fails the digit test
    // below.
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
        // k counts only children that are views. With a plain node, view 7 and view 9 as children,
        // "#1" finds view 9 and "7" finds view 7.
        if (byIndex ? k++ == want : view->getId() == want) return view;
    }
    return nullptr;
}

// A view counts as within itself. A null outer gives false, which describe relies on when a layer
// does not exist.
bool within(CView* view, CView* outer) {
    for (; view; view = view->getParentView())
        if (view == outer) return true;
    return false;
}

std::vector<CView*> chain(CView* view) {
    std::vector<CView*> up;
    for (; view; view = view->getParentView()) up.insert(up.begin(), view);
    return up;
}

// Whether a comes after b in their common parent's children (a touch looks at
// later children first); false when one holds the other.
bool inFront(CView* a, CView* b) {
    const std::vector<CView*> ca = chain(a), cb = chain(b);
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    // i is now the first place where the two chains differ. At 0 they share no root; at the end of
    // either chain one view holds the other, or both are the same. From here on ca[i] and cb[i]
    // are siblings.
    if (i == 0 || i == ca.size() || i == cb.size()) return false;
    for (CNode* c = ca[i - 1]->FindFirstChild(); c; c = ca[i - 1]->FindNextChild(c)) {
        if (c == ca[i]) return false;
        if (c == cb[i]) return true;
    }
    return false;
}

// The layer of the interface a view belongs to, and the view itself.
std::string describe(CView* view) {
    CUIManager* ui = CUIManager::peekInstance();
    std::string layer = "the interface";
    if (ui && within(view, ui->getMessageBox()))
        layer = "the message box";
    else if (ui && within(view, ui->getWaitingView()))
        layer = "the waiting view";
    else if (ui && within(view, ui->getAnimationView()))
        layer = "the picture animation";
    else if (CView* content = ui ? ui->getContentView() : nullptr) {
        // Climbs to the content view's direct child, whose id is the N of an "@N" path. A view
        // outside the content ends at null and keeps the general name.
        CView* screen = view;
        while (screen && screen->getParentView() != content) screen = screen->getParentView();
        if (screen) layer = "screen @" + std::to_string(screen->getId());
    }
    std::string text = layer + " (view " + std::to_string(view->getId());
    if (view->isModal()) text += ", modal";
    const std::string shown = view->getDebugText();
    if (!shown.empty()) text += ", \"" + shown + "\"";
    return text + ")";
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
    // An empty path or a bare "@12" has no steps left and gives the screen itself. "5//6" fails on
    // its empty step, while the slash ending "5/" adds none.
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

std::string GameControl::coveredBy(CView* control) {
    for (CView* v = control; v; v = v->getParentView())
        if (v->isDisable()) return v == control ? "it is disabled" : "a view it sits in is disabled";
    CUIManager* ui = CUIManager::peekInstance();
    if (!ui || !ui->isUIInputEnabled()) return "the game takes no touches now";
    const Rect& r = control->getTouchRect();
    // The point stays in the touch area's own bottom-up coordinates, so it is not flipped as in
    // centre. No hit at all also counts as uncovered.
    CView* hit = ui->getRootView() ? ui->getRootView()->getViewAt((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2) : nullptr;
    // A view behind the control (what a picture lets the touch through to) is no cover.
    return hit && inFront(hit, control) ? describe(hit) : std::string();
}

bool GameControl::centre(const std::string& path, int screenHeight, int& x, int& y, std::string* error) {
    CView* view = find(path, error);
    if (!view) return false;
    // With a touch area of x 0 to 40 and y 100 to 140 on a screen 320 high, the result is x = 20,
    // y = 320 - 120 = 200. On failure x and y keep their old values.
    const Rect& r = view->getTouchRect();
    x = (r.x1 + r.x2) / 2;
    // Touch areas count from the bottom.
    y = screenHeight - (r.y1 + r.y2) / 2;
    return true;
}

} // namespace GEngine
