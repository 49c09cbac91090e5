// The act's own part of ranch act and item action replies is read from the
// network: any bytes, as the result of any act of either family, are parsed
// into the data pool without a crash, and the counts the screens use stay
// within the lists they count.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/protocol/GoodsActionReply.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchActReply.h"
#include "FzCore/base/CAutoLock.h"
#include "fuzz/FuzzSaveFolder.h"
#include "fuzz/FuzzSeeds.h"

#include <tinyxml.h>

using namespace GEngine;

namespace {

// The first input byte selects an entry by position, so inserting or moving one changes which act
// existing inputs reach. Ranch acts fill positions 0 to 40 and item actions the rest.
constexpr int kActs[] = {1086, 1087, 1011, 2007, 3101, 3102, 3103, 3105, 3108, 3109, 3306, 3307, 3421, 3428,
                     3429, 3501, 3502, 3503, 3504, 3505, 3506, 3509, 3510, 3512, 3513, 3514, 3515, 3516,
                     3601, 3602, 3604, 3605, 3606, 3607, 3608, 3609, 3610, 3701, 3711, 3712, 3714, 3288,
                     3301, 3302, 3303, 3401, 3402, 3403, 3404, 3405, 3406, 3407, 3409, 3410, 3411, 3412,
                     3413, 3414, 3415, 3416, 3422, 3423, 3424, 3425, 3426, 3427, 3451, 3452};
constexpr size_t kActCount = sizeof(kActs) / sizeof(kActs[0]);
// From here on the item actions.
constexpr size_t kFirstGoodsAct = 41;
// Adding or removing a ranch act shifts the boundary and stops the build here until kFirstGoodsAct
// is adjusted.
static_assert(kActs[kFirstGoodsAct] == 3288, "the item actions follow the ranch acts");

} // namespace

// Input layout: byte 0 picks the act, byte 1 holds the flags and the rest is the XML reply. With
// 68 acts, a first byte of 11 gives act 3307 and 200 wraps to position 64, act 3426.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    tillora::fuzz::FuzzSaveFolder::pool();
    const size_t index = data[0] % kActCount;
    const int act = kActs[index];
    const uint8_t flags = data[1];
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    TiXmlDocument doc;
    // c_str() ends the XML at the first zero byte. Without a root element there is no result to
    // hand to a parser.
    if (!parseXmlText(doc, text.c_str()) || !doc.RootElement()) return 0;
    TiXmlElement* result = doc.RootElement();

    // Held until the function returns, so it covers the parsing and the checks on the pool below.
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool& pool = *CDataPool::getInsance();
    const std::map<std::string, std::string> params = {{"MsID", "7"}, {"Enable", "1"}};
    RanchActDelegate ranchDelegate;
    GoodsActionDelegate goodsDelegate;
    // The flag bits are used more than once, as switches and as plain numbers. For a ranch act,
    // flags 9 means a delegate, the own ranch, animal id 9 and graph task 1; flags 5 has bit 2
    // set, so the animal id becomes 0xFFFFFFFF and the graph task 0.
    const bool withDelegate = flags & 1;
    const auto whose = (flags & 2) ? WHOSE_FRIEND_RANCH : WHOSE_OWN_RANCH;
    if (index < kFirstGoodsAct) {
        RanchActReply::Context context;
        context.whose = whose;
        context.animalId = (flags & 4) ? 0xFFFFFFFFu : flags;
        context.graphTaskId = flags >> 3;
        context.params = &params;
        context.delegate = withDelegate ? &ranchDelegate : nullptr;
        RanchActReply::parse(static_cast<e_act_code>(act), result, context, pool);
    } else {
        GoodsActionReply::Context context;
        context.whose = whose;
        context.objId = flags;
        // Always a single bit, from 1 to 16: flags 9 gives 9 % 5 = 4, hence 16.
        context.packKind = 1 << (flags % 5);
        context.giftCountBefore = flags * 1000u;
        context.params = &params;
        context.delegate = withDelegate ? &goodsDelegate : nullptr;
        GoodsActionReply::parse(static_cast<e_act_code>(act), result, context, pool);
    }
    // Counts the screens count with never run past what is there.
    const RankData& ranks = pool.m_rankData;
    // The trap aborts the process, which the fuzzer records as a crash along with the input. Here
    // the count must lie between zero and the number of rank items held.
    if (ranks.getRankNum() < 0 || ranks.getRankNum() > ranks.getRankItemSize()) __builtin_trap();
    for (int i = 0; i < ranks.getRankItemSize(); ++i) {
        const RankItem* item = ranks.valueRankItemByIndex(i);
        // The same rule one level down, for the entries within each rank item.
        if (item->nNum < 0 || item->nNum > item->getRankInfoSize()) __builtin_trap();
    }
    // Each medal kept in the pool must have its base record and a count other than zero.
    for (int i = 0; i < pool.m_medalData.getMedalSize(); ++i)
        if (!pool.m_medalData.valueMedalInfoByIndex(i)->pBase || pool.m_medalData.valueMedalInfoByIndex(i)->uNum == 0)
            __builtin_trap();
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    // Builds an input in the layout LLVMFuzzerTestOneInput reads, looking up the act's position so
    // that seeds follow changes to the table. The act has to be in kActs: an unknown one would end
    // the search at kActCount, which the modulo turns into position 0.
    const auto seed = [&](int act, uint8_t flags, const std::string& xml) {
        size_t index = 0;
        while (index < kActCount && kActs[index] != act) ++index;
        out->push_back(std::string(1, static_cast<char>(index)) + std::string(1, static_cast<char>(flags)) +
                       "<Result><Error><Code>10000</Code></Error>" + xml + "</Result>");
    };
    seed(3307, 1, "<Gold>300</Gold><Lottery><QvB>2</QvB><Item><GiftId>3</GiftId><Dscp>\xE5\xA5\xBD</Dscp>"
                  "<Chance>10</Chance></Item></Lottery>");
    seed(3306, 1, "<Lottery><uQvBChange>19</uQvBChange><GiftId>3</GiftId><Dscp>d</Dscp></Lottery>");
    // Claims 7 ranks and 9 entries but supplies one of each, which exercises both count checks.
    seed(3701, 1, "<Rank><RankNum>7</RankNum><RankItem><Sort>2</Sort><Num>9</Num><Dscp>x</Dscp><Item><ID>1</ID>"
                  "<SinaID>5</SinaID><Num>3</Num></Item></RankItem></Rank>");
    seed(3711, 1, "<Race><Item><ID>1</ID><Btn><Item><Url>u</Url></Item></Btn><Text><Item><Sort>2</Sort></Item>"
                  "</Text></Item><Url>n</Url></Race>");
    // A count of -1 aims at the medal check.
    seed(3714, 1, "<Medal><Item><uObjID>11201</uObjID><uNum>-1</uNum></Item></Medal>");
    seed(3609, 1, "<Graph><GCheck>5000</GCheck><Item><ID>9</ID><P><M>1</M><C>2</C></P><P/><P/><P/><P/><P/><P/>"
                  "</Item></Graph><GraphTask><Item><ID>9</ID></Item></GraphTask><CreHex>0Az</CreHex>");
    seed(3610, 9, "<Exp>1</Exp><GraphTask><Item><ID>9</ID><Status>2</Status></Item></GraphTask>");
    seed(3102, 1, "<TotalNum>2</TotalNum><Item><Nick>n</Nick><UID>3</UID><SinaID>-1</SinaID></Item>");
    // Flags 5 sets bit 2, so this act is parsed with the all-ones animal id.
    seed(3512, 5, "<Exp>1</Exp><ToPet>2</ToPet>");
    seed(3514, 1, "<uPM>100</uPM><Baby>3</Baby>");
    seed(2007, 1, "<Dscp>ok</Dscp>");
    // The largest unsigned 32-bit value, one step from wrapping to 0.
    seed(3303, 1, "<Num>4294967295</Num>");
    seed(3427, 1, "<Task><Item><T>2</T><ID>11</ID><S>3</S></Item></Task><Dscp>r</Dscp>");
    seed(3407, 1, "<CreHex>7</CreHex>");
}
