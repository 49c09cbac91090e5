/*
 * Test delegates for the spin, tab and click controls that turn notices into counters or text a
 * test can compare. The spin and tab ones write through a pointer into a struct the test owns, so
 * their destruction can be counted as well. The click one keeps its count in itself, so it must be
 * read while the delegate lives.
 */
#pragma once
#include <string>
#include <vector>

#include "FzClient/commctrl/ClickViewDelegate.h"
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/commctrl/TabItemDelegate.h"

namespace tillora::test {

// Counts the steps it hears and its own destruction; the counters outlive it.
struct SpinCounts {
    int incr = 0;
    int decr = 0;
    int deleted = 0;
    // One entry for each step, up or down, in order; a frame that sends twice is listed twice.
    std::vector<GEngine::SpinFrame*> senders;
};

class CountingSpinDelegate : public GEngine::SpinEventDelegate {
public:
    explicit CountingSpinDelegate(SpinCounts* counts) : m_counts(counts) {}
    ~CountingSpinDelegate() override { ++m_counts->deleted; }
    void didIncrEvent(GEngine::SpinFrame* s) override {
        ++m_counts->incr;
        // Recorded before setSpinNum, so the step is already in the counts when the frame is
        // called back. Two steps up and one down show 1.
        m_counts->senders.push_back(s);
        // What a screen does: show the new value.
        s->setSpinNum(m_counts->incr - m_counts->decr);
    }
    void didDecrEvent(GEngine::SpinFrame* s) override {
        ++m_counts->decr;
        m_counts->senders.push_back(s);
        s->setSpinNum(m_counts->incr - m_counts->decr);
    }

private:
    SpinCounts* m_counts;
};

// Writes "tab<i>@<name>" for every notice and counts its destruction.
struct TabLog {
    std::vector<std::string> events;
    int deleted = 0;
    // Joins the notices with single spaces, as in "tab0@a tab2@a", and empties the list, so the
    // next take shows only what came after. The deleted count is kept.
    std::string take() {
        std::string s;
        for (const std::string& e : events)
            s += (s.empty() ? "" : " ") + e;
        events.clear();
        return s;
    }
};

class RecordingTabDelegate : public GEngine::TabItemDelegate {
public:
    RecordingTabDelegate(TabLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~RecordingTabDelegate() override { ++m_log->deleted; }
    void didTabItemEvent(unsigned index) override {
        m_log->events.push_back("tab" + std::to_string(index) + "@" + m_name);
    }

private:
    TabLog* m_log;
    std::string m_name;
};

class CountingClickDelegate : public GEngine::ClickViewDelegate {
public:
    void didOnClick() override { ++clicks; }
    int clicks = 0;
};

} // namespace tillora::test
