#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/StateDelegate.h"

namespace GEngine {

// The pollers' delegate: collects the section bits a state reply reports and,
// at its end, pulls those sections once.
class StateMgrDelegate : public StateDelegate {
public:
    // Section bits (the ranch-information request's).
    enum : unsigned int {
        BIT_LSCENE = 0x1,
        BIT_VSCENE = 0x2,
        BIT_ANML = 0x4,
        BIT_BRD = 0x8,
        BIT_SYSMSG = 0x10,
        BIT_PRVMSG = 0x20,
        BIT_DYNMSG = 0x40,
        BIT_NEWSMSG = 0x80,
        BIT_PACK = 0x100,
        BIT_MKT = 0x200,
        BIT_FRI = 0x800,
        BIT_SYSMSG_CHECK = 0x1000,
        BIT_BRD_CHECK = 0x2000,
        BIT_NEWSMSG_CHECK = 0x4000,
        BIT_MSG_ID = 0x8000,
    };

    explicit StateMgrDelegate(e_whose_ranch whose) : m_eWhose(whose) {}

    void sttLSceneChange(unsigned int) override { m_nBits |= BIT_LSCENE; }
    void sttVSceneChange(unsigned int) override { m_nBits |= BIT_VSCENE; }
    void sttMktChange(unsigned int) override { m_nBits |= BIT_MKT; }
    void sttPackChange(unsigned int) override { m_nBits |= BIT_PACK; }
    void sttAnmlChange(unsigned int) override { m_nBits |= BIT_ANML; }
    void sttBrdChange(unsigned int) override { m_nBits |= BIT_BRD; }
    void sttSysChange(unsigned int) override { m_nBits |= BIT_SYSMSG; }
    void sttPrvMsgChange(unsigned int) override { m_nBits |= BIT_PRVMSG; }
    void sttDynMsgChange(unsigned int stamp) override;
    void sttFriChange(unsigned int) override { m_nBits |= BIT_FRI; }
    void sttNewsChange(unsigned int) override { m_nBits |= BIT_NEWSMSG; }
    void sttSysMsgCheckChange(unsigned int) override { m_nBits |= BIT_SYSMSG_CHECK; }
    void sttBrdChcekChange(unsigned int) override { m_nBits |= BIT_BRD_CHECK; }
    void sttNewsCheckChange(unsigned int) override { m_nBits |= BIT_NEWSMSG_CHECK; }
    void MsgIDChange() override { m_nBits |= BIT_MSG_ID; }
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
