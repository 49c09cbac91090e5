/*
 * Keeps the tasks in four vectors and picks one by type value through list(), which the other
 * methods use for their lookups. The vectors own the entries and hand out raw pointers, so a
 * pointer survives appends and sorts but dies when its entry is erased or its list cleared.
 */
#include "FzClient/data/TaskData.h"

#include <algorithm>

namespace GEngine {

TaskData::List* TaskData::list(int type) {
    switch (type) {
    case TASK_TYPE_MAIN: return &m_vecTask[0];
    case TASK_TYPE_SPECIAL: return &m_vecTask[1];
    case TASK_TYPE_OTHER: return &m_vecTask[2];
    case TASK_TYPE_EXTRA: return &m_vecTask[3];
    default: return nullptr;
    }
}

int TaskData::getTaskInfoSize(int type) const {
    const List* l = list(type);
    return l ? static_cast<int>(l->size()) : 0;
}

TaskInfo* TaskData::valueTaskInfoByIndex(int i, int type) const {
    const List* l = list(type);
    if (!l || i < 0 || static_cast<size_t>(i) >= l->size()) return nullptr;
    return (*l)[static_cast<size_t>(i)].get();
}

TaskInfo* TaskData::valueTaskInfoById(int id, int type) const {
    const List* l = list(type);
    if (!l) return nullptr;
    for (const auto& t : *l)
        if (t->ID == id) return t.get();
    return nullptr;
}

int TaskData::addNewTask(TaskInfo* info, int type) {
    // Owning the pointer at once frees the entry on each path that does not move it into the list.
    std::unique_ptr<TaskInfo> added(info);
    List* l = list(type);
    if (!l || !added) return 0;
    TaskInfo* old = valueTaskInfoById(added->ID, type);
    if (!old) {
        l->push_back(std::move(added));
        return 1;
    }
    // The old object is updated in place, so pointers to it stay valid.
    if (!added->strC.empty()) old->strC = added->strC;
    if (!added->strM.empty()) old->strM = added->strM;
    if (!added->strR.empty()) old->strR = added->strR;
    if (added->G != 0) old->G = added->G;
    old->S = added->S;
    old->Get = added->Get;
    old->Exclusive = added->Exclusive;
    old->Sort = added->Sort;
    return 0;
}

void TaskData::eraseTaskInfoById(int id, int type) {
    List* l = list(type);
    if (!l) return;
    auto it = std::find_if(l->begin(), l->end(), [&](const auto& t) { return t->ID == id; });
    if (it != l->end()) l->erase(it);
}

void TaskData::clearTaskInfo(int type) {
    if (List* l = list(type)) l->clear();
}

void TaskData::sortData(int type) {
    List* l = list(type);
    // An unknown type leaves l null, and this line then selects the type-8 list.
    if (!l || type == TASK_TYPE_EXTRA) l = &m_vecTask[3];
    std::stable_sort(l->begin(), l->end(), [](const auto& a, const auto& b) { return a->compareTask(*b); });
}

TaskInfo* TaskData::getCurMainTask() const {
    const List* l = list(TASK_TYPE_MAIN);
    // After sortData this is the entry compareTask ranks last: one with a non-zero Get if there is
    // any.
    return l->empty() ? nullptr : l->back().get();
}

} // namespace GEngine
