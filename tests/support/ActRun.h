#pragma once
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "tests/support/ActDelegates.h"
#include "tools/devserver/lib/RecordedRequest.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tillora::test {

// What a request of an act family saw of its own reply: the sections it was
// set to apply, read inside its reply handling.
struct ActMasks {
    unsigned int own = 0xDEADu;
    unsigned int visited = 0xDEADu;
};

// A request of the family Base that records the masks it applies its reply with.
template <class Base>
class Probed : public Base {
public:
    Probed(GEngine::e_whose_ranch whose, unsigned int farmId, std::shared_ptr<ActMasks> masks)
        : Base(whose, farmId), m_masks(std::move(masks)) {}
    void didParseXml(TiXmlElement* result, GEngine::e_act_code act, unsigned int uid, std::string& session) override {
        m_masks->own = this->ownSectionMask();
        m_masks->visited = this->visitedSectionMask();
        Base::didParseXml(result, act, uid, session);
    }

private:
    std::shared_ptr<ActMasks> m_masks;
};

// Starts one act with a logging delegate (start calls its starter) and waits
// until the request is gone; false on a time-out. masks, when given, receives
// what the request applied its reply with.
bool runRanchAct(GEngine::e_whose_ranch whose, unsigned int farmId,
                 const std::function<void(GEngine::RanchActRequest&)>& start, std::shared_ptr<CallLog>& log,
                 std::shared_ptr<ActMasks>* masks = nullptr);
bool runGoodsAct(GEngine::e_whose_ranch whose, unsigned int farmId,
                 const std::function<void(GEngine::GoodsActionRequest&)>& start, std::shared_ptr<CallLog>& log,
                 std::shared_ptr<ActMasks>* masks = nullptr);

// The keys and decoded values a request sent besides the envelope's own (Act,
// Session, UID, SKey).
std::map<std::string, std::string> actKeys(const devserver::RecordedRequest& request);

} // namespace tillora::test
