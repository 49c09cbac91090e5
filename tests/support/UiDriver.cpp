/*
 * Turns test gestures into queued touch events and runs the frames that deliver them. Views are
 * looked up by id under the UI root, laid out, and touched at the centre of their touch rectangle.
 * Taps and swipes are built from the same down, move, up and frame calls a test can make itself.
 * The text dump walks the same view tree, so a failing test can show what was on screen.
 */
#include "tests/support/UiDriver.h"

#include <GLES/gl.h>
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "FzCore/scene/ISceneManager.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"

using namespace GEngine;

namespace tillora::test {

namespace {

// Takes the dynamic type's readable name and drops a leading GEngine::, so GEngine::CView reads
// CView. If demangling fails, the raw type name is used.
std::string className(const void* object, const std::type_info& type) {
    (void)object;
    int status = 0;
    // __cxa_demangle returns malloc'd memory, so the deleter has to be free rather than delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string s = (status == 0 && name) ? name.get() : type.name();
    const std::string ns = "GEngine::";
    if (s.compare(0, ns.size(), ns) == 0)
        s.erase(0, ns.size());
    return s;
}

std::string rectText(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
    return out.str();
}

void dumpInto(std::ostringstream& out, CNode* node, int depth) {
    // Covers node and its later siblings, asking the parent for each next one; children are
    // handled by recursion one level deeper. A node without a parent has no siblings to ask for,
    // which ends the loop.
    for (CNode* c = node; c; c = c->getParent() ? c->getParent()->FindNextChild(c) : nullptr) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ');
        if (CView* v = dynamic_cast<CView*>(c)) {
            out << UiDriver::describe(v) << "\n";
        } else {
            out << "<" << className(c, typeid(*c)) << ">\n";
        }
        if (CNode* first = c->FindFirstChild())
            dumpInto(out, first, depth + 1);
        if (!c->getParent())
            break;
    }
}

CUIEventManager* events() {
    return CUIEventManager::getInstance();
}

// Height used to flip shell coordinates: at 320, a shell y of 20 becomes UI y 300. Without a UI
// manager it is 0, and the flip just negates y.
int screenHeight() {
    CUIManager* ui = CUIManager::peekInstance();
    return ui ? ui->getHeight() : 0;
}

} // namespace

UiDriver::UiDriver(float frameMs, bool drawWithGl) : m_frameMs(frameMs), m_bDraw(drawWithGl) {}

void UiDriver::frame() {
    frame(m_frameMs);
}

void UiDriver::frame(float dtMs) {
    // The touch queue is drained before the UI pass, so timers and layout in this frame already
    // see the effects of the input.
    events()->processEvent();
    if (m_pScene) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_pScene->drawAll(dtMs, nullptr);
    }
    CUIManager* ui = CUIManager::peekInstance();
    if (!ui)
        return;
    if (m_bDraw)
        ui->renderUI(dtMs);
    else
        ui->updateUI(dtMs);
}

void UiDriver::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

// Runs whole frames only, so time may overshoot: 40 ms at 16 ms a frame takes three frames, 48 ms.
// The frame time must be positive for the loop to end; zero or negative ms runs nothing.
void UiDriver::advance(float ms) {
    float done = 0.0f;
    while (done < ms) {
        frame();
        done += m_frameMs;
    }
}

void UiDriver::settle() {
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->updateUI(0.0f);
}

void UiDriver::down(int x, int y) {
    events()->importMouseDown(x, y);
}

void UiDriver::move(int x, int y) {
    events()->importMouseMove(x, y);
}

void UiDriver::up(int x, int y) {
    events()->importMouseUp(x, y);
}

void UiDriver::shellDown(int x, int yTop) {
    down(x, screenHeight() - yTop);
}

void UiDriver::shellMove(int x, int yTop) {
    move(x, screenHeight() - yTop);
}

void UiDriver::shellUp(int x, int yTop) {
    up(x, screenHeight() - yTop);
}

CView* UiDriver::find(int id) const {
    CUIManager* ui = CUIManager::peekInstance();
    CView* root = ui ? ui->getRootView() : nullptr;
    if (!root)
        return nullptr;
    if (root->getId() == id)
        return root;
    return root->findViewById(id);
}

CPoint2di UiDriver::centreOf(CView* view) {
    // Pending layout has to be applied first, or the rectangle could still be the one from before
    // the last change.
    settle();
    const Rect& r = view->getTouchRect();
    return CPoint2di((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
}

bool UiDriver::tap(int id) {
    return tapView(find(id));
}

bool UiDriver::tapView(CView* view) {
    if (!view)
        return false;
    const CPoint2di p = centreOf(view);
    down(p.x, p.y);
    // Down and up get a frame each, so the view goes through a drawn or updated frame while
    // pressed.
    frame();
    up(p.x, p.y);
    frame();
    return true;
}

bool UiDriver::swipe(int id, int dx, int dy, int steps) {
    return swipeView(find(id), dx, dy, steps);
}

bool UiDriver::swipeView(CView* view, int dx, int dy, int steps) {
    if (!view)
        return false;
    if (steps < 1)
        steps = 1;
    const CPoint2di p = centreOf(view);
    down(p.x, p.y);
    frame();
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the rounding from adding up: dx 10 in 4 steps gives
        // offsets 2, 5, 7, 10, so the last move lands exactly where the finger lifts.
        move(p.x + dx * i / steps, p.y + dy * i / steps);
        frame();
    }
    up(p.x + dx, p.y + dy);
    frame();
    return true;
}

std::string UiDriver::dump() const {
    CUIManager* ui = CUIManager::peekInstance();
    return ui && ui->getRootView() ? dump(ui->getRootView()) : std::string();
}

std::string UiDriver::dump(CView* root) {
    std::ostringstream out;
    if (!root)
        return std::string();
    out << describe(root) << "\n";
    if (CNode* first = root->FindFirstChild())
        dumpInto(out, first, 1);
    return out.str();
}

std::string UiDriver::describe(CView* v) {
    std::ostringstream out;
    // Room for 0x, five hex digits and the terminator; snprintf cuts off anything longer.
    char flags[8];
    std::snprintf(flags, sizeof flags, "0x%02x", v->getFlags());
    out << className(v, typeid(*v)) << " id=" << v->getId() << " flags=" << flags << " state=" << v->getState()
        << " rect=" << rectText(v->getAbsoluteRect()) << " touch=" << rectText(v->getTouchRect())
        << " alpha=" << v->getAlpha() << " tex=";
    if (v->getTexture())
        out << v->getTextureIdOrNone();
    else
        out << "-";
    const std::string text = v->getDebugText();
    if (!text.empty())
        out << " text=\"" << text << "\"";
    return out.str();
}

} // namespace tillora::test
