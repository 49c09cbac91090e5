#pragma once

namespace GEngine {

// What a state poll reports: one call per section stamp that moved, then the end.
// Called on the HTTP worker under the game lock; every callback must be
// implemented.
class StateDelegate {
public:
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
    virtual ~StateDelegate() = default;
};

} // namespace GEngine
