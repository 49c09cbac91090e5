/*
 * Keeps the task catalogue in three tables and converts it to and from one binary file. Loading
 * checks the header, reads all records into a temporary table and only then sorts them into the
 * real ones, so a refused file adds no task. Writing goes the other way: records first, then the
 * header fields that depend on them. The two check values and the highest ids travel in the
 * header, and a refused load resets them while the tables keep their content.
 */
#include "FzClient/data/BaseTaskData.h"

#include "FzClient/data/CacheText.h"
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/CFileWriteQueue.h"
#include "FzCore/base/FileBytes.h"

#include <algorithm>

namespace GEngine {
namespace {

constexpr uint64_t kMaxFile = 64u << 20;
// Id, type and five empty texts.
constexpr uint64_t kMinRecord = 8 + 5 * 4;

// Field order and text limits must match readTask, since the records carry no field names.
void writeTask(CByteWriter& w, const tag_base_task& t) {
    w.u32le(t.Id);
    w.u32le(t.Type);
    for (const std::string* s : {&t.Name, &t.Target, &t.Award, &t.Dscp, &t.Title})
        writeCacheText(w, *s, BaseTaskData::kMaxTextLength, BaseTaskData::kTextKey);
}

bool readTask(CByteReader& r, tag_base_task& t) {
    t.Id = r.u32le();
    t.Type = r.u32le();
    for (std::string* s : {&t.Name, &t.Target, &t.Award, &t.Dscp, &t.Title})
        if (!readCacheText(r, *s, BaseTaskData::kMaxTextLength, BaseTaskData::kTextKey)) return false;
    return r.ok();
}

} // namespace

// The id outranks the type: above kSpecialIdBase a task is special whatever its type says, and an
// unknown type lands in the other table.
e_task_type BaseTaskData::tableOf(uint32_t id, uint32_t type) {
    if (id > kSpecialIdBase) return TASK_TYPE_SPECIAL;
    return type == TASK_TYPE_MAIN ? TASK_TYPE_MAIN : TASK_TYPE_OTHER;
}

// Any unlisted type falls through to the main table, which is why the public lookup and clearTable
// test the type first.
BaseTaskData::Table& BaseTaskData::valueVectorByType(int type) {
    if (type == TASK_TYPE_OTHER) return m_vecOther;
    if (type == TASK_TYPE_SPECIAL) return m_vecSpecial;
    return m_vecMain;
}

const BaseTaskData::Table& BaseTaskData::valueVectorByType(int type) const {
    return const_cast<BaseTaskData*>(this)->valueVectorByType(type);
}

tag_base_task* BaseTaskData::valueBaseTaskById(uint32_t id, int type) const {
    if (type != TASK_TYPE_MAIN && type != TASK_TYPE_OTHER && type != TASK_TYPE_SPECIAL) return nullptr;
    for (const auto& t : valueVectorByType(type))
        if (t->Id == id) return t.get();
    return nullptr;
}

// Takes ownership of the raw pointer; the caller must not delete it.
void BaseTaskData::addBaseTask(tag_base_task* task) {
    if (task) valueVectorByType(tableOf(task->Id, task->Type)).emplace_back(task);
}

// Largest id first; the stable sort keeps tasks of equal id in the order they were added.
void BaseTaskData::sortAllBaseData() {
    for (Table* t : {&m_vecMain, &m_vecSpecial, &m_vecOther})
        std::stable_sort(t->begin(), t->end(), [](const auto& a, const auto& b) { return a->Id > b->Id; });
}

void BaseTaskData::clearBaseData() {
    m_vecMain.clear();
    m_vecSpecial.clear();
    m_vecOther.clear();
}

void BaseTaskData::clearTable(int type) {
    if (type == TASK_TYPE_MAIN || type == TASK_TYPE_OTHER || type == TASK_TYPE_SPECIAL) valueVectorByType(type).clear();
}

// The slots run main, special, other, whereas the file header stores main, other, special.
int* BaseTaskData::maxIdSlot(int type) {
    switch (type) {
    case TASK_TYPE_MAIN: return &m_nMaxId[0];
    case TASK_TYPE_SPECIAL: return &m_nMaxId[1];
    case TASK_TYPE_OTHER: return &m_nMaxId[2];
    default: return nullptr;
    }
}

int BaseTaskData::getMaxId(int type) const {
    const int* slot = const_cast<BaseTaskData*>(this)->maxIdSlot(type);
    return slot ? *slot : kNoId;
}

void BaseTaskData::raiseMaxId(int type, uint32_t id) {
    int* slot = maxIdSlot(type);
    if (!slot) return;
    // An unset slot takes any id; testing that first keeps kNoId out of the unsigned comparison.
    if (*slot == kNoId || id > static_cast<uint32_t>(*slot)) *slot = static_cast<int>(id);
}

void BaseTaskData::refuse() {
    MCheck = ACheck = kDefaultCheck;
    for (int& id : m_nMaxId) id = kNoId;
}

bool BaseTaskData::loadTaskBytes(const std::string& bytes) {
    CByteReader r(bytes);
    const uint32_t mcheck = r.u32le();
    const uint32_t acheck = r.u32le();
    const uint32_t magic = r.u32le();
    const uint32_t size = r.u32le();
    const uint32_t count = r.u32le();
    const uint32_t maxMain = r.u32le();
    const uint32_t maxOther = r.u32le();
    const uint32_t maxSpecial = r.u32le();
    // The size field must equal the real length, which catches a cut-off file. Dividing by the 28
    // bytes of the smallest record bounds count before reserve: with 280 bytes left, 11 records
    // are refused without allocating.
    if (!r.ok() || magic != kMagic || size != bytes.size() || count == 0 || count > r.remaining() / kMinRecord) {
        refuse();
        return false;
    }
    // Every record is read aside before anything is taken over.
    Table tasks;
    tasks.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto t = std::make_unique<tag_base_task>();
        if (!readTask(r, *t)) {
            refuse();
            return false;
        }
        tasks.push_back(std::move(t));
    }
    // Bytes left after the last record mean that count and content disagree.
    if (r.remaining() != 0) {
        refuse();
        return false;
    }
    // Each task's table is worked out again from its id and type, not from its place in the file.
    // Tasks already held stay, so a caller that wants a replacement clears first.
    for (auto& t : tasks) addBaseTask(t.release());
    MCheck = mcheck;
    ACheck = acheck;
    m_nMaxId[0] = static_cast<int>(maxMain);
    m_nMaxId[1] = static_cast<int>(maxSpecial);
    m_nMaxId[2] = static_cast<int>(maxOther);
    return true;
}

bool BaseTaskData::readTaskBin(const std::string& path) {
    std::string bytes;
    if (!CFileWriteQueue::shared().readWholeFile(path, bytes, kMaxFile)) {
        refuse();
        return false;
    }
    return loadTaskBytes(bytes);
}

// Reserves the header as zeros and patches it at the end, when the total size and the highest ids
// are known. It also changes this object: raiseMaxId only ever lifts the stored ids, so the
// highest one survives the removal of its task. With no tasks the count is 0, which loadTaskBytes
// refuses.
std::string BaseTaskData::buildTaskBytes() {
    CByteWriter w;
    w.zeros(kHeaderSize);
    for (int type : {TASK_TYPE_MAIN, TASK_TYPE_OTHER, TASK_TYPE_SPECIAL})
        for (const auto& t : valueVectorByType(type)) {
            writeTask(w, *t);
            raiseMaxId(type, t->Id);
        }
    const size_t count = m_vecMain.size() + m_vecOther.size() + m_vecSpecial.size();
    w.patchU32le(kMCheckOffset, MCheck);
    w.patchU32le(kACheckOffset, ACheck);
    w.patchU32le(kMagicOffset, kMagic);
    w.patchU32le(kSizeOffset, static_cast<uint32_t>(w.size()));
    w.patchU32le(kCountOffset, static_cast<uint32_t>(count));
    w.patchU32le(kMaxMainOffset, static_cast<uint32_t>(getMaxId(TASK_TYPE_MAIN)));
    w.patchU32le(kMaxOtherOffset, static_cast<uint32_t>(getMaxId(TASK_TYPE_OTHER)));
    w.patchU32le(kMaxSpecialOffset, static_cast<uint32_t>(getMaxId(TASK_TYPE_SPECIAL)));
    return w.take();
}

bool BaseTaskData::writeTaskBin(const char* path) {
    if (!path) return false;
    return CFileWriteQueue::shared().write(path, buildTaskBytes());
}

} // namespace GEngine
