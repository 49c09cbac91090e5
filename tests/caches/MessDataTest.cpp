/*
 * Tests the message lists of five kinds and the cache file each kind is kept in. The helpers build
 * messages whose fields follow from the id, so a test can work out what to expect after sorting,
 * clipping, writing and reading back into a second MessData. Some checks look at the raw bytes at
 * fixed offsets, because a writer and reader that shared a mistake would still agree with each
 * other. The rest feed in damaged, missing or foreign files and make writes fail, to see that
 * neither the lists nor the old files suffer.
 */
#include "FzClient/data/MessData.h"
#include "FzCore/base/CByteWriter.h"
#include "tests/support/WriteFailures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace GEngine;
using caches_test::le32;
using caches_test::putLe32;
using tillora::test::readFile;
using tillora::test::TempDir;

namespace {

constexpr e_whose_ranch kOwn = WHOSE_OWN_RANCH;
constexpr e_whose_ranch kFriend = WHOSE_FRIEND_RANCH;
const int kKinds[] = {MESS_BRD, MESS_SYS, MESS_PRV, MESS_DYN, MESS_NEWS};

template <class T>
T* userMess(uint32_t id, const std::string& text, const std::string& time = "100") {
    // The sender fields follow from the id: id 31 gives photo 801, sender 5031 and the name
    // "sender31".
    auto* m = new T;
    m->uID = id;
    m->strMsg = text;
    m->Time = time;
    m->uPhotoID = 800 + id % 30;
    m->USender = 5000 + id;
    m->strName = "sender" + std::to_string(id);
    return m;
}

// Adds one message of a kind to the own (or visited) list.
void addOne(MessData& d, int kind, uint32_t id, e_whose_ranch whose = kOwn, uint32_t dynType = 0,
            const std::string& time = "100") {
    // Only leave and dynamic messages pass whose on, and only dynamic ones use dynType. The other
    // kinds ignore both arguments.
    const std::string text = "msg" + std::to_string(id);
    switch (kind) {
    case MESS_BRD: d.addSpeakerMess(userMess<tag_speaker_mess>(id, text, time)); break;
    case MESS_NEWS: d.addNewsMess(userMess<tag_news_mess>(id, text, time)); break;
    case MESS_PRV: d.addLeaveMess(userMess<tag_leave_mess>(id, text, time), whose); break;
    case MESS_DYN: {
        auto* m = userMess<tag_dyn_mess>(id, text, time);
        // Must be set before the message is added, because adding files it under its type in a
        // sub-list.
        m->Type = dynType;
        d.addDynMess(m, whose);
        break;
    }
    case MESS_SYS: {
        // Built by hand without photo, sender and name: the cache record of this kind has just an
        // id, a text and a time.
        auto* m = new tag_sys_mess;
        m->uID = id;
        m->strMsg = text;
        m->Time = time;
        d.addSysMess(m);
        break;
    }
    }
}

// Returns the ids in list order, so comparing two results checks the order as well as the
// contents.
std::vector<uint32_t> ids(const MessData& d, int kind, e_whose_ranch whose = kOwn) {
    std::vector<uint32_t> out;
    for (int i = 0; i < d.getMessVecSize(kind, whose == kOwn); ++i) out.push_back(d.getMessVecElement(kind, i, whose)->uID);
    return out;
}

// A news cache with one record, written here from the layout.
std::string rawNewsCache(const std::string& name) {
    CByteWriter w;
    w.u32le(1);
    w.u32le(0xAEC01235u);
    w.u32le(1);
    // Placeholder for the file size, which is known only once the record has been written.
    w.u32le(0);
    w.u32le(0);
    // The section stamp, which loadCache returns when it accepts the file.
    w.u32le(9);
    w.u32le(1);
    w.u32le(832);
    w.u32le(2);
    w.u32le(static_cast<uint32_t>(name.size()));
    w.str(name);
    w.u32le(1);
    w.str("m");
    w.u32le(1);
    w.str("1");
    // The size is the fourth header word, at offset 12, and counts the header too. A name of 3071
    // bytes gives 24 + 12 + 4 + 3071 + 5 + 5 = 3121.
    w.patchU32le(12, static_cast<uint32_t>(w.size()));
    return w.take();
}

// The dynamic and leave writers take no check stamp, so the argument is dropped for those two
// kinds.
bool writeKind(MessData& d, int kind, const std::string& dir, uint32_t section, uint32_t check) {
    switch (kind) {
    case MESS_BRD: return d.writeBrdMess(dir, section, check);
    case MESS_SYS: return d.writeSysMess(dir, section, check);
    case MESS_NEWS: return d.writeNewsMess(dir, section, check);
    case MESS_DYN: return d.writeDynMess(dir, section);
    case MESS_PRV: return d.writePrvMess(dir, section);
    }
    return false;
}

// Returns the section stamp, or -1 when the cache is absent or refused. An unknown kind gives -2,
// so a wrong call in a test is not mistaken for a missing file.
int readKind(MessData& d, int kind, const std::string& dir, uint32_t& check) {
    switch (kind) {
    case MESS_BRD: return d.readBrdMess(dir, check);
    case MESS_SYS: return d.readSysMess(dir, check);
    case MESS_NEWS: return d.readNewsMess(dir, check);
    // These two readers report no check stamp, so the fixed value their files carry is filled in
    // here.
    case MESS_DYN: check = 1000; return d.readDynMess(dir);
    case MESS_PRV: check = 1000; return d.readPrvMess(dir);
    }
    return -2;
}

} // namespace

TEST(MessData, EveryKindIsClippedToItsLimitKeepingTheNewest) {
    struct Case {
        int kind;
        int limit;
    } cases[] = {{MESS_BRD, 30}, {MESS_SYS, 30}, {MESS_NEWS, 40}, {MESS_DYN, 80}, {MESS_PRV, 20}};
    for (const Case& c : cases) {
        for (e_whose_ranch whose : {kOwn, kFriend}) {
            // Only leave and dynamic messages have a visited list to fill.
            if (whose == kFriend && c.kind != MESS_PRV && c.kind != MESS_DYN) continue;
            SCOPED_TRACE("kind " + std::to_string(c.kind) + (whose == kOwn ? " own" : " visited"));
            MessData d;
            EXPECT_EQ(MessData::getMaxMessNum(c.kind), c.limit);
            const uint32_t n = static_cast<uint32_t>(c.limit) + 5;
            // The times rise with the ids, so the newest message has the highest id whether a kind
            // sorts by id or by time. With 35 broadcasts and a limit of 30, ids 35 down to 6
            // remain.
            for (uint32_t id = 1; id <= n; ++id)
                addOne(d, c.kind, id, whose, 1 + id % 2, std::to_string(1000 + id));
            d.sortMess(c.kind, whose);
            d.clipMess(c.kind, whose);
            std::vector<uint32_t> got = ids(d, c.kind, whose);
            ASSERT_EQ(got.size(), static_cast<size_t>(c.limit));
            EXPECT_EQ(got.front(), n);
            EXPECT_EQ(got.back(), n - static_cast<uint32_t>(c.limit) + 1);
            d.clipMess(c.kind, whose);
            EXPECT_EQ(ids(d, c.kind, whose).size(), static_cast<size_t>(c.limit)) << "clipping twice changes nothing";
        }
    }
}

TEST(MessData, ClippingTheDynamicListAlsoEmptiesItsSubLists) {
    MessData d;
    for (uint32_t id = 1; id <= 90; ++id) addOne(d, MESS_DYN, id, kOwn, id <= 10 ? 2 : 1, std::to_string(id));
    ASSERT_EQ(d.getDynTypeVecSize(2), 10);
    d.sortMess(MESS_DYN, kOwn);
    // The sub-lists point to the same messages as the main list, so an entry left in one of them
    // would refer to a message that was clipped.
    d.clipMess(MESS_DYN, kOwn);
    EXPECT_EQ(d.getMessVecSize(MESS_DYN, true), 80);
    // The ten oldest (ids 1 to 10, all type 2) were clipped: no sub-list may keep them.
    EXPECT_EQ(d.getDynTypeVecSize(2), 0);
    EXPECT_EQ(d.getDynTypeVecSize(1), 80);
    for (int i = 0; i < d.getDynTypeVecSize(1); ++i) EXPECT_GT(d.getDynTypeVecElement(1, i)->uID, 10u);
    EXPECT_EQ(d.getDynTypeVecElement(1, 0)->uID, 90u) << "sub-lists follow the sorted order";
}

TEST(MessData, SortOrders) {
    MessData d;
    addOne(d, MESS_BRD, 5);
    // Read as a signed number this id would be negative and sort last instead of first.
    addOne(d, MESS_BRD, 0x80000000u);
    addOne(d, MESS_BRD, 7);
    d.sortMess(MESS_BRD, kOwn);
    EXPECT_EQ(ids(d, MESS_BRD), (std::vector<uint32_t>{0x80000000u, 7, 5})) << "ids compare unsigned";
    // Times compare as numbers: as text, "99" would come before "100". Equal times put the higher
    // id first, so 3 precedes 1, and "0x10" ends up last.
    addOne(d, MESS_DYN, 1, kOwn, 0, "99");
    addOne(d, MESS_DYN, 2, kOwn, 0, "100");
    addOne(d, MESS_DYN, 3, kOwn, 0, "99");
    addOne(d, MESS_DYN, 4, kOwn, 0, "0x10");
    d.sortMess(MESS_DYN, kOwn);
    EXPECT_EQ(ids(d, MESS_DYN), (std::vector<uint32_t>{2, 3, 1, 4}));
}

TEST(MessData, LookupsAndErasure) {
    MessData d;
    addOne(d, MESS_DYN, 11, kOwn, 2);
    addOne(d, MESS_DYN, 12, kOwn, 1);
    addOne(d, MESS_DYN, 13, kFriend, 2);
    addOne(d, MESS_PRV, 21, kOwn);
    addOne(d, MESS_PRV, 22, kFriend);
    addOne(d, MESS_BRD, 31);
    EXPECT_EQ(d.getDynTypeVecSize(2), 1) << "visited dynamic messages stay out of the sub-lists";
    EXPECT_EQ(d.getMessVecSize(MESS_PRV, false), 1);
    EXPECT_EQ(d.getMessVecSize(3, true), 1) << "another kind value counts broadcasts";
    // The size above is 1 for this same kind, yet no element is returned. A count for a kind value
    // that names no single list does not promise that an element exists.
    EXPECT_EQ(d.getMessVecElement(3, 0, kOwn), nullptr);
    EXPECT_EQ(d.getMessVecElement(MESS_BRD, 1, kOwn), nullptr);
    EXPECT_EQ(d.getMessVecElement(MESS_BRD, -1, kOwn), nullptr);
    // Id 21 is in the own list only; a lookup never crosses over to the other list.
    EXPECT_EQ(d.getMessElementById(MESS_PRV, 21, kFriend), nullptr);
    EXPECT_NE(d.getMessElementById(MESS_PRV, 22, kFriend), nullptr);
    EXPECT_EQ(d.getDynMess(kFriend).size(), 1u);
    EXPECT_EQ(d.getDynTypeVecSize(3), 0);
    EXPECT_EQ(d.getDynTypeVecElement(0, 0), nullptr);

    // Erasing by id must take the message out of its type's sub-list as well, and a second erase
    // of the same id reports false.
    EXPECT_TRUE(d.eraseMessById(MESS_DYN, 11, kOwn));
    EXPECT_EQ(d.getDynTypeVecSize(2), 0);
    EXPECT_EQ(d.getMessElementById(MESS_DYN, 11, kOwn), nullptr);
    EXPECT_FALSE(d.eraseMessById(MESS_DYN, 11, kOwn));
    // Broadcast 31 exists, but 7 is not a single kind, so nothing is erased.
    EXPECT_FALSE(d.eraseMessById(7, 31, kOwn));
    d.clearMessVec(MESS_DYN, kOwn);
    EXPECT_EQ(d.getDynTypeVecSize(1), 0);
    d.clearMessData();
    EXPECT_EQ(d.getMessVecSize(MESS_BRD, true), 0);
    EXPECT_EQ(d.getMessVecSize(MESS_PRV, false), 1) << "the visited lists stay";
    d.clearVisitedMess();
    EXPECT_EQ(d.getMessVecSize(MESS_PRV, false), 0);
}

TEST(MessData, KindSets) {
    MessData d;
    d.setMessReqFlag(MESS_BRD);
    // The value 3 stands for broadcast and system together, and the answer is true only once both
    // have been set.
    EXPECT_FALSE(d.isMessCodeRequst(3));
    d.setMessReqFlag(MESS_SYS);
    EXPECT_TRUE(d.isMessCodeRequst(3));
    d.clearMessReqFlag();
    EXPECT_FALSE(d.isMessCodeRequst(MESS_BRD));
    d.setNewMessFlag(MESS_BRD | MESS_NEWS);
    EXPECT_TRUE(d.hasNewMess(MESS_NEWS));
    // Clears one kind out of a set that was raised with a single call.
    d.clearNewMessFlag(MESS_BRD);
    EXPECT_FALSE(d.hasNewMess(MESS_BRD));
    // Nothing has set these two on this object, so the checks pin their starting values.
    EXPECT_EQ(d.getLastFridDynStt(), -1);
    EXPECT_EQ(d.getFridDynChange(), 0);
}

TEST(MessCache, HeaderAndRecordOffsets) {
    TempDir dir;
    MessData d;
    // All four bytes of this id differ, so a wrong byte order would show at offset 24.
    addOne(d, MESS_BRD, 0x01020304u);
    d.setUnreadMessNum(MESS_BRD, 1);
    ASSERT_TRUE(d.writeBrdMess(dir.path(), 0x1234, 0x5678));
    const std::string b = readFile(dir.file("brd.dat"));
    // The header is six little-endian words, 24 bytes in all, and the first record follows
    // directly.
    EXPECT_EQ(le32(b, 0), 0x5678u) << "check stamp";
    EXPECT_EQ(le32(b, 4), 0xAEC01235u) << "magic";
    EXPECT_EQ(le32(b, 8), 1u) << "count";
    EXPECT_EQ(le32(b, 12), b.size()) << "size";
    EXPECT_EQ(le32(b, 16), 1u) << "unread";
    EXPECT_EQ(le32(b, 20), 0x1234u) << "section stamp";
    EXPECT_EQ(le32(b, 24), 0x01020304u) << "id";
    EXPECT_EQ(le32(b, 28), 800u + 0x01020304u % 30) << "photo";
    EXPECT_EQ(le32(b, 32), 5000u + 0x01020304u) << "sender";
    const std::string name = "sender" + std::to_string(0x01020304u);
    // Each text is a length word followed by its bytes. The first one starts at 36, after the
    // header and the three words for id, photo and sender.
    ASSERT_EQ(le32(b, 36), name.size());
    EXPECT_EQ(b.substr(40, name.size()), name) << "texts are plain";
    size_t at = 40 + name.size();
    // The id is 16909060 in decimal, so the text is 3 + 8 = 11 bytes long.
    EXPECT_EQ(le32(b, at), 11u);
    EXPECT_EQ(b.substr(at + 4, 11), "msg16909060");
    at += 4 + 11;
    EXPECT_EQ(le32(b, at), 3u);
    // Taken up to the end of the file, which also proves that nothing follows the time in a
    // broadcast record.
    EXPECT_EQ(b.substr(at + 4), "100");

    MessData s;
    addOne(s, MESS_SYS, 9);
    ASSERT_TRUE(s.writeSysMess(dir.path(), 1, 2));
    const std::string sys = readFile(dir.file("sys.dat"));
    EXPECT_EQ(le32(sys, 24), 9u);
    // With no photo, sender or name, the text length comes right after the id. The file is 24 + 4
    // + 4 + 4 + 4 + 3 = 43 bytes.
    EXPECT_EQ(le32(sys, 28), 4u);
    EXPECT_EQ(sys.substr(32, 4), "msg9");
    EXPECT_EQ(le32(sys, 36), 3u);
    EXPECT_EQ(sys.size(), 43u);

    MessData y;
    addOne(y, MESS_DYN, 1, kOwn, 0xABCD);
    ASSERT_TRUE(y.writeDynMess(dir.path(), 77));
    const std::string dyn = readFile(dir.file("dyn.dat"));
    EXPECT_EQ(le32(dyn, 0), 1000u) << "the dynamic cache has a fixed check stamp";
    EXPECT_EQ(le32(dyn, 20), 77u);
    EXPECT_EQ(le32(dyn, dyn.size() - 4), 0xABCDu) << "the type ends the record";
    MessData p;
    addOne(p, MESS_PRV, 1);
    ASSERT_TRUE(p.writePrvMess(dir.path(), 78));
    const std::string prv = readFile(dir.file("prv.dat"));
    EXPECT_EQ(le32(prv, 0), 1000u);
    // A leave record also has a closing word after its time, which is 0 here.
    EXPECT_EQ(le32(prv, prv.size() - 4), 0u);
}

TEST(MessCache, EveryKindRoundTripsExactly) {
    for (int kind : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        TempDir dir;
        MessData d;
        // Ids run from 99 down to 96 with falling times, so the list starts out newest first. The
        // dynamic types come out as 1, 2, 0 and 1, which explains the sub-list sizes of 2 and 1
        // expected below.
        for (uint32_t id = 1; id <= 4; ++id) addOne(d, kind, 100 - id, kOwn, id % 3, std::to_string(5000 - id));
        d.setUnreadMessNum(kind, 3);
        ASSERT_TRUE(writeKind(d, kind, dir.path(), 4242, 9191));
        const std::string first = readFile(dir.file(MessData::cacheFileName(kind)));

        MessData back;
        uint32_t check = 0;
        EXPECT_EQ(readKind(back, kind, dir.path(), check), 4242);
        EXPECT_EQ(check, (kind == MESS_DYN || kind == MESS_PRV) ? 1000u : 9191u);
        EXPECT_EQ(back.getUnreadMessNum(kind), 3);
        ASSERT_EQ(ids(back, kind), ids(d, kind));
        for (int i = 0; i < 4; ++i) {
            const BaseMess* a = d.getMessVecElement(kind, i, kOwn);
            const BaseMess* b = back.getMessVecElement(kind, i, kOwn);
            EXPECT_EQ(a->strMsg, b->strMsg);
            EXPECT_EQ(a->Time, b->Time);
            // The cast gives null for system messages, which have no sender fields to compare.
            if (auto* ua = dynamic_cast<const tag_user_mess*>(a)) {
                auto* ub = dynamic_cast<const tag_user_mess*>(b);
                ASSERT_NE(ub, nullptr);
                EXPECT_EQ(ua->uPhotoID, ub->uPhotoID);
                EXPECT_EQ(ua->USender, ub->USender);
                EXPECT_EQ(ua->strName, ub->strName);
            }
        }
        if (kind == MESS_DYN) {
            EXPECT_EQ(back.getDynTypeVecSize(1), 2);
            EXPECT_EQ(back.getDynTypeVecSize(2), 1);
        }
        // The display value is not part of the record, so the reader has to supply it: 160 for
        // system messages and 300 for broadcasts.
        if (kind == MESS_SYS) {
            EXPECT_EQ(static_cast<const tag_sys_mess*>(back.getMessVecElement(kind, 0, kOwn))->nDisplay, 160u);
        }
        if (kind == MESS_BRD) {
            EXPECT_EQ(static_cast<const tag_speaker_mess*>(back.getMessVecElement(kind, 0, kOwn))->nDisplay, 300u);
        }
        // Writing the copy that was read back must give the same bytes, so no field is lost or
        // changed on the way.
        ASSERT_TRUE(writeKind(back, kind, dir.path(), 4242, 9191));
        EXPECT_EQ(readFile(dir.file(MessData::cacheFileName(kind))), first) << "write, read, write is stable";
    }
}

TEST(MessCache, ADynamicMessageOfTypeTwoIsFoundInBothListsAndErasedFromBoth) {
    TempDir dir;
    MessData d;
    addOne(d, MESS_DYN, 55, kOwn, 2);
    ASSERT_TRUE(d.writeDynMess(dir.path(), 1));
    MessData back;
    ASSERT_EQ(back.readDynMess(dir.path()), 1);
    ASSERT_EQ(back.getDynTypeVecSize(2), 1);
    // Compares pointers: both lists must refer to one object, not to two equal copies.
    EXPECT_EQ(back.getDynTypeVecElement(2, 0), back.getMessElementById(MESS_DYN, 55, kOwn));
    EXPECT_TRUE(back.eraseMessById(MESS_DYN, 55, kOwn));
    EXPECT_EQ(back.getDynTypeVecSize(2), 0);
    EXPECT_EQ(back.getMessVecSize(MESS_DYN, true), 0);
}

TEST(MessCache, UnreadCountsAreClampedToTheKindsLimit) {
    struct Case {
        int kind, limit;
    } cases[] = {{MESS_BRD, 30}, {MESS_SYS, 30}, {MESS_NEWS, 40}, {MESS_DYN, 80}, {MESS_PRV, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        TempDir dir;
        MessData d;
        for (uint32_t id = 1; id <= static_cast<uint32_t>(c.limit) + 5; ++id) addOne(d, c.kind, id);
        // Both numbers start above the limit. For broadcasts, 35 messages and 40 unread must both
        // end up as 30 in the file.
        d.setUnreadMessNum(c.kind, c.limit + 10);
        d.sortMess(c.kind, kOwn);
        d.clipMess(c.kind, kOwn);
        ASSERT_TRUE(writeKind(d, c.kind, dir.path(), 1, 1));
        const std::string b = readFile(dir.file(MessData::cacheFileName(c.kind)));
        EXPECT_EQ(le32(b, 8), static_cast<uint32_t>(c.limit));
        EXPECT_EQ(le32(b, 16), static_cast<uint32_t>(c.limit));
        EXPECT_EQ(d.getUnreadMessNum(c.kind), c.limit) << "in memory too";
        // A negative count is raised to 0; written unchanged, it would be a huge unsigned number.
        d.setUnreadMessNum(c.kind, -3);
        ASSERT_TRUE(writeKind(d, c.kind, dir.path(), 1, 1));
        EXPECT_EQ(le32(readFile(dir.file(MessData::cacheFileName(c.kind))), 16), 0u);
        // A file that claims more than the limit is read with the limit.
        std::string bytes = b;
        // Patches the unread word directly, since the writer would have clamped the value.
        putLe32(bytes, 16, 5000);
        MessData back;
        // An accepted cache returns its section stamp, 1 here, so any result from 0 up means it
        // was read.
        ASSERT_GE(back.loadCache(c.kind, bytes, nullptr), 0);
        EXPECT_EQ(back.getUnreadMessNum(c.kind), c.limit);
    }
}

TEST(MessCache, DamagedCachesAreRefusedWithNothingTaken) {
    MessData src;
    addOne(src, MESS_NEWS, 1);
    addOne(src, MESS_NEWS, 2);
    src.setUnreadMessNum(MESS_NEWS, 2);
    // Builds the bytes in memory; each damaged case below starts from this valid cache or from one
    // written by hand.
    const std::string good = src.buildCache(MESS_NEWS, 10, 20);
    ASSERT_EQ(le32(good, 12), good.size());

    // Changes one header or record word in a copy, so each such case is refused for that word
    // alone.
    auto with = [&](size_t off, uint32_t v) {
        std::string b = good;
        putLe32(b, off, v);
        return b;
    };
    // First record: 24 id, 28 photo, 32 sender, 36 name length.
    const size_t firstText = 36;
    // The size field is corrected to match the extra byte. The size check therefore passes, and
    // the leftover byte itself has to cause the refusal.
    std::string sizePlus = good + "x";
    putLe32(sizePlus, 12, static_cast<uint32_t>(sizePlus.size()));
    // The count of 3 is one more than the records present. A section stamp of -1 has to be refused
    // because callers could not tell it from the answer for a missing file.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"wrong magic", with(4, 0xAEC01234u)},
        {"count 0", with(8, 0)},
        {"size field one more", with(12, static_cast<uint32_t>(good.size() + 1))},
        {"size field one less", with(12, static_cast<uint32_t>(good.size() - 1))},
        {"file one byte short", good.substr(0, good.size() - 1)},
        {"one byte after the records", sizePlus},
        {"text of 3072 bytes", rawNewsCache(std::string(3072, 'n'))},
        {"text length past the end", with(firstText, 0x7FFFFFF0u)},
        {"count above the records", with(8, 3)},
        {"huge count", with(8, 0xFFFFFFFFu)},
        {"section stamp -1, the absent answer", with(20, 0xFFFFFFFFu)},
        {"header only", good.substr(0, 24)},
        {"shorter than a header", good.substr(0, 23)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessData d;
        // Starting values that show the difference in treatment: a refused load leaves the unread
        // count at 7 but overwrites the check stamp with 0xFFFFFFFF.
        d.setUnreadMessNum(MESS_NEWS, 7);
        uint32_t check = 5;
        EXPECT_EQ(d.loadCache(MESS_NEWS, c.bytes, &check), -1);
        EXPECT_EQ(check, 0xFFFFFFFFu);
        EXPECT_EQ(d.getMessVecSize(MESS_NEWS, true), 0);
        EXPECT_EQ(d.getUnreadMessNum(MESS_NEWS), 7) << "nothing is taken from a refused file";
        // The same bytes must be refused when they come from a file as well.
        TempDir dir;
        dir.write("news.dat", c.bytes);
        EXPECT_EQ(d.readNewsMess(dir.path(), check), -1);
        EXPECT_EQ(d.getMessVecSize(MESS_NEWS, true), 0);
    }
    // The same file with a text of 3071 bytes is the longest that is read.
    MessData d;
    EXPECT_EQ(d.loadCache(MESS_NEWS, rawNewsCache(std::string(3071, 'n')), nullptr), 9);
    ASSERT_EQ(d.getMessVecSize(MESS_NEWS, true), 1);
    EXPECT_EQ(static_cast<const tag_user_mess*>(d.getMessVecElement(MESS_NEWS, 0, kOwn))->strName.size(), 3071u);
}

TEST(MessCache, MissingFilesAndForeignKindsReadAsAbsent) {
    TempDir dir;
    MessData d;
    uint32_t check = 0;
    EXPECT_EQ(d.readBrdMess(dir.path(), check), -1);
    EXPECT_EQ(check, 0xFFFFFFFFu);
    EXPECT_EQ(d.readDynMess(dir.path()), -1);
    // Neither 3 nor 32 is a kind with a cache: loading reports absent, building gives no bytes,
    // and there is no file name.
    EXPECT_EQ(d.loadCache(3, "", &check), -1);
    EXPECT_TRUE(d.buildCache(32, 0, 0).empty());
    EXPECT_EQ(MessData::cacheFileName(3), nullptr);
}

TEST(MessCache, ReadingAppendsToTheList) {
    TempDir dir;
    MessData d;
    addOne(d, MESS_PRV, 1);
    ASSERT_TRUE(d.writePrvMess(dir.path(), 3));
    MessData back;
    // Already in the list before the read, so it stays in front and the message from the file
    // follows. A caller who wants only the file's messages must clear the list first.
    addOne(back, MESS_PRV, 2);
    EXPECT_EQ(back.readPrvMess(dir.path()), 3);
    EXPECT_EQ(ids(back, MESS_PRV), (std::vector<uint32_t>{2, 1}));
}

TEST(MessCache, LongTextsAreCutAtAWholeCharacterSoTheyReadBack) {
    TempDir dir;
    MessData d;
    // Each pair of these bytes is one character. With the leading 'a', 1 + 2 * 1535 = 3071 ends on
    // a whole character exactly at the limit.
    auto* m = userMess<tag_speaker_mess>(1, std::string("a") + std::string(4000, '\xB0'));
    // A name of exactly 3071 bytes is still allowed and must come back uncut.
    m->strName = std::string(3071, 'n');
    d.addSpeakerMess(m);
    ASSERT_TRUE(d.writeBrdMess(dir.path(), 1, 1));
    MessData back;
    uint32_t check = 0;
    ASSERT_EQ(back.readBrdMess(dir.path(), check), 1);
    const BaseMess* b = back.getMessVecElement(MESS_BRD, 0, kOwn);
    EXPECT_EQ(b->strMsg.size(), 3071u) << "'a' and 1535 two-byte characters";
    EXPECT_EQ(b->strMsg, std::string("a") + std::string(3070, '\xB0'));
    EXPECT_EQ(static_cast<const tag_user_mess*>(b)->strName.size(), 3071u);
    // Only the bytes written to the file are shortened; the message in the list is untouched.
    EXPECT_EQ(d.getMessVecElement(MESS_BRD, 0, kOwn)->strMsg.size(), 4001u) << "memory keeps the whole text";
}

TEST(MessCache, SyncUnreadPatchesOnlyTheUnreadWord) {
    TempDir dir;
    MessData d;
    addOne(d, MESS_SYS, 1);
    addOne(d, MESS_SYS, 2);
    d.setUnreadMessNum(MESS_SYS, 2);
    ASSERT_TRUE(d.writeSysMess(dir.path(), 11, 12));
    const std::string before = readFile(dir.file("sys.dat"));
    // The count comes before the kind: this sets 0 unread for kind 2, which is MESS_SYS.
    d.syncUnreadMessNum(dir.path(), 0, 2);
    EXPECT_EQ(d.getUnreadMessNum(MESS_SYS), 0);
    const std::string after = readFile(dir.file("sys.dat"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(le32(after, 16), 0u);
    // The unread word occupies bytes 16 to 19. Comparing what lies before and after it shows that
    // the stamps, the size and the records were not rewritten differently.
    EXPECT_EQ(after.substr(0, 16), before.substr(0, 16));
    EXPECT_EQ(after.substr(20), before.substr(20));

    d.syncUnreadMessNum(dir.path(), 99, MESS_SYS);
    EXPECT_EQ(le32(readFile(dir.file("sys.dat")), 16), 30u) << "clamped to the limit";
    EXPECT_EQ(d.getUnreadMessNum(MESS_SYS), 30);

    d.syncUnreadMessNum(dir.path(), 1, 3);
    EXPECT_EQ(le32(readFile(dir.file("sys.dat")), 16), 30u) << "another kind value changes nothing";

    // A foreign file under the name is left alone; a missing one is not created.
    const std::string foreign = dir.write("news.dat", std::string(40, 'z'));
    // Forty letters carry no valid magic, so the file is not taken for a cache and must not be
    // patched.
    d.syncUnreadMessNum(dir.path(), 0, MESS_NEWS);
    EXPECT_EQ(readFile(foreign), std::string(40, 'z'));
    // With no file to patch, the count in memory is still updated.
    d.syncUnreadMessNum(dir.path(), 4, MESS_DYN);
    EXPECT_EQ(d.getUnreadMessNum(MESS_DYN), 4);
    EXPECT_TRUE(readFile(dir.file("dyn.dat")).empty());
}

TEST(MessCache, AnEmptyListWritesACacheThatReadsAsAbsent) {
    TempDir dir;
    MessData d;
    // The write succeeds with a count of 0, which the reader refuses. The caller therefore gets
    // the same answer as for a missing file, including the check stamp of 0xFFFFFFFF.
    ASSERT_TRUE(d.writeNewsMess(dir.path(), 5, 6));
    uint32_t check = 0;
    EXPECT_EQ(d.readNewsMess(dir.path(), check), -1);
    EXPECT_EQ(check, 0xFFFFFFFFu);
}

TEST(MessCache, FailedWritesKeepTheOldFile) {
    for (int kind : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        MessData d;
        addOne(d, kind, 1);
        // Id 1 is already in the list. Each further message changes the contents, so a new file
        // would differ from the old one that has to survive.
        uint32_t next = 2;
        caches_test::expectFailedWritesKeepOldFile(
            MessData::cacheFileName(kind), [&](const std::string& dir) { return writeKind(d, kind, dir, 1, 1); },
            [&] { addOne(d, kind, next++); });
    }
}
