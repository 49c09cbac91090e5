#pragma once
#include <memory>

#include "Platform/shellkit/IClipboard.h"
#include "Platform/shellkit/IScreenKeyboard.h"
#include "Platform/shellkit/SKInteractionBlock.h"
#include "Platform/shellkit/SKMainQueue.h"
#include "Platform/shellkit/SKNotificationCenter.h"

namespace GEngine {

class ISKClock;
class SKAlertView;
class SKWindow;

// The shell's application object: the main queue on its clock, the notification
// centre, the touch block, the clipboard, the screen keyboard and the window. One
// at a time; it may be made again after the last one is gone. Main thread only,
// except the main queue's posts.
class SKApplication {
public:
    explicit SKApplication(const ISKClock& clock, int scale = 1);
    ~SKApplication();
    SKApplication(const SKApplication&) = delete;
    SKApplication& operator=(const SKApplication&) = delete;

    // The one that exists, or null.
    static SKApplication* shared();

    const ISKClock& clock() const { return m_clock; }
    SKMainQueue& mainQueue() { return m_queue; }
    SKNotificationCenter& notifications() { return m_notifications; }
    SKInteractionBlock& interaction() { return m_interaction; }
    SKWindow& window() { return *m_window; }

    IClipboard& clipboard() { return *m_clipboard; }
    void setClipboard(std::unique_ptr<IClipboard> clipboard);
    IScreenKeyboard& keyboard() { return *m_keyboard; }
    void setKeyboard(std::unique_ptr<IScreenKeyboard> keyboard);

    // The window's alert queue, for alerts shown before they are in any tree.
    void presentAlert(std::shared_ptr<SKAlertView> alert);
    void alertDismissed(SKAlertView* alert);

    // One frame: posted work, timers, animations, the redraw. True when the canvas changed.
    bool step();

private:
    const ISKClock& m_clock;
    SKMainQueue m_queue;
    SKNotificationCenter m_notifications;
    SKInteractionBlock m_interaction;
    std::unique_ptr<IClipboard> m_clipboard;
    std::unique_ptr<IScreenKeyboard> m_keyboard;
    std::unique_ptr<SKWindow> m_window;
};

} // namespace GEngine
