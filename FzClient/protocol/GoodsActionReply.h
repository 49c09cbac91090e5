#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/ActCode.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class TiXmlElement;

namespace GEngine {

class CDataPool;
class GoodsActionDelegate;

// The act's own part of an item action's reply, by act code, after the
// reply's sections; each result goes to the delegate when there is one. Runs
// on the HTTP worker under CDataPool::s_critSec; elements are children of the
// reply's "Result".
class GoodsActionReply {
public:
    // What the request remembered for its reply.
    struct Context {
        e_whose_ranch whose = WHOSE_OWN_RANCH;
        uint32_t farmId = 0;
        uint32_t objId = 0;
        uint32_t animalId = 0;
        int packKind = 0;  // e_package_act of the tool, gift and sale starters; 0 else
        uint32_t giftCountBefore = 0;
        // The request's query parameters (values as sent).
        const std::map<std::string, std::string>* params = nullptr;
        GoodsActionDelegate* delegate = nullptr;  // not owned; may be null
    };

    // Texts read into a 2048-byte buffer.
    static constexpr size_t kDscpBytes = 2048;

    static void parse(e_act_code act, TiXmlElement* result, const Context& context, CDataPool& pool);

    // 3303: the given item's record, when the reply's pack did not already
    // take the gift off it, loses the count given (and goes at 0).
    static void settleGift(const TiXmlElement* result, const Context& context, CDataPool& pool);
};

} // namespace GEngine
