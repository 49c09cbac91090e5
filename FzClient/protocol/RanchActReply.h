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
class RanchActDelegate;
class GraphTaskData;

// The act's own part of a ranch act reply, by act code: what is kept is stored
// in the data pool, and the delegate (when there is one) gets the values the
// screens need. Runs on the HTTP worker under CDataPool::s_critSec, after the
// reply's sections; elements are children of the reply's "Result" unless a
// path is named.
class RanchActReply {
public:
    // What the request remembered for its reply.
    struct Context {
        e_whose_ranch whose = WHOSE_OWN_RANCH;
        uint32_t farmId = 0;
        uint32_t animalId = 0;
        uint32_t deletedFriendId = 0;
        uint32_t graphTaskId = 0;
        // The request's query parameters (values as sent).
        const std::map<std::string, std::string>* params = nullptr;
        RanchActDelegate* delegate = nullptr;  // not owned; may be null
    };

    // Byte limits of texts read into smaller buffers.
    static constexpr size_t kAwardBytes = 1024;
    static constexpr size_t kMatchLineBytes = 512;
    // Defaults of the stealing reply.
    static constexpr int kDefaultStealP = 1;
    static constexpr int kDefaultBaby = 100;

    // Acts without a part of their own (1011 and any unknown act) read nothing.
    static void parse(e_act_code act, TiXmlElement* result, const Context& context, CDataPool& pool);

    // The parts of one act each, for the tests and the families that share them.
    static void parseLotteryDraw(const TiXmlElement* result, const Context& context, CDataPool& pool);
    static void parseLotteryInfo(const TiXmlElement* result, const Context& context, CDataPool& pool);
    static void parseGraphTask(const TiXmlElement* result, const Context& context, CDataPool& pool);
    static void parseGraphTaskGift(const TiXmlElement* result, const Context& context, CDataPool& pool);
    static void parseRank(const TiXmlElement* result, const Context& context, CDataPool& pool);
    static void parseMatch(const TiXmlElement* result, const Context& context, CDataPool& pool);
    static void parseMedal(const TiXmlElement* result, const Context& context, CDataPool& pool);

    // The "Item"s of a "GraphTask" element as active picture tasks (id and
    // status), appended; the caller clears and sorts.
    static void addActiveGraphTasks(const TiXmlElement* graphTask, GraphTaskData& data);
    // "CreHex", when present, becomes the own collection mask; true then.
    static bool takeAtlasMask(const TiXmlElement* result, CDataPool& pool, size_t bytes = 0);
    // A request parameter read back as a number; 0 when it was not sent.
    static int paramInt(const std::map<std::string, std::string>* params, const char* key);
};

} // namespace GEngine
