/*
 * Holds the graph tasks and the active entries that point at them, and converts the tasks to and
 * from a binary file. Task objects are owned by m_vecTasks; an active entry refers to one through
 * pTaskInfo, which may be null. Loading goes from readTaskBin through loadTaskBytes, which appends
 * to the list, and writing from writeTaskBin through buildTaskBytes; active entries are not
 * stored. Both directions use the same field order and text key, so a change to one needs the same
 * change in the other.
 */
#include "FzClient/data/GraphTaskData.h"

#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/CacheText.h"
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/CFileWriteQueue.h"
#include "FzCore/base/FileBytes.h"

#include <algorithm>

namespace GEngine {
namespace {

// Upper size for readTaskBin: 64 * 1048576 = 67108864 bytes.
constexpr uint64_t kMaxFile = 64u << 20;
// Id, six pairs and three empty texts.
constexpr uint64_t kMinRecord = 4 + 12 * 4 + 3 * 4;
constexpr uint8_t kKey = BaseTaskData::kTextKey;

} // namespace

GraphTaskData::~GraphTaskData() = default;

tag_graph_task_info* GraphTaskData::valueGraphTaskInfoById(uint32_t id) const {
    for (const auto& t : m_vecTasks)
        if (t->ID == id) return t.get();
    return nullptr;
}

tag_graph_task_info* GraphTaskData::valueGraphTaskInfoByIndex(int i) const {
    return (i >= 0 && static_cast<size_t>(i) < m_vecTasks.size()) ? m_vecTasks[static_cast<size_t>(i)].get()
                                                                   : nullptr;
}

tag_graph_task_info* GraphTaskData::valueActTaskInfoById(uint32_t id) const {
    for (const auto& a : m_vecActTasks)
        if (a->pTaskInfo && a->pTaskInfo->ID == id) return a->pTaskInfo;
    return nullptr;
}

tag_graph_task_info* GraphTaskData::valueActTaskInfoByIndex(int i) const {
    tag_graph_act_task_info* a = getActTaskEntry(i);
    return a ? a->pTaskInfo : nullptr;
}

tag_graph_act_task_info* GraphTaskData::getActTaskEntry(int i) const {
    return (i >= 0 && static_cast<size_t>(i) < m_vecActTasks.size()) ? m_vecActTasks[static_cast<size_t>(i)].get()
                                                                      : nullptr;
}

// Takes ownership of the raw pointer; the caller must not delete it afterwards or add it twice.
void GraphTaskData::addNewTaskInfo(tag_graph_task_info* task) {
    if (task) m_vecTasks.emplace_back(task);
}

void GraphTaskData::addActTaskInfo(tag_graph_act_task_info* act) {
    if (act) m_vecActTasks.emplace_back(act);
}

// Drops the first matching active entry; the task itself stays in m_vecTasks.
void GraphTaskData::eraseActTaskInfoById(uint32_t id) {
    auto it = std::find_if(m_vecActTasks.begin(), m_vecActTasks.end(),
                           [&](const auto& a) { return a->pTaskInfo && a->pTaskInfo->ID == id; });
    if (it != m_vecActTasks.end()) m_vecActTasks.erase(it);
}

void GraphTaskData::clearGraphTaskData() {
    // The active entries outlive the tasks, so their pointers are cleared first and would
    // otherwise dangle.
    for (auto& a : m_vecActTasks) a->pTaskInfo = nullptr;
    m_vecTasks.clear();
}

void GraphTaskData::clearActTaskData() { m_vecActTasks.clear(); }

void GraphTaskData::sortAllBaseData() {
    // Moves the owning pointers, not the tasks, so pTaskInfo stays valid. Tasks with equal ids
    // keep their order, and the id lookup still finds the same one.
    std::stable_sort(m_vecTasks.begin(), m_vecTasks.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
}

void GraphTaskData::sortActTaskData() {
    std::stable_sort(m_vecActTasks.begin(), m_vecActTasks.end(), [](const auto& a, const auto& b) {
        // Entries without a task go last and count as equal among themselves, which keeps the
        // ordering strict: ids 7, none, 3 become 3, 7, none.
        if (!a->pTaskInfo || !b->pTaskInfo) return a->pTaskInfo && !b->pTaskInfo;
        return a->pTaskInfo->ID < b->pTaskInfo->ID;
    });
}

bool GraphTaskData::loadTaskBytes(const std::string& bytes) {
    CByteReader r(bytes);
    const uint32_t check = r.u32le();
    const uint32_t magic = r.u32le();
    const uint32_t size = r.u32le();
    const uint32_t count = r.u32le();
    r.u32le();  // largest id: not taken over
    // The count is bounded before the reserve: a record takes at least 64 bytes, so 640 remaining
    // bytes allow 10. A count of 0 is refused as well.
    if (!r.ok() || check < kMinCheck || magic != kMagic || size != bytes.size() || count == 0 ||
        count > r.remaining() / kMinRecord)
        return false;
    // Records gather in a local list first, so a failure halfway leaves m_vecTasks untouched.
    std::vector<std::unique_ptr<tag_graph_task_info>> tasks;
    tasks.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto t = std::make_unique<tag_graph_task_info>();
        t->ID = r.u32le();
        for (auto& p : t->P) {
            p.M = r.u32le();
            p.C = r.u32le();
        }
        if (!readCacheText(r, t->Title, kMaxTextLength, kKey) || !readCacheText(r, t->Dscp, kMaxTextLength, kKey) ||
            !readCacheText(r, t->Award, kMaxTextLength, kKey))
            return false;
        tasks.push_back(std::move(t));
    }
    if (!r.ok() || r.remaining() != 0) return false;
    for (auto& t : tasks) m_vecTasks.push_back(std::move(t));
    return true;
}

bool GraphTaskData::readTaskBin(const std::string& path) {
    std::string bytes;
    return CFileWriteQueue::shared().readWholeFile(path, bytes, kMaxFile) && loadTaskBytes(bytes);
}

std::string GraphTaskData::buildTaskBytes() const {
    CByteWriter w;
    // Reserves the header, since the total size and the largest id are known once the records are
    // written; the patches below fill it in.
    w.zeros(kHeaderSize);
    bool any = false;
    uint32_t maxId = 0;
    for (const auto& t : m_vecTasks) {
        w.u32le(t->ID);
        for (const auto& p : t->P) {
            w.u32le(p.M);
            w.u32le(p.C);
        }
        writeCacheText(w, t->Title, kMaxTextLength, kKey);
        writeCacheText(w, t->Dscp, kMaxTextLength, kKey);
        writeCacheText(w, t->Award, kMaxTextLength, kKey);
        if (!any || t->ID > maxId) maxId = t->ID;
        any = true;
    }
    w.patchU32le(kCheckOffset, m_nCheck);
    w.patchU32le(kMagicOffset, kMagic);
    w.patchU32le(kSizeOffset, static_cast<uint32_t>(w.size()));
    w.patchU32le(kCountOffset, static_cast<uint32_t>(m_vecTasks.size()));
    // No task: the largest id is none (all bits set), as in task.dat.
    w.patchU32le(kMaxIdOffset, any ? maxId : 0xFFFFFFFFu);
    return w.take();
}

bool GraphTaskData::writeTaskBin(const char* path) {
    if (!path) return false;
    return CFileWriteQueue::shared().write(path, buildTaskBytes());
}

} // namespace GEngine
