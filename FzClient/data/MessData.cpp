/*
 * Holds the message lists of the own and the visited ranch, their unread counts, and the binary
 * cache files of the own lists. Most list operations go through visitList, which picks the list
 * for a kind and hands it to a generic callback. Own dynamic messages of two types are also listed
 * in m_vecDynType as borrowed pointers, so a message has to leave those sub-lists before it is
 * freed. Saving runs from writeCache through buildCache to writeRecord; loading runs from
 * readCache through loadCache and parseRecords to readRecord, and changes the lists only when the
 * whole file parses.
 */
#include "FzClient/data/MessData.h"

#include "FzClient/data/CacheText.h"
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/CFileWriteQueue.h"
#include "FzCore/base/FileBytes.h"

#include <algorithm>
#include <type_traits>

namespace GEngine {
namespace {

// A cache is a few hundred messages of at most three 3 KB texts each.
constexpr uint64_t kMaxCacheFile = 16u << 20;

// The same type as the class's own lists; the is_same_v tests further down depend on that to
// recognise dynamic messages.
template <class T>
using List = std::vector<std::unique_ptr<T>>;

// Smallest record of each form: its words and empty texts.
constexpr uint64_t kMinSysRecord = 4 + 4 + 4;
// Three words and three empty texts of 4 bytes each make 24; the form with one extra word takes
// 28.
constexpr uint64_t kMinUserRecord = 4 * 3 + 4 * 3;
constexpr uint64_t kMinExtraRecord = kMinUserRecord + 4;

template <class T>
BaseMess* elementAt(const List<T>& l, int i) {
    return (i >= 0 && static_cast<size_t>(i) < l.size()) ? l[static_cast<size_t>(i)].get() : nullptr;
}

// Linear search; when several messages share an id, the first in list order is returned.
template <class T>
BaseMess* elementById(const List<T>& l, uint32_t id) {
    for (const auto& m : l)
        if (m->uID == id) return m.get();
    return nullptr;
}

// Record bodies of the cache files.
void writeUser(CByteWriter& w, const tag_user_mess& m) {
    // readUser must take the fields in exactly this order, because the file holds no field names
    // or tags.
    w.u32le(m.uID);
    w.u32le(m.uPhotoID);
    w.u32le(m.USender);
    writeCacheText(w, m.strName, MessData::kMaxTextLength);
    writeCacheText(w, m.strMsg, MessData::kMaxTextLength);
    writeCacheText(w, m.Time, MessData::kMaxTextLength);
}

bool readUser(CByteReader& r, tag_user_mess& m) {
    m.uID = r.u32le();
    m.uPhotoID = r.u32le();
    m.USender = r.u32le();
    return readCacheText(r, m.strName, MessData::kMaxTextLength) &&
           readCacheText(r, m.strMsg, MessData::kMaxTextLength) &&
           readCacheText(r, m.Time, MessData::kMaxTextLength);
}

// buildRecords picks the overload by message type. Speaker and news messages are stored in the
// plain user form, while dynamic and leave messages append one word, so each writer needs a
// readRecord with the same layout.
void writeRecord(CByteWriter& w, const tag_sys_mess& m) {
    w.u32le(m.uID);
    writeCacheText(w, m.strMsg, MessData::kMaxTextLength);
    writeCacheText(w, m.Time, MessData::kMaxTextLength);
}
void writeRecord(CByteWriter& w, const tag_speaker_mess& m) { writeUser(w, m); }
void writeRecord(CByteWriter& w, const tag_news_mess& m) { writeUser(w, m); }
void writeRecord(CByteWriter& w, const tag_dyn_mess& m) {
    writeUser(w, m);
    w.u32le(m.Type);
}
void writeRecord(CByteWriter& w, const tag_leave_mess& m) {
    writeUser(w, m);
    w.u32le(m.nDisplay);
}

bool readRecord(CByteReader& r, tag_sys_mess& m) {
    m.uID = r.u32le();
    return readCacheText(r, m.strMsg, MessData::kMaxTextLength) && readCacheText(r, m.Time, MessData::kMaxTextLength);
}
bool readRecord(CByteReader& r, tag_speaker_mess& m) { return readUser(r, m); }
bool readRecord(CByteReader& r, tag_news_mess& m) { return readUser(r, m); }
bool readRecord(CByteReader& r, tag_dyn_mess& m) {
    if (!readUser(r, m)) return false;
    m.Type = r.u32le();
    // The result of readUser was settled before the extra word was read, so the reader is asked
    // again; a file cut off inside that word fails here.
    return r.ok();
}
bool readRecord(CByteReader& r, tag_leave_mess& m) {
    if (!readUser(r, m)) return false;
    m.nDisplay = r.u32le();
    return r.ok();
}

template <class T>
std::string buildRecords(const List<T>& l) {
    CByteWriter w;
    for (const auto& m : l) writeRecord(w, *m);
    return w.take();
}

// Reads count records up to exactly the end of the data; false on any damage.
template <class T>
bool parseRecords(CByteReader& r, uint64_t count, uint64_t minRecord, List<T>& out) {
    // Refuses an impossible count before anything is allocated. With 100 bytes left and a minimum
    // of 24, at most 4 records fit, so a count of 5 fails. Dividing avoids the overflow that count
    // times minRecord could give.
    if (count > r.remaining() / minRecord) return false;
    for (uint64_t i = 0; i < count; ++i) {
        auto m = std::make_unique<T>();
        if (!readRecord(r, *m)) return false;
        out.push_back(std::move(m));
    }
    // Bytes left over after the last record count as damage too. On failure out may already hold
    // some records, so callers parse into a local list and discard it.
    return r.ok() && r.remaining() == 0;
}

// Moves only the owning pointers; the messages keep their addresses, and what dst already holds
// stays in front.
template <class T>
void appendAll(List<T>& dst, List<T>& src) {
    for (auto& m : src) dst.push_back(std::move(m));
    src.clear();
}

} // namespace

MessData::MessData() = default;

MessData::~MessData() {
    clearMessData();
    clearVisitedMess();
}

// Serves as the upper bound of std::clamp and as the size limit in clipMess, so the limits must
// not be negative. An unknown kind gives 0.
int MessData::getMaxMessNum(int kind) {
    switch (kind) {
    case MESS_BRD: return s_nMaxBrd;
    case MESS_SYS: return s_nMaxSysMsg;
    case MESS_PRV: return s_nMaxLevMsg;
    case MESS_DYN: return s_nMaxDynMsg;
    case MESS_NEWS: return s_nMaxNewsMsg;
    default: return 0;
    }
}

// Knows the same five kinds as unreadIndex. Other values give null, which is why syncUnreadMessNum
// tests unreadIndex before it builds a path.
const char* MessData::cacheFileName(int kind) {
    switch (kind) {
    case MESS_BRD: return "brd.dat";
    case MESS_SYS: return "sys.dat";
    case MESS_PRV: return "prv.dat";
    case MESS_DYN: return "dyn.dat";
    case MESS_NEWS: return "news.dat";
    default: return nullptr;
    }
}

// Maps a kind to its slot in m_nUnread; -1 tells the callers to leave the array alone.
int MessData::unreadIndex(int kind) {
    switch (kind) {
    case MESS_BRD: return 0;
    case MESS_SYS: return 1;
    case MESS_PRV: return 2;
    case MESS_DYN: return 3;
    case MESS_NEWS: return 4;
    default: return -1;
    }
}

// Calls f with the list of a kind (private and dynamic of the own or the visited
// ranch); false for a value that is not one kind. Self is MessData or const MessData.
template <class Self, class F>
bool MessData::visitList(Self& self, int kind, bool own, F&& f) {
    // The callback is compiled for every list type, so callers pass generic lambdas and use if
    // constexpr where dynamic messages need extra work. For an unknown kind it is not called, and
    // the callers' preset results (null, false) stand.
    switch (kind) {
    case MESS_BRD: f(self.m_vecBrd); return true;
    case MESS_SYS: f(self.m_vecSys); return true;
    case MESS_NEWS: f(self.m_vecNews); return true;
    case MESS_PRV: f(own ? self.m_vecPrv : self.m_vecFridPrv); return true;
    case MESS_DYN: f(own ? self.m_vecDyn : self.m_vecFridDyn); return true;
    default: return false;
    }
}

int MessData::getMessVecSize(int kind, bool own) const {
    switch (kind) {
    case MESS_SYS: return static_cast<int>(m_vecSys.size());
    case MESS_NEWS: return static_cast<int>(m_vecNews.size());
    case MESS_PRV: return static_cast<int>(own ? m_vecPrv.size() : m_vecFridPrv.size());
    case MESS_DYN: return static_cast<int>(own ? m_vecDyn.size() : m_vecFridDyn.size());
    // Answers for MESS_BRD and also for unknown kinds, for which getMessVecElement returns null.
    default: return static_cast<int>(m_vecBrd.size());
    }
}

BaseMess* MessData::getMessVecElement(int kind, int i, e_whose_ranch whose) const {
    BaseMess* found = nullptr;
    auto f = [&](const auto& l) { found = elementAt(l, i); };
    visitList(*this, kind, whose == WHOSE_OWN_RANCH, f);
    return found;
}

BaseMess* MessData::getMessElementById(int kind, uint32_t id, e_whose_ranch whose) const {
    BaseMess* found = nullptr;
    auto f = [&](const auto& l) { found = elementById(l, id); };
    visitList(*this, kind, whose == WHOSE_OWN_RANCH, f);
    return found;
}

// Compares pointers, not ids, and closes the gaps in both sub-lists. A message that is in neither,
// such as one of the visited ranch, changes nothing.
void MessData::dropFromSubLists(const tag_dyn_mess* mess) {
    for (auto& sub : m_vecDynType) sub.erase(std::remove(sub.begin(), sub.end(), mess), sub.end());
}

bool MessData::eraseMessById(int kind, uint32_t id, e_whose_ranch whose) {
    bool erased = false;
    auto f = [&](auto& l) {
        auto it = std::find_if(l.begin(), l.end(), [&](const auto& m) { return m->uID == id; });
        if (it == l.end()) return;
        // Has to run before the erase, which frees the message and would leave its pointer in a
        // sub-list.
        if constexpr (std::is_same_v<std::decay_t<decltype(l)>, List<tag_dyn_mess>>) dropFromSubLists(it->get());
        l.erase(it);
        erased = true;
    };
    visitList(*this, kind, whose == WHOSE_OWN_RANCH, f);
    return erased;
}

// Gives out the list itself. Code that removes own messages through this reference bypasses
// dropFromSubLists, so the sub-lists must be kept in step separately.
std::vector<std::unique_ptr<tag_dyn_mess>>& MessData::getDynMess(e_whose_ranch whose) {
    return whose == WHOSE_OWN_RANCH ? m_vecDyn : m_vecFridDyn;
}

int MessData::getDynTypeVecSize(int type) const {
    // Sub-lists are indexed by type minus one; the test keeps any other type from indexing outside
    // the array.
    if (type != DYN_TYPE_1 && type != DYN_TYPE_2) return 0;
    return static_cast<int>(m_vecDynType[type - 1].size());
}

tag_dyn_mess* MessData::getDynTypeVecElement(int type, int i) const {
    if (type != DYN_TYPE_1 && type != DYN_TYPE_2) return nullptr;
    const auto& sub = m_vecDynType[type - 1];
    return (i >= 0 && static_cast<size_t>(i) < sub.size()) ? sub[static_cast<size_t>(i)] : nullptr;
}

// The list owns the message from here on: the caller must neither delete it nor add the same
// pointer again. The other add methods work the same way.
void MessData::addSpeakerMess(tag_speaker_mess* mess) {
    if (mess) m_vecBrd.emplace_back(mess);
}

void MessData::addSysMess(tag_sys_mess* mess) {
    if (mess) m_vecSys.emplace_back(mess);
}

void MessData::addNewsMess(tag_news_mess* mess) {
    if (mess) m_vecNews.emplace_back(mess);
}

void MessData::addLeaveMess(tag_leave_mess* mess, e_whose_ranch whose) {
    if (mess) (whose == WHOSE_OWN_RANCH ? m_vecPrv : m_vecFridPrv).emplace_back(mess);
}

void MessData::addDynMess(tag_dyn_mess* mess, e_whose_ranch whose) {
    if (!mess) return;
    if (whose != WHOSE_OWN_RANCH) {
        m_vecFridDyn.emplace_back(mess);
        return;
    }
    m_vecDyn.emplace_back(mess);
    // Files the message by the type it has now. A later change of Type does not move it to the
    // other sub-list.
    if (mess->Type == DYN_TYPE_1 || mess->Type == DYN_TYPE_2) m_vecDynType[mess->Type - 1].push_back(mess);
}

// Sorting moves the owning pointers and not the messages, so the pointers in the sub-lists stay
// valid.
void MessData::sortMess(int kind, e_whose_ranch whose) {
    auto f = [&](auto& l) {
        using T = typename std::decay_t<decltype(l)>::value_type::element_type;
        if constexpr (std::is_same_v<T, tag_dyn_mess>) {
            std::stable_sort(l.begin(), l.end(),
                             [](const auto& a, const auto& b) { return GEngine::sortDynMess()(a.get(), b.get()); });
        } else {
            // The comparators take plain pointers, hence the wrapping lambda. The GEngine
            // qualifier is needed because sortMess alone would name this method.
            std::stable_sort(l.begin(), l.end(),
                             [](const auto& a, const auto& b) { return GEngine::sortMess()(a.get(), b.get()); });
        }
    };
    visitList(*this, kind, whose == WHOSE_OWN_RANCH, f);
    // The sub-lists show the own dynamic messages in the same order.
    if (kind == MESS_DYN && whose == WHOSE_OWN_RANCH)
        for (auto& sub : m_vecDynType)
            std::stable_sort(sub.begin(), sub.end(), GEngine::sortDynMess());
}

// Keeps the front of the list, so the order at the time of the call decides which messages
// survive; sort first if that matters.
void MessData::clipMess(int kind, e_whose_ranch whose) {
    const size_t limit = static_cast<size_t>(getMaxMessNum(kind));
    auto f = [&](auto& l) {
        if (l.size() <= limit) return;
        // With a limit of 3 and five messages, entries 3 and 4 leave the sub-lists here, and only
        // then does resize free them.
        if constexpr (std::is_same_v<std::decay_t<decltype(l)>, List<tag_dyn_mess>>)
            for (size_t i = limit; i < l.size(); ++i) dropFromSubLists(l[i].get());
        l.resize(limit);
    };
    visitList(*this, kind, whose == WHOSE_OWN_RANCH, f);
}

// Empties one list only; the unread count of the kind is left as it is.
void MessData::clearMessVec(int kind, e_whose_ranch whose) {
    auto f = [&](auto& l) {
        if constexpr (std::is_same_v<std::decay_t<decltype(l)>, List<tag_dyn_mess>>)
            for (auto& m : l) dropFromSubLists(m.get());
        l.clear();
    };
    visitList(*this, kind, whose == WHOSE_OWN_RANCH, f);
}

void MessData::clearMessData() {
    // The sub-lists go first, so they hold no pointers to freed messages. The visited ranch's
    // lists and the unread counts are not touched.
    m_vecDynType[0].clear();
    m_vecDynType[1].clear();
    m_vecBrd.clear();
    m_vecSys.clear();
    m_vecNews.clear();
    m_vecPrv.clear();
    m_vecDyn.clear();
}

void MessData::clearVisitedMess() {
    m_vecFridPrv.clear();
    m_vecFridDyn.clear();
}

int MessData::getUnreadMessNum(int kind) const {
    const int i = unreadIndex(kind);
    return i < 0 ? 0 : m_nUnread[i];
}

// Stores the number unchecked, as addUnreadMessNum does. A count of 2 with a delta of -5 reads as
// -3 until buildCache or syncUnreadMessNum brings it back to 0.
void MessData::setUnreadMessNum(int kind, int count) {
    const int i = unreadIndex(kind);
    if (i >= 0) m_nUnread[i] = count;
}

void MessData::addUnreadMessNum(int kind, int delta) {
    const int i = unreadIndex(kind);
    if (i >= 0) m_nUnread[i] += delta;
}

std::string MessData::buildCache(int kind, uint32_t sectionStamp, uint32_t checkStamp) {
    const int ui = unreadIndex(kind);
    if (ui < 0) return std::string();
    std::string records;
    uint32_t count = 0;
    auto f = [&](const auto& l) {
        records = buildRecords(l);
        count = static_cast<uint32_t>(l.size());
    };
    // Always takes the own ranch's list; visited messages are not cached. The records are built
    // before the header because the header states their count and total size.
    visitList(*this, kind, true, f);
    // Also corrects the count in memory, so building a cache is not a read-only step.
    m_nUnread[ui] = std::clamp(m_nUnread[ui], 0, getMaxMessNum(kind));

    CByteWriter w;
    w.u32le(checkStamp);
    w.u32le(kCacheMagic);
    w.u32le(count);
    w.u32le(static_cast<uint32_t>(kHeaderSize + records.size()));
    w.i32le(m_nUnread[ui]);
    w.u32le(sectionStamp);
    w.str(records);
    return w.take();
}

int MessData::loadCache(int kind, const std::string& bytes, uint32_t* checkStamp) {
    // Set to the absent value first, so every early return below reports it without further work.
    if (checkStamp) *checkStamp = 0xFFFFFFFFu;
    const int ui = unreadIndex(kind);
    if (ui < 0) return -1;
    CByteReader r(bytes);
    const uint32_t check = r.u32le();
    const uint32_t magic = r.u32le();
    const uint32_t count = r.u32le();
    const uint32_t size = r.u32le();
    const int32_t unread = r.i32le();
    const uint32_t section = r.u32le();
    // A section stamp of -1 is the "absent" answer itself, so such a file reads as absent.
    if (!r.ok() || magic != kCacheMagic || count == 0 || size != bytes.size() || section == 0xFFFFFFFFu) return -1;

    // Parsed aside first: a damaged file adds nothing.
    bool ok = false;
    switch (kind) {
    case MESS_BRD: {
        List<tag_speaker_mess> l;
        // The single = is intended: it keeps the parse result for the test after the switch.
        // Loaded messages are appended without an id check, so loading twice doubles them.
        if ((ok = parseRecords(r, count, kMinUserRecord, l))) appendAll(m_vecBrd, l);
        break;
    }
    case MESS_SYS: {
        List<tag_sys_mess> l;
        if ((ok = parseRecords(r, count, kMinSysRecord, l))) appendAll(m_vecSys, l);
        break;
    }
    case MESS_NEWS: {
        List<tag_news_mess> l;
        if ((ok = parseRecords(r, count, kMinUserRecord, l))) appendAll(m_vecNews, l);
        break;
    }
    case MESS_PRV: {
        List<tag_leave_mess> l;
        if ((ok = parseRecords(r, count, kMinExtraRecord, l))) appendAll(m_vecPrv, l);
        break;
    }
    case MESS_DYN: {
        List<tag_dyn_mess> l;
        if ((ok = parseRecords(r, count, kMinExtraRecord, l))) {
            // Goes through addDynMess instead of appendAll so that the sub-lists are filled as
            // well; release hands over ownership, and the emptied holders are cleared afterwards.
            for (auto& m : l) addDynMess(m.release(), WHOSE_OWN_RANCH);
            l.clear();
        }
        break;
    }
    }
    // Nothing has changed in the object up to here if parsing failed. A file with a count of 0 was
    // already refused above, so the cache of an empty list reads back as -1 and leaves the unread
    // count alone.
    if (!ok) return -1;
    m_nUnread[ui] = std::clamp<int>(unread, 0, getMaxMessNum(kind));
    if (checkStamp) *checkStamp = check;
    return static_cast<int>(section);
}

bool MessData::writeCache(int kind, const std::string& dir, uint32_t sectionStamp, uint32_t checkStamp) {
    // Under the game lock the file is written once the lock is let go.
    return CFileWriteQueue::shared().write(dir + "/" + cacheFileName(kind), buildCache(kind, sectionStamp, checkStamp));
}

int MessData::readCache(int kind, const std::string& dir, uint32_t* checkStamp) {
    std::string bytes;
    if (!CFileWriteQueue::shared().readWholeFile(dir + "/" + cacheFileName(kind), bytes, kMaxCacheFile)) {
        // A file that can't be read gives the same answer as a damaged one. The stamp pointer may
        // be null, as in the dynamic and private readers.
        if (checkStamp) *checkStamp = 0xFFFFFFFFu;
        return -1;
    }
    return loadCache(kind, bytes, checkStamp);
}

bool MessData::writeBrdMess(const std::string& dir, uint32_t sectionStamp, uint32_t checkStamp) {
    return writeCache(MESS_BRD, dir, sectionStamp, checkStamp);
}
bool MessData::writeSysMess(const std::string& dir, uint32_t sectionStamp, uint32_t checkStamp) {
    return writeCache(MESS_SYS, dir, sectionStamp, checkStamp);
}
bool MessData::writeNewsMess(const std::string& dir, uint32_t sectionStamp, uint32_t checkStamp) {
    return writeCache(MESS_NEWS, dir, sectionStamp, checkStamp);
}
// Dynamic and private caches carry the fixed kLocalCheckStamp, and their readers do not hand the
// stamp back.
bool MessData::writeDynMess(const std::string& dir, uint32_t sectionStamp) {
    return writeCache(MESS_DYN, dir, sectionStamp, kLocalCheckStamp);
}
bool MessData::writePrvMess(const std::string& dir, uint32_t sectionStamp) {
    return writeCache(MESS_PRV, dir, sectionStamp, kLocalCheckStamp);
}

int MessData::readBrdMess(const std::string& dir, uint32_t& checkStamp) { return readCache(MESS_BRD, dir, &checkStamp); }
int MessData::readSysMess(const std::string& dir, uint32_t& checkStamp) { return readCache(MESS_SYS, dir, &checkStamp); }
int MessData::readNewsMess(const std::string& dir, uint32_t& checkStamp) {
    return readCache(MESS_NEWS, dir, &checkStamp);
}
int MessData::readDynMess(const std::string& dir) { return readCache(MESS_DYN, dir, nullptr); }
int MessData::readPrvMess(const std::string& dir) { return readCache(MESS_PRV, dir, nullptr); }

// Sets the unread count in memory, then rewrites just that field in the cache file, keeping
// records and stamps. If the file is missing or its header doesn't fit, only the memory value
// changes.
void MessData::syncUnreadMessNum(const std::string& dir, int count, int kind) {
    const int ui = unreadIndex(kind);
    if (ui < 0) return;
    m_nUnread[ui] = std::clamp(count, 0, getMaxMessNum(kind));
    const std::string path = dir + "/" + cacheFileName(kind);
    std::string bytes;
    if (!CFileWriteQueue::shared().readWholeFile(path, bytes, kMaxCacheFile)) return;
    CByteReader r(bytes);
    if (!r.seek(kMagicOffset)) return;
    const uint32_t magic = r.u32le();
    r.seek(kSizeOffset);
    const uint32_t size = r.u32le();
    // The magic and the stated size must match before patching, so a foreign or cut-off file is
    // left as it is. The records themselves are not parsed here.
    if (!r.ok() || bytes.size() < kHeaderSize || magic != kCacheMagic || size != bytes.size()) return;
    CByteWriter w;
    w.str(bytes);
    // The value was clamped to 0 or more above, so the cast to unsigned keeps it, and loadCache
    // reads the same number back.
    w.patchU32le(kUnreadOffset, static_cast<uint32_t>(m_nUnread[ui]));
    CFileWriteQueue::shared().write(path, w.data());
}

} // namespace GEngine
