#include "FzCore/base/CFileWriteQueue.h"

#include "FzCore/base/CCritSec.h"
#include "FzCore/base/FileBytes.h"

namespace GEngine {

namespace {
// The seq of the last item the calling thread queued and has not written yet.
thread_local uint64_t t_ownLast = 0;
} // namespace

CFileWriteQueue& CFileWriteQueue::shared() {
    static CFileWriteQueue* queue = new CFileWriteQueue();  // outlives every static user
    return *queue;
}

void CFileWriteQueue::watch(CCritSec* lock) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_lock && m_lock != lock) m_lock->setReleaseHook(nullptr);
    m_lock = lock;
    if (m_lock) m_lock->setReleaseHook(&CFileWriteQueue::released);
}

void CFileWriteQueue::released() { shared().writeOwn(); }

bool CFileWriteQueue::write(const std::string& path, std::string bytes, unsigned mode) {
    std::shared_ptr<bool> answer;
    uint64_t seq;
    bool deferred;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        deferred = m_lock && m_lock->isHeldByCurrentThread();
        if (!deferred) answer = std::make_shared<bool>(false);
        seq = m_nextSeq++;
        m_items.push_back(Item{seq, path, std::move(bytes), mode, answer});
    }
    if (deferred) {
        t_ownLast = seq;
        return true;
    }
    // Written now, after whatever was queued before it.
    writeThrough(seq);
    return *answer;
}

void CFileWriteQueue::writeThrough(uint64_t seq) {
    std::lock_guard<std::mutex> writing(m_writing);
    for (;;) {
        Item* item;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_items.empty() || m_items.front().seq > seq) return;
            // Only the writer takes items off; the front stays put while it is written
            // (a deque keeps its elements where they are as more are added at the back),
            // and readers still find its bytes until it has landed.
            item = &m_items.front();
        }
        const bool ok = writeFileAtomic(item->path, item->bytes, item->mode);
        std::lock_guard<std::mutex> guard(m_mutex);
        if (item->ok) *item->ok = ok;
        m_items.pop_front();
    }
}

void CFileWriteQueue::writeOwn() {
    if (t_ownLast == 0) return;
    const uint64_t seq = t_ownLast;
    t_ownLast = 0;
    writeThrough(seq);
}

void CFileWriteQueue::writeAll() {
    uint64_t last;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_items.empty()) return;
        last = m_items.back().seq;
    }
    writeThrough(last);
}

size_t CFileWriteQueue::queued() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_items.size();
}

bool CFileWriteQueue::readWholeFile(const std::string& path, std::string& out, uint64_t maxBytes) const {
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
            if (it->path == path) {
                if (it->bytes.size() > maxBytes) {
                    out.clear();
                    return false;
                }
                out = it->bytes;
                return true;
            }
    }
    return GEngine::readWholeFile(path, out, maxBytes);
}

} // namespace GEngine
