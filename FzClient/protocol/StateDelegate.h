#pragma once

namespace GEngine {

// What a state poll reply reports: one call per section whose stamp moved (with
// the new stamp), the notice id, then the end of the reply. On the HTTP worker,
// under the game lock.
class StateDelegate {
public:
    virtual ~StateDelegate() = default;
    virtual void sttLSceneChange(unsigned int stamp) = 0;
    virtual void sttVSceneChange(unsigned int stamp) = 0;
    virtual void sttMktChange(unsigned int stamp) = 0;
    virtual void sttPackChange(unsigned int stamp) = 0;
    virtual void sttAnmlChange(unsigned int stamp) = 0;
    virtual void sttBrdChange(unsigned int stamp) = 0;
    virtual void sttSysChange(unsigned int stamp) = 0;
    virtual void sttPrvMsgChange(unsigned int stamp) = 0;
    virtual void sttDynMsgChange(unsigned int stamp) = 0;
    virtual void sttFriChange(unsigned int stamp) = 0;
    virtual void sttNewsChange(unsigned int stamp) = 0;
    virtual void sttSysMsgCheckChange(unsigned int stamp) = 0;
    virtual void sttBrdChcekChange(unsigned int stamp) = 0;
    virtual void sttNewsCheckChange(unsigned int stamp) = 0;
    virtual void MsgIDChange() = 0;
    virtual void sttChangeFinish() = 0;
};

} // namespace GEngine
