#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace GEngine {

class CCritSec;

// Takes whole-file writes (cache files) out of a lock that other threads wait
// for (the game lock). A thread that holds the watched lock when it asks for a
// write only queues a copy of the bytes; it writes them itself right after it
// lets go of the lock at its outermost level. Writes land in the order they
// were asked for, across threads: a thread writes everything queued before its
// own last item, and one thread writes at a time. Until a queued file has
// landed, readers get its bytes from the queue (readWholeFile), so nothing reads
// an older file than the one last asked for.
//
// Asked for without the lock held, a write is done at once (after the ones
// queued before it) and its answer is the real one.
class CFileWriteQueue {
public:
    static CFileWriteQueue& shared();

    // The lock whose holders queue; its outermost release writes the releasing
    // thread's items. One lock at a time; null stops queueing.
    void watch(CCritSec* lock);

    // writeFileAtomic(path, bytes, mode), now or queued as above. Queued, the
    // answer is true; a queued write that fails leaves the old file, as a
    // failed write does.
    bool write(const std::string& path, std::string bytes, unsigned mode = 0644);
    // The whole file as it will be once the queue has landed: the bytes last
    // queued for it, else the file on disk (readWholeFile's rules).
    bool readWholeFile(const std::string& path, std::string& out, uint64_t maxBytes = 256ull << 20) const;

    // Writes what the calling thread queued (and everything before it).
    void writeOwn();
    // Writes everything queued.
    void writeAll();
    size_t queued() const;

private:
    struct Item {
        uint64_t seq;
        std::string path;
        std::string bytes;
        unsigned mode;
        // Set once written, for a caller that waits for the answer.
        std::shared_ptr<bool> ok;
    };

    // Writes the queue's items up to seq, in order.
    void writeThrough(uint64_t seq);
    static void released();

    CCritSec* m_lock = nullptr;
    mutable std::mutex m_mutex;  // the queue
    std::mutex m_writing;        // one writer at a time, in queue order
    std::deque<Item> m_items;
    uint64_t m_nextSeq = 1;
};

} // namespace GEngine
