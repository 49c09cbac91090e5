// The message, friend and notice sections of a reply, each from a small
// element: check stamps, the new-message mask, counts, orders, clipping with the
// sub-lists, the ranch a list belongs to, and the cache files.
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/MessReply.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/RanchPool.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/Xml.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <sys/stat.h>

using namespace GEngine;
using tillora::test::Xml;
using tillora::test::DataPoolEnv;
using tillora::test::RanchPool;
using Ids = std::vector<uint32_t>;

namespace {

// Builds small XML sections as text, passes them to the MessReply parsers and checks the lists,
// stamps, counters and cache files of a data pool. The helpers at the top make single items; the
// fixture holds the game lock during a test and reads lists back as plain ids, so an order can be
// compared in one line. The tests go from the global lists through sorting and clipping to the
// split between the own and a visited ranch, then to friends and notices.
std::string item(uint32_t id, const std::string& extra = "") {
    return "<Item><uID>" + std::to_string(id) + "</uID>" + extra + "</Item>";
}

// The time stays text, so a test can also pass forms such as "100abc" that are not clean numbers.
std::string timed(uint32_t id, const std::string& time, int type = 0) {
    return item(id, "<Type>" + std::to_string(type) + "</Type><Time>" + time + "</Time>");
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The order of the members matters. The folders come first because the ranch is built from them,
// and the lock is declared after both, so it is released before they go: cache files written at
// that moment still find their folders.
class MessReplyTest : public ::testing::Test {
protected:
    MessReplyTest() : ranch(folders), lock(&CDataPool::s_critSec), pool(*CDataPool::getInsance()) {}

    // Returns the ids in list order, so a comparison checks order and content together.
    Ids ids(int kind, e_whose_ranch whose = WHOSE_OWN_RANCH) {
        Ids out;
        for (int i = 0; i < mess().getMessVecSize(kind, whose == WHOSE_OWN_RANCH); ++i)
            out.push_back(mess().getMessVecElement(kind, i, whose)->uID);
        return out;
    }
    // Takes no ranch, because the lists by type exist for the own ranch alone.
    Ids subList(int type) {
        Ids out;
        for (int i = 0; i < mess().getDynTypeVecSize(type); ++i) out.push_back(mess().getDynTypeVecElement(type, i)->uID);
        return out;
    }
    MessData& mess() { return pool.m_messData; }
    DataState& own() { return pool.m_myDataState; }
    DataState& visited() { return pool.m_fridDataState; }
    std::string commonFile(const char* name) { return CDataPool::s_strCommDataPath + "/" + name; }
    std::string userFile(const char* name) { return CDataPool::s_strUserDataPath + "/" + name; }
    // Whether the file is on disk once the reply's thread has let go of the game
    // lock (cache files are written then).
    bool onDisk(const std::string& path) {
        CDataPool::s_critSec.Unlock();
        // Locked again at once, because the fixture's CAutoLock will unlock once more when it is
        // destroyed.
        CDataPool::s_critSec.Lock();
        return exists(path);
    }

    DataPoolEnv folders{false};
    RanchPool ranch;
    CAutoLock lock;
    CDataPool& pool;
};

// ---- global lists ----

TEST_F(MessReplyTest, ANewCheckStampWithoutItemsEmptiesTheListStoresBothStampsAndWritesNothing) {
    MessReply::parseSpeaker(pool, *Xml("<Brd><Stt>2</Stt><SttBrdCheck>7</SttBrdCheck>" + item(1) + item(2) + "</Brd>"));
    // The highest id comes first, whatever the order in the reply.
    ASSERT_EQ(ids(MESS_BRD), (Ids{2, 1}));
    // Proves that the first reply wrote the file. It is then deleted, so that finding it later
    // would mean the second reply wrote it again.
    ASSERT_TRUE(onDisk(commonFile("brd.dat")));
    ::unlink(commonFile("brd.dat").c_str());
    // Cleared so that the last check on the flag speaks for the second reply alone.
    mess().clearNewMessFlag(MESS_BRD);

    MessReply::parseSpeaker(pool, *Xml("<Brd><Stt>3</Stt><SttBrdCheck>8</SttBrdCheck></Brd>"));
    EXPECT_TRUE(ids(MESS_BRD).empty());
    // The global lists belong to no ranch, so their stamps are stored in both states.
    for (DataState* state : {&own(), &visited()}) {
        EXPECT_EQ(state->getStt(STT_BRD), 3);
        EXPECT_EQ(state->getStt(STT_BRD_CHECK), 8);
    }
    EXPECT_FALSE(onDisk(commonFile("brd.dat")));
    EXPECT_FALSE(mess().hasNewMess(MESS_BRD));

    // The same check stamp keeps the list and adds to it.
    MessReply::parseSpeaker(pool, *Xml("<Brd><SttBrdCheck>8</SttBrdCheck>" + item(4) + "</Brd>"));
    // Without a check stamp the list is kept as well, so item 5 joins item 4.
    MessReply::parseSpeaker(pool, *Xml("<Brd>" + item(5) + "</Brd>"));
    EXPECT_EQ(ids(MESS_BRD), (Ids{5, 4}));
    EXPECT_EQ(own().getStt(STT_BRD), 3) << "kept when missing";
}

TEST_F(MessReplyTest, OnlySystemMessagesMarkTheMaskWithoutItems) {
    MessReply::parseSpeaker(pool, *Xml("<Brd><Stt>1</Stt></Brd>"));
    MessReply::parseNews(pool, *Xml("<NewsMsg><Stt>1</Stt></NewsMsg>"));
    EXPECT_FALSE(mess().hasNewMess(MESS_BRD));
    EXPECT_FALSE(mess().hasNewMess(MESS_NEWS));
    // Mode 2 asks for removal. Unlike the section with a plain stamp below, it must leave the
    // system flag unset even though neither has items.
    MessReply::parseSysMess(pool, *Xml("<SysMsg><Mode>2</Mode></SysMsg>"));
    EXPECT_FALSE(mess().hasNewMess(MESS_SYS)) << "removals are no news";
    MessReply::parseSysMess(pool, *Xml("<SysMsg><Stt>4</Stt></SysMsg>"));
    EXPECT_TRUE(mess().hasNewMess(MESS_SYS));
    EXPECT_EQ(own().getStt(STT_SYSMSG), 4);
    EXPECT_EQ(visited().getStt(STT_SYSMSG), 4);
    MessReply::parseNews(pool, *Xml("<NewsMsg>" + item(3) + "</NewsMsg>"));
    EXPECT_TRUE(mess().hasNewMess(MESS_NEWS));
}

TEST_F(MessReplyTest, ItemsWithoutAnIdAreSkippedUncountedAndModeTwoRemoves) {
    // An id of -1 counts as no id, the same as a missing one, so two of the four items are stored
    // and counted.
    MessReply::parseNews(pool, *Xml("<NewsMsg>" + item(1) + "<Item><uID>-1</uID></Item><Item/>" + item(2) +
                                    "</NewsMsg>"));
    EXPECT_EQ(ids(MESS_NEWS), (Ids{2, 1}));
    EXPECT_EQ(mess().getUnreadMessNum(MESS_NEWS), 2);
    // Id 9 is not in the list; removing it is simply ignored.
    MessReply::parseNews(pool, *Xml("<NewsMsg><Mode>2</Mode>" + item(1) + item(9) + "</NewsMsg>"));
    EXPECT_EQ(ids(MESS_NEWS), (Ids{2}));
    EXPECT_EQ(mess().getUnreadMessNum(MESS_NEWS), 2) << "removals are not counted";
}

TEST_F(MessReplyTest, AHeldMessageIsUpdatedInPlaceAndEachListTakesItsTimeRule) {
    MessReply::parseSpeaker(pool, *Xml("<Brd>" +
                                       item(1, "<uPhotoID>810</uPhotoID><USender>7</USender>"
                                               "<strName>\xE5\xBC\xA0</strName><strMsg>a</strMsg><Time>100</Time>") +
                                       "</Brd>"));
    BaseMess* held = mess().getMessElementById(MESS_BRD, 1, WHOSE_OWN_RANCH);
    // The second reply gives nothing but a text. The fields left out do not all behave alike: name
    // and time keep their old values, while the avatar goes back to 832 and the sender to 0.
    MessReply::parseSpeaker(pool, *Xml("<Brd>" + item(1, "<strMsg>b</strMsg>") + "</Brd>"));
    ASSERT_EQ(ids(MESS_BRD), (Ids{1}));
    // The same object must be updated, not replaced, so that pointers taken earlier stay valid.
    EXPECT_EQ(mess().getMessElementById(MESS_BRD, 1, WHOSE_OWN_RANCH), held);
    auto* speaker = static_cast<tag_speaker_mess*>(held);
    EXPECT_EQ(speaker->strMsg, "b");
    EXPECT_EQ(speaker->Time, "100") << "a speaker message keeps its time";
    EXPECT_EQ(speaker->uPhotoID, 832u) << "no avatar given";
    EXPECT_EQ(speaker->USender, 0u);
    std::string name;
    // Names are stored in GBK, so the expected value goes through the same conversion.
    ASSERT_TRUE(utf8ToGbk("\xE5\xBC\xA0", name));
    EXPECT_EQ(speaker->strName, name) << "kept when missing";
    EXPECT_EQ(speaker->nDisplay, 300u);
    EXPECT_EQ(mess().getUnreadMessNum(MESS_BRD), 2) << "an update counts too";

    MessReply::parseSysMess(pool, *Xml("<SysMsg>" + item(5, "<Time>100</Time><strMsg>s</strMsg>") + "</SysMsg>"));
    MessReply::parseSysMess(pool, *Xml("<SysMsg>" + item(5) + "</SysMsg>"));
    auto* sys = static_cast<tag_sys_mess*>(mess().getMessElementById(MESS_SYS, 5, WHOSE_OWN_RANCH));
    // The opposite of the speaker rule above: the missing time replaces the old "100" with an
    // empty text.
    EXPECT_EQ(sys->Time, "") << "a system message without a time has none";
    EXPECT_EQ(sys->strMsg, "s");
    EXPECT_EQ(sys->nDisplay, 160u);
}

// ---- orders ----

TEST_F(MessReplyTest, DynamicMessagesAreNewestFirstThenByIdWithEqualTimes) {
    // Times compare as numbers: as text, "99" would come before "100". "100abc" counts as 100 and
    // ties with items 2 and 3, so the higher id 5 goes first. "0x10" ends up behind 99.
    MessReply::parseDynMess(pool, *Xml("<DynMsg>" + timed(1, "99") + timed(2, "100") + timed(3, "100") +
                                       timed(4, "0x10") + timed(5, "100abc") + "</DynMsg>"),
                            WHOSE_OWN_RANCH);
    EXPECT_EQ(ids(MESS_DYN), (Ids{5, 3, 2, 1, 4}));
    // The comparison objects give the same order.
    tag_dyn_mess a, b;
    a.uID = 1;
    a.Time = "100";
    b.uID = 2;
    b.Time = "99";
    // The later time wins here although b has the higher id. Once the times are equal, the id
    // decides.
    EXPECT_TRUE(RanchInfoRequest::sortDynMess()(&a, &b));
    b.Time = "100";
    EXPECT_TRUE(RanchInfoRequest::sortDynMess()(&b, &a));
    // This one looks at the id alone.
    EXPECT_TRUE(RanchInfoRequest::sortMess()(&b, &a));
    EXPECT_FALSE(RanchInfoRequest::sortMess()(&a, &b));

    // Other lists by id alone, compared unsigned.
    MessReply::parseLeaveMess(pool, *Xml("<PrvMsg>" + item(3) + item(4294967295u - 1) + item(10) + "</PrvMsg>"),
                              WHOSE_OWN_RANCH);
    EXPECT_EQ(ids(MESS_PRV), (Ids{4294967294u, 10, 3}));
}

// ---- clipping and the sub-lists ----

TEST_F(MessReplyTest, ClippingADynamicListAlsoDropsItsSubListEntries) {
    std::string items;
    // Ids 1 to 85 get times 1001 to 1085. Odd ids are of type 1 and even ids of type 2, so
    // clipping the oldest takes entries from both sub-lists.
    for (uint32_t i = 1; i <= 85; ++i) items += timed(i, std::to_string(1000 + i), i % 2 ? 1 : 2);
    MessReply::parseDynMess(pool, *Xml("<DynMsg><Stt>3</Stt>" + items + "</DynMsg>"), WHOSE_OWN_RANCH);
    const Ids kept = ids(MESS_DYN);
    ASSERT_EQ(kept.size(), static_cast<size_t>(MessData::s_nMaxDynMsg));
    EXPECT_EQ(kept.front(), 85u);
    // 85 down to 6 are 80 messages, so the five oldest were dropped.
    EXPECT_EQ(kept.back(), 6u);
    EXPECT_EQ(mess().getUnreadMessNum(MESS_DYN), MessData::s_nMaxDynMsg) << "the count stops at the limit";
    const Ids one = subList(DYN_TYPE_1), two = subList(DYN_TYPE_2);
    // Every kept message is in one of the two sub-lists. An entry left behind by clipping would
    // make the sum too large and refer to a message that is gone.
    EXPECT_EQ(one.size() + two.size(), kept.size());
    for (uint32_t id : one) EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end()) << id;
    for (uint32_t id : two) EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end()) << id;
    EXPECT_EQ(one.front(), 85u) << "the sub-lists are newest first too";

    // Removing one takes it out of its sub-list as well.
    MessReply::parseDynMess(pool, *Xml("<DynMsg><Mode>2</Mode>" + item(85) + "</DynMsg>"), WHOSE_OWN_RANCH);
    // After 85 the next odd id is 83, as 84 is of the other type.
    EXPECT_EQ(subList(DYN_TYPE_1).front(), 83u);
    // A held message keeps the type it came with.
    MessReply::parseDynMess(pool, *Xml("<DynMsg>" + timed(84, "1084", 1) + "</DynMsg>"), WHOSE_OWN_RANCH);
    // 84 arrived as type 2, and the update claiming type 1 must not move it. Changing the type
    // alone would leave the message in the wrong sub-list.
    EXPECT_EQ(static_cast<tag_dyn_mess*>(mess().getMessElementById(MESS_DYN, 84, WHOSE_OWN_RANCH))->Type, 2u);
    EXPECT_EQ(subList(DYN_TYPE_2).front(), 84u);
    EXPECT_EQ(subList(DYN_TYPE_1).front(), 83u);
}

TEST_F(MessReplyTest, EveryListIsClippedToItsLimitOnTheReplyPath) {
    std::string items;
    // Fifty items reach or pass the limit of all four lists checked here, so each list has to end
    // exactly at its own limit.
    for (uint32_t i = 1; i <= 50; ++i) items += item(i);
    MessReply::parseSpeaker(pool, *Xml("<Brd>" + items + "</Brd>"));
    MessReply::parseSysMess(pool, *Xml("<SysMsg>" + items + "</SysMsg>"));
    MessReply::parseNews(pool, *Xml("<NewsMsg>" + items + "</NewsMsg>"));
    MessReply::parseLeaveMess(pool, *Xml("<PrvMsg>" + items + "</PrvMsg>"), WHOSE_FRIEND_RANCH);
    EXPECT_EQ(ids(MESS_BRD).size(), static_cast<size_t>(MessData::s_nMaxBrd));
    EXPECT_EQ(ids(MESS_SYS).size(), static_cast<size_t>(MessData::s_nMaxSysMsg));
    EXPECT_EQ(ids(MESS_NEWS).size(), static_cast<size_t>(MessData::s_nMaxNewsMsg));
    EXPECT_EQ(ids(MESS_PRV, WHOSE_FRIEND_RANCH).size(), static_cast<size_t>(MessData::s_nMaxLevMsg));
    // Clipping drops the lowest ids, so the newest message is still in front.
    EXPECT_EQ(ids(MESS_BRD).front(), 50u);
}

// ---- the ranch a list belongs to ----

TEST_F(MessReplyTest, AVisitedRanchsMessagesStayInItsListsAndOutOfTheOwnCaches) {
    // The sections are of the same form as for the own ranch; the last argument alone decides
    // which lists and stamps they go to.
    MessReply::parseLeaveMess(pool, *Xml("<PrvMsg><Stt>5</Stt>" + item(1) + item(2) + "</PrvMsg>"),
                              WHOSE_FRIEND_RANCH);
    MessReply::parseDynMess(pool, *Xml("<DynMsg><Stt>6</Stt>" + timed(3, "10", 1) + timed(4, "11", 2) + "</DynMsg>"),
                            WHOSE_FRIEND_RANCH);
    EXPECT_EQ(ids(MESS_PRV, WHOSE_FRIEND_RANCH), (Ids{2, 1}));
    EXPECT_EQ(ids(MESS_DYN, WHOSE_FRIEND_RANCH), (Ids{4, 3}));
    EXPECT_TRUE(ids(MESS_PRV).empty());
    EXPECT_TRUE(ids(MESS_DYN).empty());
    EXPECT_EQ(mess().getDynTypeVecSize(DYN_TYPE_1), 0) << "the sub-lists are the own ranch's";
    EXPECT_EQ(mess().getDynTypeVecSize(DYN_TYPE_2), 0);
    EXPECT_FALSE(onDisk(userFile("prv.dat")));
    EXPECT_FALSE(onDisk(userFile("dyn.dat")));
    EXPECT_EQ(visited().getStt(STT_PRVMSG), 5);
    EXPECT_EQ(visited().getStt(STT_DYNMSG), 6);
    // -1 is the value of a stamp that was not set, so the own state was left alone.
    EXPECT_EQ(own().getStt(STT_PRVMSG), -1);
    EXPECT_EQ(own().getStt(STT_DYNMSG), -1);
    // A visited ranch counts its new events for the top frame, not the player's unread.
    EXPECT_EQ(mess().getFridDynChange(), 2);
    EXPECT_EQ(mess().getUnreadMessNum(MESS_DYN), 0);
    EXPECT_EQ(mess().getUnreadMessNum(MESS_PRV), 0);
    // The new-message flag is shared by both ranches, unlike the unread counts just above.
    EXPECT_TRUE(mess().hasNewMess(MESS_DYN));

    // The next ranch's full load drops them; nothing is left pointing at them.
    mess().clearVisitedMess();
    EXPECT_EQ(mess().getDynTypeVecSize(DYN_TYPE_1), 0);
}

TEST_F(MessReplyTest, TheOwnListsAreWrittenToTheirCachesWithTheNewStamps) {
    MessReply::parseSpeaker(pool, *Xml("<Brd><Stt>4</Stt><SttBrdCheck>9</SttBrdCheck>" + item(1) + "</Brd>"));
    MessReply::parseSysMess(pool, *Xml("<SysMsg><Stt>5</Stt><SttSysMsgCheck>10</SttSysMsgCheck>" + item(2) +
                                       "</SysMsg>"));
    MessReply::parseNews(pool, *Xml("<NewsMsg><Stt>6</Stt><SttNewsMsgCheck>11</SttNewsMsgCheck>" + item(3) +
                                    "</NewsMsg>"));
    MessReply::parseLeaveMess(pool, *Xml("<PrvMsg><Stt>7</Stt>" + item(4) + "</PrvMsg>"), WHOSE_OWN_RANCH);
    MessReply::parseDynMess(pool, *Xml("<DynMsg><Stt>8</Stt>" + timed(5, "1", 2) + "</DynMsg>"), WHOSE_OWN_RANCH);
    // A second, empty MessData reads the files, so what it holds comes from the caches and not
    // from the lists in memory.
    MessData read;
    uint32_t check = 0;
    // The return value is the list's own stamp, and the check stamp comes back through the second
    // argument. The global lists are read from the common folder, the two personal ones below from
    // the user folder.
    EXPECT_EQ(read.readBrdMess(CDataPool::s_strCommDataPath, check), 4);
    EXPECT_EQ(check, 9u);
    EXPECT_EQ(read.readSysMess(CDataPool::s_strCommDataPath, check), 5);
    EXPECT_EQ(check, 10u);
    EXPECT_EQ(read.readNewsMess(CDataPool::s_strCommDataPath, check), 6);
    EXPECT_EQ(check, 11u);
    EXPECT_EQ(read.readPrvMess(CDataPool::s_strUserDataPath), 7);
    EXPECT_EQ(read.readDynMess(CDataPool::s_strUserDataPath), 8);
    // The sub-lists are filled again on reading, from the type kept with each message.
    EXPECT_EQ(read.getDynTypeVecSize(DYN_TYPE_2), 1);
    // The unread count survives in the cache as well.
    EXPECT_EQ(read.getUnreadMessNum(MESS_PRV), 1);
}

// ---- friends and notices ----

TEST_F(MessReplyTest, AFriendSectionWithoutEntriesKeepsTheOrderAndStoresItsStampForItsRanch) {
    MessReply::parseFri(pool, *Xml("<Fri><Stt>2</Stt><I><U>5</U><R>3</R></I><I><U>6</U></I><I><U>7</U><R>9</R></I>"
                                   "</Fri>"),
                        WHOSE_OWN_RANCH);
    ASSERT_EQ(pool.m_friendData.getFriendNum(), 3);
    // Friends are sorted by R, highest first: 7 has 9, 5 has 3, and 6 gets the default 1.
    EXPECT_EQ(pool.m_friendData.getFriendInfoByIndex(0)->uUserID, 7u);
    EXPECT_EQ(pool.m_friendData.getFriendInfoByIndex(2)->uUserID, 6u);
    EXPECT_EQ(pool.m_friendData.getFriendInfoById(6)->uSort, 1u) << "R defaults to 1";
    EXPECT_EQ(own().getStt(STT_FRI), 2);

    // There is one friend list for both ranches, but the stamp goes to the state of the ranch
    // named, so the own stamp stays at 2.
    MessReply::parseFri(pool, *Xml("<Fri><Stt>3</Stt></Fri>"), WHOSE_FRIEND_RANCH);
    EXPECT_EQ(pool.m_friendData.getFriendNum(), 3);
    EXPECT_EQ(visited().getStt(STT_FRI), 3);
    EXPECT_EQ(own().getStt(STT_FRI), 2);

    // A section with entries replaces the whole list, so the three earlier friends are gone. Its
    // missing stamp leaves the old one in place.
    MessReply::parseFri(pool, *Xml("<Fri><I><U>8</U></I></Fri>"), WHOSE_OWN_RANCH);
    EXPECT_EQ(pool.m_friendData.getFriendNum(), 1);
    EXPECT_EQ(own().getStt(STT_FRI), 2);
}

TEST_F(MessReplyTest, NoticesEmptyTheNoticeIdAndReplaceTheirNamesakes) {
    own().MsgID = "N3";
    visited().MsgID = "V";
    MessReply::parseMsg(pool, *Xml("<Msg><Item><ID>3</ID><Login>1</Login><Title>\xE6\x96\xB0</Title>"
                                   "<Context>c</Context><Url>http://127.0.0.1/n/3</Url></Item>"
                                   "<Item><ID>4</ID></Item></Msg>"));
    // The own notice id is emptied and the visited one is not touched.
    EXPECT_EQ(own().MsgID, "");
    EXPECT_EQ(visited().MsgID, "V");
    AdvertizeData& ads = pool.m_advertizeData;
    ASSERT_EQ(ads.getInfoSize(), 2);
    std::string title;
    ASSERT_TRUE(utf8ToGbk("\xE6\x96\xB0", title));
    EXPECT_EQ(ads.valueAdvertizeInfoById(3)->Title, title);
    EXPECT_EQ(ads.valueAdvertizeInfoById(3)->Login, 1);
    EXPECT_EQ(ads.valueAdvertizeInfoById(3)->Url, "http://127.0.0.1/n/3");
    // Fields missing from a notice read as 0, here Login.
    EXPECT_EQ(ads.valueAdvertizeInfoById(4)->Login, 0);
    MessReply::parseMsg(pool, *Xml("<Msg><Item><ID>3</ID><Title>t</Title></Item></Msg>"));
    ASSERT_EQ(ads.getInfoSize(), 2);
    // The new notice 3 takes the place of the old one in the count but goes to the end, behind
    // notice 4.
    EXPECT_EQ(ads.valueAdvertizeInfoByIndex(1)->ID, 3u);
    EXPECT_EQ(ads.valueAdvertizeInfoByIndex(1)->Title, "t");
}

// A null element (the section absent from a reply) changes nothing at all.
TEST_F(MessReplyTest, AMissingSectionChangesNothing) {
    own().MsgID = "N";
    MessReply::parseSpeaker(pool, nullptr);
    MessReply::parseNews(pool, nullptr);
    MessReply::parseSysMess(pool, nullptr);
    MessReply::parseLeaveMess(pool, nullptr, WHOSE_OWN_RANCH);
    MessReply::parseDynMess(pool, nullptr, WHOSE_OWN_RANCH);
    MessReply::parseFri(pool, nullptr, WHOSE_OWN_RANCH);
    MessReply::parseMsg(pool, nullptr);
    // Every stamp must still be -1, so the loop covers the whole table and not just the stamps of
    // these sections.
    for (int i = 0; i < DataState::kStampCount; ++i) EXPECT_EQ(own().getStt(i), -1) << i;
    EXPECT_EQ(own().MsgID, "N");
    // The system list is the telling one, because an empty section that is present would already
    // set its flag.
    EXPECT_FALSE(mess().hasNewMess(MESS_SYS));
    EXPECT_FALSE(onDisk(commonFile("sys.dat")));
}

} // namespace
