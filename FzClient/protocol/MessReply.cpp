/*
 * Turns the message, friend and notice sections of a reply into entries of the data pool. The
 * parsers of the five message kinds share takeItems, which erases, updates or adds by id and
 * leaves the filling of the fields to a function given by the caller. Speaker, news and system
 * messages go through parseGlobal, driven by a GlobalList row; private and dynamic messages count
 * in their own way and so call takeItems themselves. After items were taken the list is sorted,
 * clipped and, where a path is set, written to a cache file.
 */
#include "FzClient/protocol/MessReply.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/ReplyText.h"

#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <string>

namespace GEngine {
namespace {

// How a section takes an item's "Time".
enum class TimeRule {
    KeptWhenMissing,   // as received, only when present
    EmptyWhenMissing,  // as received; a missing time is stored empty
    GbkWhenPresent,    // converted to GBK, only when present
};

// When a held message has a time and its update brings none, EmptyWhenMissing clears the old text,
// while the other two rules keep it.
void readTime(const TiXmlElement* item, TimeRule rule, std::string& time) {
    switch (rule) {
    case TimeRule::KeptWhenMissing: getElementText(item, "Time", time); break;
    case TimeRule::EmptyWhenMissing:
        if (!getElementText(item, "Time", time)) time.clear();
        break;
    case TimeRule::GbkWhenPresent: takeReplyText(item, "Time", time); break;
    }
}

void readUserMess(const TiXmlElement* item, tag_user_mess& m, TimeRule rule) {
    const int photo = getElementInt(item, "uPhotoID", 0);
    // Photo ids from 799 to 832 are kept and others become 832: 800 stays 800, while 833 or a
    // missing element, read as 0, ends as 832. The test is on the signed value, so a negative id
    // fails it before the cast.
    m.uPhotoID = photo >= 799 && photo <= 832 ? static_cast<uint32_t>(photo) : 832u;
    m.USender = static_cast<uint32_t>(getElementInt(item, "USender", 0));
    takeReplyText(item, "strMsg", m.strMsg);
    takeReplyText(item, "strName", m.strName);
    readTime(item, rule, m.Time);
}

// Hands a new message to its list in the store.
void addMess(MessData& d, std::unique_ptr<tag_speaker_mess> m, e_whose_ranch) { d.addSpeakerMess(m.release()); }
// The overload picks the list by message type. The global lists ignore the ranch, and release()
// hands the object over to the store.
void addMess(MessData& d, std::unique_ptr<tag_news_mess> m, e_whose_ranch) { d.addNewsMess(m.release()); }
void addMess(MessData& d, std::unique_ptr<tag_sys_mess> m, e_whose_ranch) { d.addSysMess(m.release()); }
void addMess(MessData& d, std::unique_ptr<tag_leave_mess> m, e_whose_ranch w) { d.addLeaveMess(m.release(), w); }
void addMess(MessData& d, std::unique_ptr<tag_dyn_mess> m, e_whose_ranch w) { d.addDynMess(m.release(), w); }

// The common item loop: removes (Mode 2) or takes each item with an id; taken
// items are counted (counted()) and filled (fill(item, message, isNew)) before a
// new one joins its list. False when the section has no "Item" at all.
template <class T, class Counted, class Fill>
bool takeItems(CDataPool& pool, const TiXmlElement* section, e_mess_act kind, e_whose_ranch whose, int mode,
               Counted&& counted, Fill&& fill) {
    // A section without an Item is told apart from one whose items were all skipped: the first
    // gives false, and the private and dynamic parsers then leave sorting, clipping and the cache
    // file alone.
    const TiXmlElement* first = section->FirstChildElement("Item");
    if (!first) return false;
    MessData& store = pool.m_messData;
    for (const TiXmlElement* item = first; item; item = item->NextSiblingElement("Item")) {
        const int id = getElementInt(item, "uID", -1);
        // A missing id reads as -1, so an item without one and an item that sends -1 are both
        // skipped uncounted.
        if (id == -1) continue;
        const auto messId = static_cast<uint32_t>(id);
        if (mode == MessReply::kModeErase) {
            // Erasing needs just the id and comes before counted(), so removals do not raise an
            // unread number.
            store.eraseMessById(kind, messId, whose);
            continue;
        }
        // Updates count as well as new messages: a section with one held and two new ids adds 3.
        counted();
        if (BaseMess* held = store.getMessElementById(kind, messId, whose)) {
            // The store hands back a BaseMess, and the cast relies on kind and T belonging
            // together; a caller that paired them wrongly would write into the fields of another
            // type.
            fill(item, static_cast<T&>(*held), false);
            continue;
        }
        auto made = std::make_unique<T>();
        made->uID = messId;
        // Filled before it joins the list, because the store files the message as it finds it: a
        // dynamic message's Type has to be set by then to choose its sub-list.
        fill(item, *made, true);
        addMess(store, std::move(made), whose);
    }
    return true;
}

// Newest first, then the list's limit (the store keeps its sub-lists in step).
void sortAndClip(MessData& store, e_mess_act kind, e_whose_ranch whose) {
    // Sorted first, so that the clip works on a list in order of age.
    store.sortMess(kind, whose);
    store.clipMess(kind, whose);
}

// A global list: speaker, news or system messages.
struct GlobalList {
    // The kind is the list in the store, stamp and check are its two state slots, and checkKey is
    // the element carrying the check stamp. The rows below must keep the four in step with each
    // other and with the T given to parseGlobal.
    e_mess_act kind;
    e_stt_index stamp;
    e_stt_index check;
    const char* checkKey;
    // System messages mark the new-message mask before the item test.
    bool markWithoutItems;
};

constexpr GlobalList kSpeaker{MESS_BRD, STT_BRD, STT_BRD_CHECK, "SttBrdCheck", false};
constexpr GlobalList kNews{MESS_NEWS, STT_NEWSMSG, STT_NEWSMSG_CHECK, "SttNewsMsgCheck", false};
constexpr GlobalList kSystem{MESS_SYS, STT_SYSMSG, STT_SYSMSG_CHECK, "SttSysMsgCheck", true};

// Without a common data path there is no place for a cache file and the list stays in memory. The
// caller does not use the result, so the stamps are stored either way.
bool writeGlobalCache(MessData& store, e_mess_act kind, uint32_t stamp, uint32_t check) {
    const std::string& dir = CDataPool::s_strCommDataPath;
    if (dir.empty()) return false;
    switch (kind) {
    case MESS_BRD: return store.writeBrdMess(dir, stamp, check);
    case MESS_NEWS: return store.writeNewsMess(dir, stamp, check);
    case MESS_SYS: return store.writeSysMess(dir, stamp, check);
    default: return false;
    }
}

template <class T, class Fill>
void parseGlobal(CDataPool& pool, const TiXmlElement* section, const GlobalList& list, Fill&& fill) {
    if (!section) return;
    DataState& own = pool.getDataState(WHOSE_OWN_RANCH);
    // A stamp the reply leaves out falls back to the held one. For check the fallback also keeps
    // the list from being cleared, as the comparison below then finds no difference.
    const int stamp = getElementInt(section, "Stt", own.getStt(list.stamp));
    const int check = getElementInt(section, list.checkKey, own.getStt(list.check));
    const int mode = getElementInt(section, "Mode", 0);
    MessData& store = pool.m_messData;
    // A new check stamp: the server started the list afresh.
    if (check != own.getStt(list.check)) store.clearMessVec(list.kind, WHOSE_OWN_RANCH);
    if (list.markWithoutItems && mode != MessReply::kModeErase) store.setNewMessFlag(list.kind);
    const bool hasItems = section->FirstChildElement("Item") != nullptr;
    if (hasItems) {
        if (!list.markWithoutItems && mode != MessReply::kModeErase) store.setNewMessFlag(list.kind);
        takeItems<T>(pool, section, list.kind, WHOSE_OWN_RANCH, mode, [&] { store.addUnreadMessNum(list.kind); },
                     fill);
        sortAndClip(store, list.kind, WHOSE_OWN_RANCH);
        writeGlobalCache(store, list.kind, static_cast<uint32_t>(stamp), static_cast<uint32_t>(check));
    }
    for (DataState* state : {&own, &pool.getDataState(WHOSE_FRIEND_RANCH)}) {
        state->setStt(list.stamp, stamp);
        state->setStt(list.check, check);
    }
}

} // namespace

void MessReply::parseSpeaker(CDataPool& pool, const TiXmlElement* brd) {
    GENGINE_ASSERT_GAME_LOCK();
    parseGlobal<tag_speaker_mess>(pool, brd, kSpeaker, [](const TiXmlElement* item, tag_speaker_mess& m, bool) {
        readUserMess(item, m, TimeRule::KeptWhenMissing);
    });
}

void MessReply::parseNews(CDataPool& pool, const TiXmlElement* news) {
    GENGINE_ASSERT_GAME_LOCK();
    parseGlobal<tag_news_mess>(pool, news, kNews, [](const TiXmlElement* item, tag_news_mess& m, bool) {
        readUserMess(item, m, TimeRule::KeptWhenMissing);
    });
}

void MessReply::parseSysMess(CDataPool& pool, const TiXmlElement* sys) {
    GENGINE_ASSERT_GAME_LOCK();
    parseGlobal<tag_sys_mess>(pool, sys, kSystem, [](const TiXmlElement* item, tag_sys_mess& m, bool) {
        // A system message takes just a time and a text; sender, name and photo are not read.
        readTime(item, TimeRule::EmptyWhenMissing, m.Time);
        takeReplyText(item, "strMsg", m.strMsg);
    });
}

// The unread number and the cache file belong to the own ranch; messages of a visited ranch are
// kept in memory under that ranch's stamp.
void MessReply::parseLeaveMess(CDataPool& pool, const TiXmlElement* prv, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!prv) return;
    DataState& state = pool.getDataState(whose);
    const int stamp = getElementInt(prv, "Stt", state.getStt(STT_PRVMSG));
    const int mode = getElementInt(prv, "Mode", 0);
    MessData& store = pool.m_messData;
    const bool own = whose == WHOSE_OWN_RANCH;
    // Messages left on a visited ranch are not the player's unread messages.
    const bool taken = takeItems<tag_leave_mess>(
        pool, prv, MESS_PRV, whose, mode, [&] { if (own) store.addUnreadMessNum(MESS_PRV); },
        [](const TiXmlElement* item, tag_leave_mess& m, bool) { readUserMess(item, m, TimeRule::EmptyWhenMissing); });
    if (taken) {
        sortAndClip(store, MESS_PRV, whose);
        if (own && !CDataPool::s_strUserDataPath.empty())
            store.writePrvMess(CDataPool::s_strUserDataPath, static_cast<uint32_t>(stamp));
    }
    state.setStt(STT_PRVMSG, stamp);
}

void MessReply::parseDynMess(CDataPool& pool, const TiXmlElement* dyn, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!dyn) return;
    DataState& state = pool.getDataState(whose);
    const int stamp = getElementInt(dyn, "Stt", state.getStt(STT_DYNMSG));
    const int mode = getElementInt(dyn, "Mode", 0);
    MessData& store = pool.m_messData;
    const bool own = whose == WHOSE_OWN_RANCH;
    if (mode != kModeErase) store.setNewMessFlag(MESS_DYN);
    // The own ranch counts unread messages; a visited ranch its new ones.
    int count = own ? store.getUnreadMessNum(MESS_DYN) : store.getFridDynChange();
    // The count is gathered in a local variable and written back once, after the cap. With 3
    // unread and 2 items taken it becomes 5, or s_nMaxDynMsg if that is less; erased items do not
    // add to it.
    const bool taken = takeItems<tag_dyn_mess>(
        pool, dyn, MESS_DYN, whose, mode, [&] { ++count; },
        [](const TiXmlElement* item, tag_dyn_mess& m, bool isNew) {
            // The type is the message's for good: it decides its sub-list.
            if (isNew) m.Type = static_cast<uint32_t>(getElementInt(item, "Type", 0));
            readUserMess(item, m, TimeRule::GbkWhenPresent);
        });
    if (taken) {
        count = std::min(count, MessData::s_nMaxDynMsg);
        if (own)
            store.setUnreadMessNum(MESS_DYN, count);
        else
            store.setFridDynChange(count);
        sortAndClip(store, MESS_DYN, whose);
        if (own && !CDataPool::s_strUserDataPath.empty())
            store.writeDynMess(CDataPool::s_strUserDataPath, static_cast<uint32_t>(stamp));
    }
    state.setStt(STT_DYNMSG, stamp);
}

void MessReply::parseFri(CDataPool& pool, const TiXmlElement* fri, e_whose_ranch whose) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!fri) return;
    DataState& state = pool.getDataState(whose);
    const int stamp = getElementInt(fri, "Stt", state.getStt(STT_FRI));
    if (const TiXmlElement* first = fri->FirstChildElement("I")) {
        FriendData& friends = pool.m_friendData;
        // The order is rebuilt from nothing, so a friend the reply leaves out drops out. An entry
        // without R gets the sort value 1, one without U the user id 0.
        friends.clearFriendData();
        for (const TiXmlElement* e = first; e; e = e->NextSiblingElement("I")) {
            auto info = std::make_unique<tag_friend_sort_info>();
            info->uUserID = static_cast<uint32_t>(getElementInt(e, "U", 0));
            info->uSort = static_cast<uint32_t>(getElementInt(e, "R", 1));
            friends.AddFriendInfo(std::move(info));
        }
        friends.sortFriend();
    }
    state.setStt(STT_FRI, stamp);
}

void MessReply::parseMsg(CDataPool& pool, const TiXmlElement* msg) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!msg) return;
    // Emptied before the items are looked at, so a section without items clears the id too.
    pool.getDataState(WHOSE_OWN_RANCH).MsgID.clear();
    for (const TiXmlElement* e = msg->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item")) {
        auto info = std::make_unique<tag_base_advertize>();
        info->ID = static_cast<uint32_t>(getElementInt(e, "ID", 0));
        info->Login = getElementInt(e, "Login", 0);
        takeReplyText(e, "Title", info->Title);
        takeReplyText(e, "Context", info->Context);
        takeReplyText(e, "Url", info->Url);
        pool.m_advertizeData.addNewAdvertizeInfo(std::move(info));
    }
}

} // namespace GEngine
