/*
 * Listeners and a view that report what they are told as short lines in an EventLog. Several of
 * them can share one log, which then shows the order of events across objects; the name at the
 * start of each line tells them apart. They hold the log by plain pointer, so it must outlive
 * them. Hooks run after the line is written, so anything a hook causes is logged below its cause.
 */
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CUIViewListener.h"
#include "FzCore/ui/CView.h"

namespace tillora::test {

// A shared log of what views and listeners were told, as short lines.
struct EventLog {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    // Lines that start with prefix.
    std::vector<std::string> with(const std::string& prefix) const {
        // Copies the matches in their logged order. An empty prefix matches every line, and a line
        // shorter than the prefix matches none. Keep the dot when asking for one object: "a" also
        // finds "ab.up(1,2)", while "a." does not.
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.compare(0, prefix.size(), prefix) == 0)
                out.push_back(l);
        return out;
    }
    void clear() { lines.clear(); }
};

// Logs every callback as "<name>.<callback>(x,y[,extra])"; an optional hook runs
// after logging a click.
class LoggingListener : public GEngine::CUIMouseListener {
public:
    LoggingListener(EventLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void mouseClicked(const GEngine::CUIMouseEvent& e) override {
        // Only a click adds the event's extra value: "ok.click(10,20,1)" against "ok.down(10,20)".
        log("click", e, true);
        if (onClick)
            onClick(e);
    }
    void mouseDown(const GEngine::CUIMouseEvent& e) override { log("down", e); }
    void mouseEntered(const GEngine::CUIMouseEvent& e) override { log("enter", e); }
    void mouseExited(const GEngine::CUIMouseEvent& e) override { log("leave", e); }
    void mouseUp(const GEngine::CUIMouseEvent& e) override { log("up", e); }
    void mouseMove(const GEngine::CUIMouseEvent& e) override { log("move", e); }

    std::function<void(const GEngine::CUIMouseEvent&)> onClick;
    int calls = 0;

private:
    void log(const char* what, const GEngine::CUIMouseEvent& e, bool extra = false) {
        // Counts callbacks of every kind, not just clicks, and isn't reset when the log is
        // cleared.
        ++calls;
        std::ostringstream s;
        s << m_name << "." << what << "(" << e.getX() << "," << e.getY();
        if (extra)
            s << "," << e.getExtra();
        s << ")";
        m_log->add(s.str());
    }
    EventLog* m_log;
    std::string m_name;
};

class LoggingViewListener : public GEngine::CUIViewListener {
public:
    LoggingViewListener(EventLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnActive(GEngine::eViewState s) override { m_log->add(m_name + ".active(" + std::to_string(s) + ")"); }

private:
    EventLog* m_log;
    std::string m_name;
};

// A view that logs the messages reaching its onEvent as "<name>.msg(type,src)".
class LoggingView : public GEngine::CView {
public:
    LoggingView() = default;
    void setLog(EventLog* log, const std::string& name) {
        m_log = log;
        m_name = name;
    }
    int onEvent(int msg, GEngine::CView* src, int a, int b) override {
        // The log is optional because the view can be made without one; the hook below runs either
        // way. After type and source id, -1 for a null source, come the two arguments, as in
        // "v.msg(3,-1,0,0)".
        if (m_log)
            m_log->add(m_name + ".msg(" + std::to_string(msg) + "," + std::to_string(src ? src->getId() : -1) + "," +
                       std::to_string(a) + "," + std::to_string(b) + ")");
        if (onMsg)
            onMsg(msg, src);
        return 0;
    }
    void onCreate() override { ++created; }
    // The copy starts from a new LoggingView: log, name and hook aren't passed on here, so a test
    // that wants lines from a copy has to call setLog on it.
    CNode* Copy() override { return finishCopy(new LoggingView()); }

    std::function<void(int, GEngine::CView*)> onMsg;
    int created = 0;

private:
    EventLog* m_log = nullptr;
    std::string m_name;
};

} // namespace tillora::test
