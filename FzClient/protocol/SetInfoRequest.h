#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/IRanchRequest.h"

#include <cstdint>

namespace GEngine {

class SetInfoDelegate;

// Sets the player's avatar picture (act 3003), asking for the changed user
// section with the reply. Waiting view on.
class SetInfoRequest : public IRanchRequest {
public:
    static constexpr unsigned int kUnset = 0xFFFFFFFFu;

    SetInfoRequest(e_whose_ranch whose, unsigned int farmId);
    ~SetInfoRequest() override;

    // Takes the delegate (a replaced one is deleted).
    void setDelegate(SetInfoDelegate* delegate);
    // Sends "PhotoID" and the own scene stamp.
    void startSetPhoto(unsigned int photoId);

    // Each value other than -1 is kept and sent as "PhotoID" or "ObjID".
    void commentParamSet(unsigned int photoId, unsigned int objId);
    // The own section stamps the server needs to answer with changes:
    // "SttAnml" and "SttPack" (1 when unknown), "SttVScene" and "SttLScene" as
    // stored, each only when asked. Reads them under the game lock.
    void commentStateSet(bool anml, bool pack, bool lscene, bool vscene);

    // With "LScene" in the result the own user record is read from it; then the
    // delegate hears of the new picture.
    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) override;

private:
    e_whose_ranch m_eWhose;
    unsigned int m_nFarmId;
    unsigned int m_nPhotoId = kUnset;
    unsigned int m_nObjId = kUnset;
    SetInfoDelegate* m_pDelegate = nullptr;
};

} // namespace GEngine
