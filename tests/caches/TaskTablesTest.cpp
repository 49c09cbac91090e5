/*
 * Checks the two binary task tables, BaseTaskData's task.dat and GraphTaskData's qvt2.dat. Both
 * files hold a header of 32-bit words with stamp, magic, size, count and largest ids, then records
 * whose texts have a length prefix and are XORed with kTextKey. Some tests write with the class
 * itself and look at raw offsets or read the file back; others feed it files built by respack. The
 * refusal tests patch a good file and expect the load to fail without adding records.
 */
#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/GraphTaskData.h"
#include "tests/support/WriteFailures.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/TaskTableWriter.h"

#include <gtest/gtest.h>

using namespace GEngine;
using caches_test::le32;
using caches_test::putLe32;
using tillora::test::readFile;
using tillora::test::TempDir;

namespace {

// The fixed texts are 6, 5, 4 and 5 bytes long, and the offset sums in the header test count on
// those lengths. An empty name becomes "task" plus the id, so its length varies with the id.
tag_base_task* task(uint32_t id, uint32_t type, const std::string& name = "") {
    auto* t = new tag_base_task;
    t->Id = id;
    t->Type = type;
    t->Name = name.empty() ? "task" + std::to_string(id) : name;
    t->Target = "target";
    t->Award = "award";
    t->Dscp = "dscp";
    t->Title = "title";
    return t;
}

// Ids come out in table order, so a comparison checks the order as well as the content.
std::vector<uint32_t> tableIds(const BaseTaskData& d, int type) {
    std::vector<uint32_t> out;
    for (const auto& t : d.valueVectorByType(type)) out.push_back(t->Id);
    return out;
}

// A plain record for respack's builder, so that the reader can be tested on bytes BaseTaskData did
// not write.
respack::TaskDatRecord rec(uint32_t id, uint32_t type, const std::string& name = "n") {
    respack::TaskDatRecord r;
    r.id = id;
    r.type = type;
    r.name = name;
    r.target = "tg";
    r.award = "aw";
    r.dscp = "ds";
    r.title = "ti";
    return r;
}

// The state after any refused load: both stamps at 1000 and no largest id in the three tables,
// whatever they held before.
void expectRefused(BaseTaskData& d) {
    EXPECT_EQ(d.MCheck, 1000u);
    EXPECT_EQ(d.ACheck, 1000u);
    for (int type : {1, 2, 4}) EXPECT_EQ(d.getMaxId(type), BaseTaskData::kNoId) << "type " << type;
}

tag_graph_task_info* graph(uint32_t id) {
    auto* g = new tag_graph_task_info;
    g->ID = id;
    g->Title = "t" + std::to_string(id);
    g->Dscp = "d";
    g->Award = "a";
    // Each pair holds different numbers, for id 12 from {12, 0} up to {17, 5}, so a swapped or
    // shifted field shows up.
    for (int i = 0; i < 6; ++i) g->P[i] = {id + i, static_cast<uint32_t>(i)};
    return g;
}

} // namespace

TEST(BaseTaskData, TaskDatHeaderAndRecordOffsets) {
    BaseTaskData d;
    d.MCheck = 0x1111;
    d.ACheck = 0x2222;
    d.addBaseTask(task(7, 1, "ab"));
    // The type says 2, but an id above 20000 goes to the activity table, which is why 9 is the
    // largest other id.
    d.addBaseTask(task(20001, 2));
    d.addBaseTask(task(9, 3));
    d.addBaseTask(task(5, 1));
    TempDir dir;
    ASSERT_TRUE(d.writeTaskBin(dir.file("task.dat").c_str()));
    const std::string b = readFile(dir.file("task.dat"));
    EXPECT_EQ(le32(b, 0), 0x1111u) << "MCheck";
    EXPECT_EQ(le32(b, 4), 0x2222u) << "ACheck";
    EXPECT_EQ(le32(b, 8), 0xAEC01234u) << "magic";
    EXPECT_EQ(le32(b, 12), b.size()) << "size";
    EXPECT_EQ(le32(b, 16), 4u) << "count";
    EXPECT_EQ(le32(b, 20), 7u) << "largest main id";
    EXPECT_EQ(le32(b, 24), 9u) << "largest other id";
    EXPECT_EQ(le32(b, 28), 20001u) << "largest activity id";
    // First record: the main table comes first.
    EXPECT_EQ(le32(b, 32), 7u);
    EXPECT_EQ(le32(b, 36), 1u);
    EXPECT_EQ(le32(b, 40), 2u) << "name length";
    // Only the text bytes are XORed with the key; the length in front of them is stored plain.
    EXPECT_EQ(static_cast<uint8_t>(b[44]), static_cast<uint8_t>('a' ^ BaseTaskData::kTextKey)) << "scrambled";
    EXPECT_EQ(static_cast<uint8_t>(b[45]), static_cast<uint8_t>('b' ^ BaseTaskData::kTextKey));
    EXPECT_EQ(le32(b, 46), 6u) << "then the target";
    // Record order: main (7, 5), other (9), activity (20001).
    const size_t recordSize = 8 + 4 * 5 + 2 + 6 + 5 + 4 + 5;
    // A record is 8 bytes of id and type, five 4-byte lengths and 22 bytes of text, 50 in all, so
    // the second one starts at 32 + 50 = 82.
    EXPECT_EQ(le32(b, 32 + recordSize), 5u);
    // The last record is found from the end because its name "task20001" has 9 bytes, which makes
    // it 57 bytes long.
    EXPECT_EQ(le32(b, b.size() - (8 + 4 * 5 + 9 + 6 + 5 + 4 + 5)), 20001u);
    EXPECT_EQ(d.getMaxId(1), 7);
    EXPECT_EQ(d.getMaxId(4), 20001);
}

TEST(BaseTaskData, LargestIdsRiseFromNone) {
    BaseTaskData d;
    EXPECT_EQ(d.getMaxId(1), -1);
    d.raiseMaxId(1, 3);
    EXPECT_EQ(d.getMaxId(1), 3);
    d.raiseMaxId(1, 2);
    EXPECT_EQ(d.getMaxId(1), 3);
    // As a signed int this id would be negative and lose against 3. getMaxId returns an int, hence
    // the cast back.
    d.raiseMaxId(1, 0x80000000u);
    EXPECT_EQ(static_cast<uint32_t>(d.getMaxId(1)), 0x80000000u) << "compared unsigned";
    // "None" is -1, which is the largest value when read as unsigned, so it needs its own check or
    // even the first id could never replace it.
    d.raiseMaxId(2, 0);
    EXPECT_EQ(d.getMaxId(2), 0);
    // There is no table for type 8, so nothing is stored.
    d.raiseMaxId(8, 5);
    EXPECT_EQ(d.getMaxId(8), -1);
    // An empty table keeps "none" in the file.
    BaseTaskData e;
    e.addBaseTask(task(4, 1));
    const std::string b = e.buildTaskBytes();
    EXPECT_EQ(le32(b, 20), 4u);
    EXPECT_EQ(le32(b, 24), 0xFFFFFFFFu);
    EXPECT_EQ(le32(b, 28), 0xFFFFFFFFu);
}

TEST(BaseTaskData, ReadsAGeneratedFileIntoItsTables) {
    respack::TaskDatHeader h;
    h.mcheck = 31;
    h.acheck = 32;
    h.maxMain = 10;
    h.maxOther = 11;
    // The header's largest ids are given by hand here; maxOther is deliberately below the id 12
    // that follows in the records.
    h.maxSpecial = 20002;
    TempDir dir;
    const std::string path =
        dir.write("res/task.dat", respack::buildTaskDat(h, {rec(10, 1), rec(20001, 1), rec(11, 2), rec(12, 7), rec(20002, 4)}));
    BaseTaskData d;
    ASSERT_TRUE(d.readTaskBin(path));
    EXPECT_EQ(tableIds(d, 1), (std::vector<uint32_t>{10}));
    // Type 7 has no table of its own and lands with the type-2 tasks.
    EXPECT_EQ(tableIds(d, 2), (std::vector<uint32_t>{11, 12}));
    EXPECT_EQ(tableIds(d, 4), (std::vector<uint32_t>{20001, 20002})) << "an id above 20000 is an activity task";
    EXPECT_EQ(tableIds(d, 9), tableIds(d, 1)) << "other values give the main table";
    EXPECT_EQ(d.MCheck, 31u);
    EXPECT_EQ(d.ACheck, 32u);
    EXPECT_EQ(d.getMaxId(1), 10);
    // The answer is 11 although task 12 is in the table: a load takes the largest ids from the
    // header and does not work them out from the records.
    EXPECT_EQ(d.getMaxId(2), 11);
    EXPECT_EQ(d.getMaxId(4), 20002);
    const tag_base_task* t = d.valueBaseTaskById(12, 2);
    ASSERT_NE(t, nullptr);
    // The record keeps its own Type of 7 even though it is filed under table 2.
    EXPECT_EQ(t->Type, 7u);
    EXPECT_EQ(t->Name, "n");
    EXPECT_EQ(t->Target, "tg");
    EXPECT_EQ(t->Award, "aw");
    EXPECT_EQ(t->Dscp, "ds");
    EXPECT_EQ(t->Title, "ti");
    EXPECT_EQ(d.valueBaseTaskById(12, 1), nullptr);
    EXPECT_EQ(d.valueBaseTaskById(12, 8), nullptr);
}

TEST(BaseTaskData, RoundTripsExactlyWithKeyAndZeroBytes) {
    // Five awkward bytes: a zero, an x, the key itself, which becomes zero once XORed, and two
    // above 0x7F. The explicit length 2 is needed because a plain C string would end at the zero.
    const std::string odd = std::string("\0x", 2) + static_cast<char>(BaseTaskData::kTextKey) + "\xD6\xD0";
    BaseTaskData d;
    d.MCheck = 5;
    d.ACheck = 6;
    auto* t = task(3, 1, odd);
    t->Title = odd + odd;
    // An empty text has to survive too, as a length of 0 with no bytes after it.
    t->Dscp.clear();
    d.addBaseTask(t);
    d.addBaseTask(task(30000, 1));
    d.addBaseTask(task(8, 2));
    TempDir dir;
    ASSERT_TRUE(d.writeTaskBin(dir.file("task.dat").c_str()));
    BaseTaskData back;
    ASSERT_TRUE(back.readTaskBin(dir.file("task.dat")));
    const tag_base_task* b = back.valueBaseTaskById(3, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name, odd);
    EXPECT_EQ(b->Title, odd + odd);
    EXPECT_TRUE(b->Dscp.empty());
    ASSERT_TRUE(back.writeTaskBin(dir.file("again.dat").c_str()));
    // Equal bytes mean that stamps, largest ids, record order and texts all came through the load
    // unchanged.
    EXPECT_EQ(readFile(dir.file("again.dat")), readFile(dir.file("task.dat")));
}

TEST(BaseTaskData, DamagedFilesAreRefusedBeforeAnyStampIsTaken) {
    respack::TaskDatHeader h;
    h.mcheck = 77;
    h.acheck = 78;
    h.maxMain = 5;
    const std::string good = respack::buildTaskDat(h, {rec(5, 1), rec(6, 2)});
    ASSERT_EQ(le32(good, 12), good.size());
    // Copies the good file and overwrites one word, so each such case differs from a loadable file
    // in a single field.
    auto with = [&](size_t off, uint32_t v) {
        std::string b = good;
        putLe32(b, off, v);
        return b;
    };
    std::string trailing = good + "x";
    // The size field is raised to match, so the load can fail only on the extra byte left after
    // the last record.
    putLe32(trailing, 12, static_cast<uint32_t>(trailing.size()));
    // The first record's name length sits at 40.
    respack::TaskDatRecord big = rec(5, 1, std::string(3072, 'x'));
    // The limit is tested from both sides: 3071 bytes must load and 3072 must not.
    respack::TaskDatRecord longest = rec(5, 1, std::string(3071, 'x'));
    // The good file has two records, so a count of 3 runs past the end and a count of 1 leaves
    // bytes over. The size field must match the real length exactly, one off in either direction
    // being refused.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"wrong magic", with(8, 0xAEC01235u)},
        {"count 0", with(16, 0)},
        {"size field one short", with(12, static_cast<uint32_t>(good.size() - 1))},
        {"size field one more", with(12, static_cast<uint32_t>(good.size() + 1))},
        {"truncated record", good.substr(0, good.size() - 1)},
        {"bytes after the records", trailing},
        {"count above the records", with(16, 3)},
        {"count below the records", with(16, 1)},
        {"huge count", with(16, 0xFFFFFFFFu)},
        {"text length past the end", with(40, 0xFFFFFFF0u)},
        {"text of 3072 bytes", respack::buildTaskDat(h, {big})},
        {"header only", good.substr(0, 32)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        BaseTaskData d;
        // Stamps and a largest id are set first, so that expectRefused proves the load reset them
        // and did not just leave defaults.
        d.MCheck = 1;
        d.ACheck = 2;
        d.raiseMaxId(1, 99);
        EXPECT_FALSE(d.readTaskBin(dir.write("task.dat", c.bytes)));
        expectRefused(d);
        for (int type : {1, 2, 4}) EXPECT_TRUE(d.valueVectorByType(type).empty());
    }
    BaseTaskData ok;
    EXPECT_TRUE(ok.loadTaskBytes(respack::buildTaskDat(h, {longest}))) << "3071 bytes is the longest text";
    EXPECT_EQ(ok.MCheck, 77u);

    BaseTaskData missing;
    missing.MCheck = 3;
    // A file that cannot be opened resets the stamps just as a damaged one does.
    EXPECT_FALSE(missing.readTaskBin("/nonexistent/task.dat"));
    expectRefused(missing);
}

TEST(BaseTaskData, ARefusedFileKeepsTheTablesItHad) {
    BaseTaskData d;
    d.addBaseTask(task(1, 1));
    // Records are replaced only by a good load; the stamps are the part that a refusal resets.
    EXPECT_FALSE(d.loadTaskBytes("garbage"));
    EXPECT_EQ(tableIds(d, 1), (std::vector<uint32_t>{1}));
}

TEST(BaseTaskData, SortsAndClears) {
    BaseTaskData d;
    for (uint32_t id : {3u, 19999u, 1u, 3u}) d.addBaseTask(task(id, 1));
    // Index 3 is the second task with id 3; the name tells the two apart after sorting.
    d.valueVectorByType(1)[3]->Name = "second three";
    for (uint32_t id : {20001u, 0x90000000u, 30000u}) d.addBaseTask(task(id, 2));
    d.sortAllBaseData();
    // Ids run from largest to smallest, and equal ids keep the order they were added in.
    EXPECT_EQ(tableIds(d, 1), (std::vector<uint32_t>{19999, 3, 3, 1}));
    EXPECT_EQ(d.valueVectorByType(1)[2]->Name, "second three") << "stable";
    // Read as signed, 0x90000000 would be negative and come last instead of first.
    EXPECT_EQ(tableIds(d, 4), (std::vector<uint32_t>{0x90000000u, 30000, 20001})) << "ids compare unsigned";
    d.addBaseTask(task(2, 2));
    // Clears the main table alone; task 2 in the other table stays until clearBaseData.
    d.clearTable(1);
    EXPECT_TRUE(d.valueVectorByType(1).empty());
    EXPECT_EQ(tableIds(d, 2), (std::vector<uint32_t>{2}));
    d.clearBaseData();
    EXPECT_TRUE(d.valueVectorByType(2).empty());
    EXPECT_FALSE(d.writeTaskBin(nullptr));
}

TEST(BaseTaskData, LongTextsAreCutSoTheFileReadsBack) {
    BaseTaskData d;
    auto* t = task(1, 1);
    t->Dscp = std::string(5000, '\xC4');
    d.addBaseTask(t);
    BaseTaskData back;
    ASSERT_TRUE(back.loadTaskBytes(d.buildTaskBytes()));
    // The cut is at 3070 although the reader takes 3071. An even length keeps a run of two-byte
    // characters such as C4 C4 whole.
    EXPECT_EQ(back.valueBaseTaskById(1, 1)->Dscp, std::string(3070, '\xC4'));
}

TEST(BaseTaskData, FailedWritesKeepTheOldFile) {
    BaseTaskData d;
    d.addBaseTask(task(1, 1));
    // The first callback writes into the folder it is given. The second adds a record, so the new
    // bytes would differ from the old file and a partial replacement could be noticed.
    caches_test::expectFailedWritesKeepOldFile(
        "task.dat", [&](const std::string& dir) { return d.writeTaskBin((dir + "/task.dat").c_str()); },
        [&] { d.addBaseTask(task(2, 1)); });
}

// The header is 20 bytes here, with one stamp and one largest id. The first record's id is at 20,
// its six pairs fill 24 to 71, and the title length follows at 72.
TEST(GraphTaskData, Qvt2HeaderAndRecordOffsets) {
    GraphTaskData g;
    g.setCheck(0x3000);
    g.addNewTaskInfo(graph(12));
    g.addNewTaskInfo(graph(4));
    const std::string b = g.buildTaskBytes();
    EXPECT_EQ(le32(b, 0), 0x3000u) << "stamp";
    EXPECT_EQ(le32(b, 4), 0xAEC01234u) << "magic";
    EXPECT_EQ(le32(b, 8), b.size()) << "size";
    EXPECT_EQ(le32(b, 12), 2u) << "count";
    EXPECT_EQ(le32(b, 16), 12u) << "largest id";
    EXPECT_EQ(le32(b, 20), 12u) << "first id";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(le32(b, 24 + 8 * i), 12u + i) << "M" << i;
        EXPECT_EQ(le32(b, 28 + 8 * i), static_cast<uint32_t>(i)) << "C" << i;
    }
    EXPECT_EQ(le32(b, 72), 3u) << "title length";
    // Both formats XOR their texts with the same key, taken from BaseTaskData.
    EXPECT_EQ(static_cast<uint8_t>(b[76]), static_cast<uint8_t>('t' ^ BaseTaskData::kTextKey));
}

TEST(GraphTaskData, RoundTripsAndAppends) {
    GraphTaskData g;
    g.setCheck(500);
    g.addNewTaskInfo(graph(2));
    g.addNewTaskInfo(graph(1));
    TempDir dir;
    ASSERT_TRUE(g.writeTaskBin(dir.file("qvt2.dat").c_str()));
    GraphTaskData back;
    ASSERT_TRUE(back.readTaskBin(dir.file("qvt2.dat")));
    EXPECT_EQ(back.getCheck(), 1000u) << "the file's stamp is not taken over";
    EXPECT_EQ(back.getGraphTaskNum(), -1);
    ASSERT_EQ(back.getGraphTaskInfoSize(), 2);
    const tag_graph_task_info* t = back.valueGraphTaskInfoById(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Title, "t1");
    EXPECT_EQ(t->P[5].M, 6u);
    EXPECT_EQ(t->P[5].C, 5u);
    // The loaded table still has its own stamp of 1000, so it must be set to 500 before the bytes
    // can match the file.
    back.setCheck(500);
    EXPECT_EQ(back.buildTaskBytes(), readFile(dir.file("qvt2.dat")));
    ASSERT_TRUE(back.readTaskBin(dir.file("qvt2.dat")));
    // Loading adds to what is there: the same two ids come in again and make four entries.
    EXPECT_EQ(back.getGraphTaskInfoSize(), 4);
}

TEST(GraphTaskData, DamagedOrOldFilesAreRefused) {
    respack::Qvt2Record r;
    r.id = 3;
    r.title = "t";
    // 256 is the lowest stamp accepted, so the good file sits on the limit and the 255 case just
    // below it.
    const std::string good = respack::buildQvt2Dat(256, 3, {r});
    auto with = [&](size_t off, uint32_t v) {
        std::string b = good;
        putLe32(b, off, v);
        return b;
    };
    respack::Qvt2Record big = r, longest = r;
    // The text limit is lower than in task.dat: 2047 bytes load, 2048 do not.
    big.dscp = std::string(2048, 'd');
    longest.dscp = std::string(2047, 'd');
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"stamp 255", with(0, 255)},
        {"wrong magic", with(4, 0)},
        {"size one more", with(8, static_cast<uint32_t>(good.size() + 1))},
        {"size one less", with(8, static_cast<uint32_t>(good.size() - 1))},
        {"count 0", with(12, 0)},
        {"count 2", with(12, 2)},
        {"huge count", with(12, 0xFFFFFFFFu)},
        {"truncated", good.substr(0, good.size() - 1)},
        {"text of 2048 bytes", respack::buildQvt2Dat(300, 3, {big})},
        {"text length past the end", with(72, 0x7FFFFFFFu)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphTaskData g;
        EXPECT_FALSE(g.loadTaskBytes(c.bytes));
        EXPECT_EQ(g.getGraphTaskInfoSize(), 0);
    }
    GraphTaskData ok;
    EXPECT_TRUE(ok.loadTaskBytes(good)) << "stamp 256 is accepted";
    EXPECT_TRUE(ok.loadTaskBytes(respack::buildQvt2Dat(300, 3, {longest})));
    EXPECT_FALSE(ok.readTaskBin("/nonexistent/qvt2.dat"));
}

TEST(GraphTaskData, LongTextsAreCutToTheReadersLimit) {
    GraphTaskData g;
    auto* t = graph(1);
    t->Award = std::string(3000, 'a');
    g.addNewTaskInfo(t);
    GraphTaskData back;
    ASSERT_TRUE(back.loadTaskBytes(g.buildTaskBytes()));
    // All 2047 bytes that the reader allows are used here, so this single-byte text loses exactly
    // 953 bytes.
    EXPECT_EQ(back.valueGraphTaskInfoById(1)->Award.size(), 2047u);
}

TEST(GraphTaskData, ActiveTasksResolveSortAndSurviveAClearedTable) {
    GraphTaskData g;
    g.addNewTaskInfo(graph(30));
    g.addNewTaskInfo(graph(10));
    g.addNewTaskInfo(graph(20));
    g.sortAllBaseData();
    // Graph tasks sort from the smallest id up, the reverse of BaseTaskData.
    EXPECT_EQ(g.valueGraphTaskInfoByIndex(0)->ID, 10u);
    EXPECT_EQ(g.valueGraphTaskInfoByIndex(3), nullptr);
    // An active entry only points at a task in g's table and may point at nothing, so its lifetime
    // is tied to that table.
    auto act = [&](tag_graph_task_info* info, uint32_t status) {
        auto* a = new tag_graph_act_task_info;
        a->pTaskInfo = info;
        a->Status = status;
        g.addActTaskInfo(a);
    };
    act(g.valueGraphTaskInfoById(30), 1);
    act(nullptr, 2);
    act(g.valueGraphTaskInfoById(10), 3);
    act(nullptr, 4);
    // Entries go in as 30, none, 10, none. Sorting puts those with a task first by rising id, and
    // those without one after them.
    g.sortActTaskData();
    EXPECT_EQ(g.valueActTaskInfoByIndex(0)->ID, 10u);
    EXPECT_EQ(g.valueActTaskInfoByIndex(1)->ID, 30u);
    EXPECT_EQ(g.getActTaskEntry(2)->Status, 2u) << "unresolved entries keep their order";
    EXPECT_EQ(g.getActTaskEntry(3)->Status, 4u);
    EXPECT_EQ(g.valueActTaskInfoById(30)->ID, 30u);
    // Task 20 is in the table but was never made active, and this lookup searches the active
    // entries only.
    EXPECT_EQ(g.valueActTaskInfoById(20), nullptr);
    g.eraseActTaskInfoById(30);
    EXPECT_EQ(g.getActTaskSize(), 3);
    // The active list still had entries for the table's tasks; they have to let go of them here,
    // or index 0 would give a deleted task 10.
    g.clearGraphTaskData();
    EXPECT_EQ(g.getGraphTaskInfoSize(), 0);
    EXPECT_EQ(g.valueActTaskInfoByIndex(0), nullptr) << "no active entry points at a deleted task";
    EXPECT_EQ(g.valueActTaskInfoById(10), nullptr);
    g.clearActTaskData();
    EXPECT_EQ(g.getActTaskSize(), 0);
}

TEST(GraphTaskData, FailedWritesKeepTheOldFile) {
    GraphTaskData g;
    g.addNewTaskInfo(graph(1));
    caches_test::expectFailedWritesKeepOldFile(
        "qvt2.dat", [&](const std::string& dir) { return g.writeTaskBin((dir + "/qvt2.dat").c_str()); },
        [&] { g.addNewTaskInfo(graph(2)); });
    EXPECT_FALSE(g.writeTaskBin(nullptr));
}
