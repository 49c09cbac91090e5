#pragma once
#include "Platform/services/ISmsSender.h"

#include <vector>

namespace GEngine {

// Records the messages it is given, for tests; setFailing makes it refuse them.
class FakeSmsSender : public ISmsSender {
public:
    struct Message {
        std::string number;
        std::string text;
    };

    void setFailing(bool failing) { m_failing = failing; }
    bool sendMessage(const std::string& number, const std::string& text) override {
        if (m_failing) return false;
        m_sent.push_back({number, text});
        return true;
    }
    const std::vector<Message>& sent() const { return m_sent; }

private:
    bool m_failing = false;
    std::vector<Message> m_sent;
};

} // namespace GEngine
