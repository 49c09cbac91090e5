/*
 * Serialises the two task tables as 32-bit words and length-prefixed, scrambled texts. Each
 * builder writes a header with zero in the size slot, appends the records in the given order and
 * patches the slot once the total length is known.
 */
#include "tools/respack/lib/TaskTableWriter.h"

#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/GraphTaskData.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"

namespace respack {
namespace {

// The length is written in clear and taken from the unscrambled text, so scrambling must keep the
// byte count or the next field would be misplaced.
void text(GEngine::CByteWriter& w, const std::string& s) {
    w.u32le(static_cast<uint32_t>(s.size()));
    w.str(GEngine::xorScrambled(s, GEngine::BaseTaskData::kTextKey));
}

} // namespace

std::string buildTaskDat(const TaskDatHeader& header, const std::vector<TaskDatRecord>& records) {
    GEngine::CByteWriter w;
    w.u32le(header.mcheck);
    w.u32le(header.acheck);
    w.u32le(GEngine::BaseTaskData::kMagic);
    w.u32le(0);  // size, below
    w.u32le(static_cast<uint32_t>(records.size()));
    w.u32le(header.maxMain);
    w.u32le(header.maxOther);
    w.u32le(header.maxSpecial);
    for (const TaskDatRecord& r : records) {
        w.u32le(r.id);
        w.u32le(r.type);
        text(w, r.name);
        text(w, r.target);
        text(w, r.award);
        text(w, r.dscp);
        text(w, r.title);
    }
    // Three words precede the size slot, hence 12. The size includes the header: 32 bytes without
    // records.
    w.patchU32le(12, static_cast<uint32_t>(w.size()));
    return w.take();
}

std::string buildQvt2Dat(uint32_t check, uint32_t maxId, const std::vector<Qvt2Record>& records) {
    GEngine::CByteWriter w;
    w.u32le(check);
    w.u32le(GEngine::GraphTaskData::kMagic);
    w.u32le(0);  // size, below
    w.u32le(static_cast<uint32_t>(records.size()));
    w.u32le(maxId);
    for (const Qvt2Record& r : records) {
        w.u32le(r.id);
        for (uint32_t v : r.pairs) w.u32le(v);
        text(w, r.title);
        text(w, r.dscp);
        text(w, r.award);
    }
    // Here two words precede the slot, and an empty table has 20 bytes.
    w.patchU32le(8, static_cast<uint32_t>(w.size()));
    return w.take();
}

} // namespace respack
