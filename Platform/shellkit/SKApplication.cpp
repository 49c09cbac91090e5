/*
 * Ties the shell's services to one clock, publishes itself as the shared instance and runs a frame
 * as posted work first, then the window's step, so that changes made by the work can be drawn in
 * that frame.
 */
#include "Platform/shellkit/SKApplication.h"

#include "Platform/shellkit/SKMemoryClipboard.h"
#include "Platform/shellkit/SKScreenKeyboard.h"
#include "Platform/shellkit/SKWindow.h"

namespace GEngine {

namespace {
SKApplication* g_shared = nullptr;
}

SKApplication::SKApplication(const ISKClock& clock, int scale)
    : m_clock(clock), m_queue(clock), m_clipboard(std::make_unique<SKMemoryClipboard>()),
      m_keyboard(std::make_unique<SKScreenKeyboard>()) {
    g_shared = this;
    // The height is asked through m_keyboard at call time, so a keyboard set later is the one
    // measured.
    m_window = std::make_unique<SKWindow>(m_clock, m_interaction, m_notifications,
                                          [this] { return m_keyboard->height(); }, scale);
}

SKApplication::~SKApplication() {
    // Work still waiting may hold views and controllers whose teardown reaches the
    // window and the notification centre: it goes first, while they live.
    m_queue.discardPending();
    m_window.reset();
    // Tearing the window down may post new work, which is dropped here while the other members
    // still exist.
    m_queue.discardPending();
    if (g_shared == this) g_shared = nullptr;
}

SKApplication* SKApplication::shared() { return g_shared; }

// Null is ignored, so m_clipboard stays usable; a reference taken from clipboard() ends with the
// old one.
void SKApplication::setClipboard(std::unique_ptr<IClipboard> clipboard) {
    if (clipboard) m_clipboard = std::move(clipboard);
}

void SKApplication::setKeyboard(std::unique_ptr<IScreenKeyboard> keyboard) {
    if (keyboard) m_keyboard = std::move(keyboard);
}

void SKApplication::presentAlert(std::shared_ptr<SKAlertView> alert) { m_window->presentAlert(std::move(alert)); }

void SKApplication::alertDismissed(SKAlertView* alert) { m_window->alertDismissed(alert); }

bool SKApplication::step() {
    m_queue.runPending();
    return m_window->step();
}

} // namespace GEngine
