/*
 * Turns each state callback into one line of a list the test owns, so a whole round of changes can
 * be compared with an expected sequence. The stamped callbacks share add; the message id and the
 * finish carry no stamp and are written as bare words. Nothing is locked here, so the callbacks
 * and the test's reads must not overlap in time.
 */
#pragma once
// A state delegate that writes each call as "name stamp", in order.
#include "FzClient/protocol/StateDelegate.h"

#include <string>
#include <vector>

namespace polltest {

class RecordingStateDelegate : public GEngine::StateDelegate {
public:
    explicit RecordingStateDelegate(std::vector<std::string>& calls) : m_calls(calls) {}
    void sttLSceneChange(unsigned int s) override { add("LScene", s); }
    void sttVSceneChange(unsigned int s) override { add("VScene", s); }
    void sttMktChange(unsigned int s) override { add("Mkt", s); }
    void sttPackChange(unsigned int s) override { add("Pack", s); }
    void sttAnmlChange(unsigned int s) override { add("Anml", s); }
    void sttBrdChange(unsigned int s) override { add("Brd", s); }
    void sttSysChange(unsigned int s) override { add("Sys", s); }
    void sttPrvMsgChange(unsigned int s) override { add("PrvMsg", s); }
    void sttDynMsgChange(unsigned int s) override { add("DynMsg", s); }
    void sttFriChange(unsigned int s) override { add("Fri", s); }
    void sttNewsChange(unsigned int s) override { add("News", s); }
    void sttSysMsgCheckChange(unsigned int s) override { add("SysMsgCheck", s); }
    void sttBrdChcekChange(unsigned int s) override { add("BrdCheck", s); }
    void sttNewsCheckChange(unsigned int s) override { add("NewsCheck", s); }
    void MsgIDChange() override { m_calls.push_back("MsgID"); }
    void sttChangeFinish() override { m_calls.push_back("finish"); }

private:
    void add(const char* name, unsigned int stamp) {
        // The stamp is written as a signed number, so 0xFFFFFFFF reads as "-1" and an expected
        // line must use that form.
        m_calls.push_back(std::string(name) + " " + std::to_string(static_cast<int>(stamp)));
    }
    // A reference, not a copy: the list must outlive the delegate, and clearing it between rounds
    // is up to the test.
    std::vector<std::string>& m_calls;
};

} // namespace polltest
