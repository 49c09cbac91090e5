#pragma once
#include "FzClient/data/BaseMess.h"
#include "FzClient/data/WhoseRanch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GEngine {

// The five kinds of messages the game shows (broadcast, system and news are
// global; private and dynamic exist for the own and the visited ranch), their
// unread counts and request flags, and the cache files that keep the own lists
// between runs: brd.dat, sys.dat, news.dat in the common save folder and dyn.dat,
// prv.dat in the user's folder.
//
// Kind arguments are e_mess_act bits. Everything is used under the game lock.
class MessData {
public:
    static constexpr int s_nMaxBrd = 30;
    static constexpr int s_nMaxSysMsg = 30;
    static constexpr int s_nMaxNewsMsg = 40;
    static constexpr int s_nMaxDynMsg = 80;
    static constexpr int s_nMaxLevMsg = 20;

    // Cache file layout.
    static constexpr uint32_t kCacheMagic = 0xAEC01235u;
    static constexpr size_t kHeaderSize = 24;
    static constexpr size_t kCheckStampOffset = 0;
    static constexpr size_t kMagicOffset = 4;
    static constexpr size_t kCountOffset = 8;
    static constexpr size_t kSizeOffset = 12;
    static constexpr size_t kUnreadOffset = 16;
    static constexpr size_t kSectionStampOffset = 20;
    // Texts are shorter than 3072 bytes.
    static constexpr size_t kMaxTextLength = 3071;
    // Check stamp of the dynamic and private caches, which have none of their own.
    static constexpr uint32_t kLocalCheckStamp = 1000;

    MessData();
    ~MessData();
    MessData(const MessData&) = delete;
    MessData& operator=(const MessData&) = delete;

    // The kind's list limit; 0 for a value that is not one kind.
    static int getMaxMessNum(int kind);
    // "brd.dat", "sys.dat", "prv.dat", "dyn.dat", "news.dat"; null for another value.
    static const char* cacheFileName(int kind);

    // Lists. Private and dynamic kinds pick the ranch; getMessVecSize gives the
    // broadcast count for any other value.
    int getMessVecSize(int kind, bool own) const;
    BaseMess* getMessVecElement(int kind, int i, e_whose_ranch whose) const;
    BaseMess* getMessElementById(int kind, uint32_t id, e_whose_ranch whose) const;
    // Deletes the first message of that id (a dynamic one also leaves its sub-list).
    bool eraseMessById(int kind, uint32_t id, e_whose_ranch whose);
    std::vector<std::unique_ptr<tag_dyn_mess>>& getDynMess(e_whose_ranch whose);
    int getDynTypeVecSize(int type) const;
    tag_dyn_mess* getDynTypeVecElement(int type, int i) const;

    // Appends a message; the store takes ownership (null is ignored). An own
    // dynamic message of type 1 or 2 also goes to that sub-list.
    void addSpeakerMess(tag_speaker_mess* mess);
    void addSysMess(tag_sys_mess* mess);
    void addNewsMess(tag_news_mess* mess);
    void addLeaveMess(tag_leave_mess* mess, e_whose_ranch whose);
    void addDynMess(tag_dyn_mess* mess, e_whose_ranch whose);

    // Newest first: by id, larger first (unsigned); dynamic messages by the time
    // text read as a number, larger first, then by id. Stable.
    void sortMess(int kind, e_whose_ranch whose);
    // Deletes every message of the list from index limit on.
    void clipMess(int kind, e_whose_ranch whose);
    // Deletes all messages of one list.
    void clearMessVec(int kind, e_whose_ranch whose);
    // Deletes the global and the own lists (the visited ones stay).
    void clearMessData();
    // Deletes the visited ranch's private and dynamic messages.
    void clearVisitedMess();

    // Unread counts per kind (0 for another value).
    int getUnreadMessNum(int kind) const;
    void setUnreadMessNum(int kind, int count);
    void addUnreadMessNum(int kind, int delta = 1);

    // Visited ranch: its dynamic change flag and the last dynamic stamp seen
    // (-1 until a ranch was opened).
    int getFridDynChange() const { return m_nFridDynChange; }
    void setFridDynChange(int value) { m_nFridDynChange = value; }
    int getLastFridDynStt() const { return m_nLastFridDynStt; }
    void setLastFridDynStt(int value) { m_nLastFridDynStt = value; }

    // Sets of kinds: true when every bit of kind is in the set.
    bool isMessCodeRequst(int kind) const { return (m_nReqKinds & kind) == kind; }
    void setMessReqFlag(int kinds) { m_nReqKinds |= kinds; }
    void clearMessReqFlag() { m_nReqKinds = 0; }
    bool hasNewMess(int kind) const { return (m_nNewKinds & kind) == kind; }
    void setNewMessFlag(int kinds) { m_nNewKinds |= kinds; }
    void clearNewMessFlag(int kinds) { m_nNewKinds &= ~kinds; }

    // Cache writers: replace the file in dir with the list (texts cut to
    // kMaxTextLength) and the kind's unread count, clamped to its limit here and
    // in memory. True when the new file is in place.
    bool writeBrdMess(const std::string& dir, uint32_t sectionStamp, uint32_t checkStamp);
    bool writeSysMess(const std::string& dir, uint32_t sectionStamp, uint32_t checkStamp);
    bool writeNewsMess(const std::string& dir, uint32_t sectionStamp, uint32_t checkStamp);
    bool writeDynMess(const std::string& dir, uint32_t sectionStamp);
    bool writePrvMess(const std::string& dir, uint32_t sectionStamp);

    // Cache readers: append the file's messages to the (own) list and take its
    // unread count. Return the section stamp, or -1 (check stamp too) when the
    // file is missing, foreign, empty, damaged or holds the stamp -1; nothing is
    // taken from such a file.
    int readBrdMess(const std::string& dir, uint32_t& checkStamp);
    int readSysMess(const std::string& dir, uint32_t& checkStamp);
    int readNewsMess(const std::string& dir, uint32_t& checkStamp);
    int readDynMess(const std::string& dir);
    int readPrvMess(const std::string& dir);

    // Stores a kind's unread count (clamped to its limit) and puts it into the
    // kind's cache file in dir, leaving the records as they are. The file is only
    // changed when it is a valid cache.
    void syncUnreadMessNum(const std::string& dir, int count, int kind);

    // The cache bytes of a kind's (own) list; clamps the unread count like the writers.
    std::string buildCache(int kind, uint32_t sectionStamp, uint32_t checkStamp);
    // Takes cache bytes into the kind's (own) list; the reader's result. checkStamp
    // may be null.
    int loadCache(int kind, const std::string& bytes, uint32_t* checkStamp);

private:
    template <class T>
    using List = std::vector<std::unique_ptr<T>>;

    template <class Self, class F>
    static bool visitList(Self& self, int kind, bool own, F&& f);
    static int unreadIndex(int kind);
    bool writeCache(int kind, const std::string& dir, uint32_t sectionStamp, uint32_t checkStamp);
    int readCache(int kind, const std::string& dir, uint32_t* checkStamp);
    void dropFromSubLists(const tag_dyn_mess* mess);

    int m_nUnread[5] = {0, 0, 0, 0, 0};  // broadcast, system, private, dynamic, news
    int m_nFridDynChange = 0;
    int m_nLastFridDynStt = -1;
    List<tag_speaker_mess> m_vecBrd;
    List<tag_sys_mess> m_vecSys;
    List<tag_news_mess> m_vecNews;
    List<tag_leave_mess> m_vecPrv;
    List<tag_dyn_mess> m_vecDyn;
    List<tag_leave_mess> m_vecFridPrv;
    List<tag_dyn_mess> m_vecFridDyn;
    std::vector<tag_dyn_mess*> m_vecDynType[2];  // types 1 and 2, into m_vecDyn
    int m_nReqKinds = 0;
    int m_nNewKinds = 0;
};

} // namespace GEngine
