/*
 * Covers the language table and what is built on it: lookup with a fallback text, checked
 * formatting, toasts, description strings and time labels. The file-based tests pack XML into a
 * temporary cfg.dat and load it into the single CLanguage instance, which getErrStr and getFmtStr
 * then read. The later tests use TestLanguage, whose texts show their own id and arguments, so a
 * result tells which text was picked. The presenter, the time source and the TZ variable are
 * process-wide, so the tests that set them also undo it.
 */
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/data/XmlRead.h"
#include "FzCore/base/CMissingAssets.h"
#include "FzCore/base/ITimeSource.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLanguage.h"
#include "tools/respack/lib/CfgPackWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

using namespace GEngine;
using tillora::test::TempDir;
using tillora::test::TestLanguage;

namespace {

// GBK bytes of some Chinese texts.
const std::string kNiHao = "\xC4\xE3\xBA\xC3";        // 你好
const std::string kZhongWen = "\xD6\xD0\xCE\xC4";     // 中文
const std::string kLevel = "\xB5\xC8\xBC\xB6%d";      // 等级%d

// Keeps a copy of each toast, so the checks can run after the presenter has been taken out.
struct RecordingPresenter : IErrorPresenter {
    struct Toast {
        std::string text;
        int duration;
        bool modal;
    };
    std::vector<Toast> toasts;
    void showToast(const std::string& text, int durationMs, bool modal) override {
        toasts.push_back({text, durationMs, modal});
    }
};

class LanguageFile : public testing::Test {
protected:
    // The table is a process-wide instance, so one left behind would be found by the next test
    // that calls getInstance.
    void TearDown() override { CLanguage::destroyInstance(); }

    // The returned table belongs to CLanguage, and callers take the new pointer after each load.
    // The pack is checked with EXPECT_TRUE because ASSERT_TRUE works only in functions that return
    // void.
    CLanguage* load(const std::string& xml) {
        std::string bytes;
        EXPECT_TRUE(respack::buildCfgPack({{"lanchs.xml", xml}}, bytes));
        return CLanguage::createInstance(m_dir.write("cfg.dat", bytes));
    }

    // Five entries survive: 100, 101, 102, 104 and 4294967295. The second 100, the item without an
    // id, the one without dsp and the Other element add nothing, while an empty dsp is a valid
    // text.
    std::string items() {
        return "<Language>\n"
               "<Item id=\"100\" dsp=\"" + kNiHao + "\"/>\n"
               "<Item id=\"101\" dsp=\"" + kZhongWen + "\"/>\n"
               "<Item id=\"102\" dsp=\"" + kLevel + "\"/>\n"
               "<Item id=\"100\" dsp=\"second\"/>\n"
               "<Item dsp=\"no id\"/>\n"
               "<Item id=\"103\"/>\n"
               "<Item id=\"104\" dsp=\"\"/>\n"
               "<Other id=\"105\" dsp=\"not an item\"/>\n"
               "<Item id=\"4294967295\" dsp=\"max\"/>\n"
               "</Language>\n";
    }

    TempDir m_dir;
};

} // namespace

TEST_F(LanguageFile, GbkTextsSurviveEveryDeclaration) {
    // The item bytes are GBK under all four heads, even the one that claims UTF-8, and the table
    // has to give the same bytes back each time.
    const char* heads[] = {
        "<?xml version=\"1.0\" encoding=\"GBK\"?>\n",
        "",
        "<?xml version=\"1.0\"?>\n",                      // would switch TinyXML to UTF-8
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
    };
    for (const char* head : heads) {
        CLanguage* table = load(head + items());
        SCOPED_TRACE(head);
        ASSERT_NE(table->valueLanguageById(100), nullptr);
        EXPECT_EQ(std::string(table->valueLanguageById(100)), kNiHao) << "first of a duplicate id wins";
        EXPECT_EQ(std::string(table->valueLanguageById(101)), kZhongWen);
        EXPECT_EQ(std::string(table->valueLanguageById(102)), kLevel);
        EXPECT_EQ(table->valueLanguageById(103), nullptr) << "an item without dsp is skipped";
        EXPECT_EQ(std::string(table->valueLanguageById(104)), "");
        EXPECT_EQ(table->valueLanguageById(105), nullptr) << "only Item elements are read";
        EXPECT_EQ(std::string(table->valueLanguageById(4294967295u)), "max");
        EXPECT_EQ(table->size(), 5u);
    }
}

TEST_F(LanguageFile, ErrStrFallsBackForMissingIds) {
    load(items());
    bool found = false;
    // The found pointer is optional, as the last call shows. It is written in both cases, so a
    // true from an earlier call does not linger.
    EXPECT_EQ(getErrStr(101, &found), kZhongWen);
    EXPECT_TRUE(found);
    EXPECT_EQ(getErrStr(99999, &found), "unknown action 99999.");
    EXPECT_FALSE(found);
    EXPECT_EQ(getErrStr(-5), "unknown action -5.");
}

// A text the table lacks is noted (and logged once), a text it has is not.
TEST_F(LanguageFile, MissingTextsAreNotedOnce) {
    load(items());
    // The notes outlive a test. If 99999 were already noted, it would not be logged again and the
    // captured output would lack its line.
    CMissingAssets::clear();
    testing::internal::CaptureStderr();
    getErrStr(101);
    getErrStr(99999);
    // The second request for 99999 comes through the other function and adds no line, so getErrStr
    // and getFmtStr share the notes.
    getFmtStr(99999, 3);
    getFmtStr(88888, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "assets: no text 99999\nassets: no text 88888\n");
    EXPECT_EQ(CMissingAssets::texts(), (std::set<int>{88888, 99999}));
    EXPECT_TRUE(CMissingAssets::pictures().empty());
    CMissingAssets::clear();
}

TEST_F(LanguageFile, BrokenOrMissingTableLeavesItEmpty) {
    // The Item is never closed, so parsing fails as a whole and id 1 is not kept, although its
    // attributes are readable.
    CLanguage* table = load("<Language><Item id=\"1\" dsp=\"x\"></Language>");
    EXPECT_EQ(table->size(), 0u);
    EXPECT_EQ(getErrStr(1), "unknown action 1.");

    CLanguage* none = CLanguage::createInstance(m_dir.file("missing.dat"));
    EXPECT_EQ(none->size(), 0u);
    // createInstance gives back a table even when loading fails. The failure itself shows only in
    // this return value or in a size of 0.
    EXPECT_FALSE(none->LoadLanguageConfig(m_dir.file("missing.dat")));
}

TEST_F(LanguageFile, GetInstanceLoadsFromTheConfiguredPackOnce) {
    std::string bytes;
    // The entry name is in capitals here and in small letters in load(), and both are found.
    ASSERT_TRUE(respack::buildCfgPack({{"LANCHS.XML", items()}}, bytes));
    const std::string path = m_dir.write("res/cfg.dat", bytes);
    CLanguage::destroyInstance();
    setCfgPackPath(path);
    CLanguage* first = CLanguage::getInstance();
    EXPECT_EQ(first, CLanguage::getInstance());
    EXPECT_EQ(getErrStr(100), kNiHao);
    // The pack path is used when an instance is built. The old table has to go first, or
    // getInstance would return it and the new path would have no effect.
    CLanguage::destroyInstance();
    setCfgPackPath(m_dir.file("none.dat"));
    EXPECT_EQ(CLanguage::getInstance()->size(), 0u) << "a fresh table after destruction";
    setCfgPackPath("");
}

TEST_F(LanguageFile, FormatsLanguageTextsThroughTheCheckedFormatter) {
    load("<Language>"
         "<Item id=\"1\" dsp=\"" + kLevel + "\"/>"
         "<Item id=\"2\" dsp=\"%s wins %d\"/>"
         "<Item id=\"3\" dsp=\"bad %s %n\"/>"
         "</Language>");
    // The literal is split because a hex escape takes in all hex digits that follow it: "\xB612"
    // would be read as one escape that is too large for a char.
    EXPECT_EQ(getFmtStr(1, 12), "\xB5\xC8\xBC\xB6" "12");
    EXPECT_EQ(getFmtStr(2, kNiHao, 3), kNiHao + " wins 3");
    EXPECT_EQ(getFmtStr(2, 3, kNiHao), "%s wins %d") << "swapped arguments: the text as it stands";
    // "x" would fit the %s, but the %n makes the formatter refuse the whole text, so the %s is not
    // filled either.
    EXPECT_EQ(getFmtStr(3, "x"), "bad %s %n");
    EXPECT_EQ(getFmtStr(77, 1), "unknown action 77.");
}

TEST_F(LanguageFile, ShowErrCodeAndShowLevelErrGoToThePresenter) {
    load("<Language><Item id=\"53122\" dsp=\"" + kLevel + "\"/><Item id=\"9\" dsp=\"%s\"/></Language>");
    RecordingPresenter presenter;
    setErrorPresenter(&presenter);
    showErrCode(53122);
    showLevelErr(53122, 5);
    showLevelErr(9, 5);  // the text wants a string: shown as it stands
    showErrCode(123);
    setErrorPresenter(nullptr);
    showErrCode(53122);  // no presenter: nothing happens
    // Five calls were made, and the last one, after the presenter was taken out, left no toast.
    ASSERT_EQ(presenter.toasts.size(), 4u);
    // showErrCode shows the text unformatted, so the %d is still in it. showLevelErr fills it with
    // the level.
    EXPECT_EQ(presenter.toasts[0].text, kLevel);
    EXPECT_EQ(presenter.toasts[0].duration, -1);
    EXPECT_FALSE(presenter.toasts[0].modal);
    EXPECT_EQ(presenter.toasts[1].text, "\xB5\xC8\xBC\xB6" "5");
    EXPECT_EQ(presenter.toasts[2].text, "%s");
    EXPECT_EQ(presenter.toasts[3].text, "unknown action 123.");
}

TEST(TestLanguageTable, ShowsIdsAndConversions) {
    // A text is built as [id:format], or just [id] when the format is empty. The built-in 53303
    // takes the whole part and the tenth as two numbers, so 1 and 5 give 1.5.
    TestLanguage lang({{53161, "%s"}, {60001, ""}, {53320, "%u"}});
    EXPECT_EQ(getErrStr(53161), "[53161:%s]");
    EXPECT_EQ(getFmtStr(53161, "Tom"), "[53161:Tom]");
    EXPECT_EQ(getErrStr(60001), "[60001]");
    EXPECT_EQ(getFmtStr(53320, 7), "[53320:7]") << "an extra id replaces the built-in one";
    EXPECT_EQ(getFmtStr(53303, 1, 5), "[53303:1.5]");
}

TEST(MakeDscpStr, AppendsThePartsThatApply) {
    TestLanguage lang;
    // The parts come in the order prefix, tenths, first, second, suffix, and a number that is zero
    // or negative is left out. Tenths are split for display: 15 becomes 1.5 and 9 becomes 0.9. The
    // result is 1 when some text came out, so a prefix alone is enough while an empty one is not.
    struct Case {
        int tenths, first, second;
        const char* prefix;
        const char* suffix;
        const char* want;
        int result;
    } cases[] = {
        {15, 0, 0, nullptr, nullptr, "[53303:1.5]", 1},
        {15, 20, 3, "P:", ":S", "P:[53303:1.5][53320:20][53322:3]:S", 1},
        {0, 0, 0, nullptr, nullptr, "", 0},
        {-10, -1, -1, nullptr, nullptr, "", 0},
        {0, 0, 0, "", "", "", 0},
        {0, 0, 0, "only", nullptr, "only", 1},
        {9, 0, 7, nullptr, nullptr, "[53303:0.9][53322:7]", 1},
        {0, 100, 0, nullptr, "!", "[53320:100]!", 1},
    };
    for (const Case& c : cases) {
        // The old content shows that out is replaced, also when the result is 0.
        std::string out = "old";
        EXPECT_EQ(makeDscpStr(out, c.tenths, c.first, c.second, c.prefix, c.suffix), c.result);
        EXPECT_EQ(out, c.want);
    }
}

TEST(MakeDscpStr, BufferFormStaysInsideItsSize) {
    TestLanguage lang;
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    // The full text "[53303:1.5]" has 11 characters. Eight bytes hold seven of them and the
    // closing zero, and the result is still 1 for a cut text.
    EXPECT_EQ(makeDscpStr(buf, sizeof buf, 15, 0, 0, nullptr, nullptr), 1);
    EXPECT_STREQ(buf, "[53303:");
    // A GBK character that would not fit whole is left out.
    char small[4];
    // Three bytes are free for text. After "ab" only the first half of the two-byte character
    // would fit, so the text ends there.
    EXPECT_EQ(makeDscpStr(small, sizeof small, 0, 0, 0, "ab\xC4\xE3", nullptr), 1);
    EXPECT_STREQ(small, "ab");
    EXPECT_EQ(makeDscpStr(nullptr, 10, 15, 0, 0, nullptr, nullptr), 0);
    // Starting from "zz" shows that the buffer is terminated at its start even when there is
    // nothing to write.
    char empty[4] = "zz";
    EXPECT_EQ(makeDscpStr(empty, sizeof empty, 0, 0, 0, nullptr, nullptr), 0);
    EXPECT_STREQ(empty, "");
}

namespace {

// Local time fixed to a zone with an offset, so the midnight rule is tested away
// from UTC.
class FixedZone : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        m_hadTz = old != nullptr;
        // The value is copied at once because setenv may invalidate the pointer from getenv.
        // m_hadTz tells an unset variable from an empty one, so TearDown can restore either.
        if (old) m_oldTz = old;
        // In a POSIX TZ string the offset counts westward, so UTC+8 is written with a minus sign.
        setenv("TZ", "CST-8", 1);  // China Standard Time, UTC+8, no daylight saving
        tzset();
        setTimeSource(&m_clock);
    }
    void TearDown() override {
        // The clock is a member of the fixture and must be unhooked before the fixture is
        // destroyed.
        setTimeSource(nullptr);
        if (m_hadTz) setenv("TZ", m_oldTz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // Unix time of a local wall time in the fixed zone.
    static long local(int year, int mon, int day, int hour, int min, int sec) {
        struct tm t {};
        // struct tm counts years from 1900 and months from 0. With tm_isdst at -1, mktime works
        // out daylight saving from the zone.
        t.tm_year = year - 1900;
        t.tm_mon = mon - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = min;
        t.tm_sec = sec;
        t.tm_isdst = -1;
        return static_cast<long>(mktime(&t));
    }

    CManualTimeSource m_clock;
    TestLanguage m_lang;
    bool m_hadTz = false;
    std::string m_oldTz;
};

} // namespace

TEST_F(FixedZone, Utctime2strTellsTodayYesterdayAndOlder) {
    const long now = local(2024, 3, 15, 10, 30, 0);
    // The clock runs in milliseconds while the labels take seconds. The cast comes before the
    // multiplication, so the product does not overflow where long has 32 bits.
    m_clock.setWall(static_cast<uint64_t>(now) * 1000);
    EXPECT_EQ(now, 1710469800L) << "2024-03-15 10:30 at UTC+8";
    // The day is decided by local midnight, not by elapsed hours. Times on the 15th give 51046,
    // even those later than now, the 14th gives 51047 and the 13th 51048. Other days, tomorrow
    // included, give 51049 with month and day but no year. Time 0 is 08:00 because of the zone's
    // offset.
    struct Case {
        long t;
        const char* want;
    } cases[] = {
        {local(2024, 3, 15, 0, 0, 0), "[51046:00:00]"},
        {local(2024, 3, 14, 23, 59, 59), "[51047:23:59]"},
        {local(2024, 3, 15, 23, 59, 59), "[51046:23:59]"},
        {local(2024, 3, 16, 0, 0, 0), "[51049:3-16 00:00]"},
        {local(2024, 3, 14, 0, 0, 0), "[51047:00:00]"},
        {local(2024, 3, 13, 23, 59, 59), "[51048:23:59]"},
        {local(2024, 3, 13, 0, 0, 0), "[51048:00:00]"},
        {local(2024, 3, 12, 23, 59, 59), "[51049:3-12 23:59]"},
        {local(2023, 12, 31, 8, 5, 0), "[51049:12-31 08:05]"},
        {0, "[51049:1-1 08:00]"},
    };
    for (const Case& c : cases) EXPECT_EQ(utctime2str(c.t), c.want) << c.t;
    EXPECT_EQ(utc2str(std::to_string(now).c_str()), "[51046:10:30]");
    // A number with 0x in front is read as hexadecimal.
    EXPECT_EQ(utc2str("0x65F3B2C8"), utctime2str(0x65F3B2C8));
    EXPECT_EQ(utc2str(nullptr), "[51049:1-1 08:00]");
}

TEST_F(FixedZone, MidnightFollowsTheWallClock) {
    const long evening = local(2024, 3, 15, 23, 0, 0);
    m_clock.setWall(static_cast<uint64_t>(evening) * 1000);
    EXPECT_EQ(utctime2str(local(2024, 3, 15, 1, 2, 0)), "[51046:01:02]");
    // This moves the wall clock from 23:00 to 01:00 on the 16th. The same argument then changes
    // its label, so the day boundary is worked out afresh and not kept from the first call.
    m_clock.advance(2ull * 3600 * 1000);  // past midnight: the same time is now yesterday
    EXPECT_EQ(utctime2str(local(2024, 3, 15, 1, 2, 0)), "[51047:01:02]");
}
