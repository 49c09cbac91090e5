#pragma once
#include <functional>
#include <string>
#include <vector>

#include "FzClient/commctrl/QvFullFrame.h"
#include "FzClient/commctrl/QvMidFrame.h"

namespace tillora::test {

// A screen that writes every call of the frame stack into a shared log as
// "name:show", "name:hide(popped)", "name:update(own,friend)" and "name:init".
// A hook may run screen code inside a callback.
template <class Base>
class RecordingFrameT : public Base {
public:
    template <class... Args>
    RecordingFrameT(std::vector<std::string>* log, std::string name, Args... args)
        : Base(args...), m_log(log), m_name(std::move(name)) {}

    void frameWillShow() override {
        m_log->push_back(m_name + ":show");
        if (onShow)
            onShow();
    }
    void frameWillHiden(bool popped) override {
        m_log->push_back(m_name + ":hide(" + std::to_string(popped) + ")");
        if (onHide)
            onHide(popped);
    }
    void frameWillUpdate(int own, int fri) override {
        m_log->push_back(m_name + ":update(" + std::to_string(own) + "," + std::to_string(fri) + ")");
    }
    void init() override {
        Base::init();
        m_log->push_back(m_name + ":init");
    }

    std::function<void()> onShow;
    std::function<void(bool)> onHide;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

using RecordingFullFrame = RecordingFrameT<GEngine::QvFullFrame>;
using RecordingMidFrame = RecordingFrameT<GEngine::QvMidFrame>;

} // namespace tillora::test
