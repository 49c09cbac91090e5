#pragma once
#include "FzClient/data/DataState.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/StateDelegate.h"

namespace GEngine {

// The pollers' delegate: collects the section bits (e_stt_bit) a state reply
// reports and, at its end, pulls those sections once.
class StateMgrDelegate : public StateDelegate {
public:
    explicit StateMgrDelegate(e_whose_ranch whose) : m_eWhose(whose) {}

    void sttLSceneChange(unsigned int) override { m_nBits |= STT_BIT_LSCENE; }
    void sttVSceneChange(unsigned int) override { m_nBits |= STT_BIT_VSCENE; }
    void sttMktChange(unsigned int) override { m_nBits |= STT_BIT_MKT; }
    void sttPackChange(unsigned int) override { m_nBits |= STT_BIT_PACK; }
    void sttAnmlChange(unsigned int) override { m_nBits |= STT_BIT_ANML; }
    void sttBrdChange(unsigned int) override { m_nBits |= STT_BIT_BRD; }
    void sttSysChange(unsigned int) override { m_nBits |= STT_BIT_SYSMSG; }
    void sttPrvMsgChange(unsigned int) override { m_nBits |= STT_BIT_PRVMSG; }
    void sttDynMsgChange(unsigned int stamp) override;
    void sttFriChange(unsigned int) override { m_nBits |= STT_BIT_FRI; }
    void sttNewsChange(unsigned int) override { m_nBits |= STT_BIT_NEWSMSG; }
    void sttSysMsgCheckChange(unsigned int) override { m_nBits |= STT_BIT_SYSMSG_CHECK; }
    void sttBrdChcekChange(unsigned int) override { m_nBits |= STT_BIT_BRD_CHECK; }
    void sttNewsCheckChange(unsigned int) override { m_nBits |= STT_BIT_NEWSMSG_CHECK; }
    void MsgIDChange() override { m_nBits |= STT_BIT_MSG_ID; }
    // With any bit set: a visited friend's new activity raises the message
    // store's flag instead of being fetched, and the other sections are pulled.
    void sttChangeFinish() override;

    unsigned int changedBits() const { return m_nBits; }
    int friendActivityStamp() const { return m_nFridDynStt; }

private:
    e_whose_ranch m_eWhose;
    unsigned int m_nBits = 0;
    int m_nFridDynStt = -1;
    bool m_bFridDynReported = false;
};

} // namespace GEngine
