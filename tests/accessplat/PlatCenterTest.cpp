/*
 * Drives PlatCenter through property lists written into temporary folders and checks which
 * platform, start-up choice and platform list it settles on. The helpers build the file texts; a
 * test writes them first and then makes a centre, and a later centre on the same folders shows
 * what an earlier one saved. Shipped files lie in the bundle and saved ones in a Tillora folder,
 * and the version strings decide whether a saved file counts. The data pool is shared by the whole
 * process, so its state carries over from one centre to the next. The chooser, the microblog glue
 * and the shared centre are tested on top of this.
 */
#include "AccessPlat/PlatCenter.h"
#include "AccessPlat/PlatChooser.h"
#include "FzClient/data/CDataPool.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/PlistUtil.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace GEngine;
using namespace tillora::test;

namespace {

// A dictionary document of the entries given.
std::string plist(const std::string& entries) { return plistDocument("<dict>" + entries + "</dict>"); }

// A null version leaves the key out altogether, which differs from an empty version.
// "MulitPlatEnable" has to keep this spelling: the file the centre writes itself uses the same
// key.
std::string access(const char* version, bool multi, int type) {
    std::string body;
    if (version) body += std::string("<key>version</key><string>") + version + "</string>";
    body += std::string("<key>MulitPlatEnable</key>") + (multi ? "<true/>" : "<false/>");
    body += "<key>AccessPlat</key><integer>" + std::to_string(type) + "</integer>";
    return plist(body);
}

// A plat.plist; defBoot < 0 leaves "DefBoot" out.
std::string plat(const char* version, int defBoot, const std::vector<int>& types) {
    std::string body;
    if (version) body += std::string("<key>version</key><string>") + version + "</string>";
    if (defBoot >= 0) body += "<key>DefBoot</key><integer>" + std::to_string(defBoot) + "</integer>";
    // The array is written even for an empty types list. Order and duplicates are kept, which the
    // chooser test relies on with its two 10002 entries.
    body += "<key>BootItem</key><array>";
    for (int t : types)
        body += "<dict><key>PlatName</key><string>平台" + std::to_string(t) + "</string><key>PlatType</key><integer>" +
                std::to_string(t) + "</integer></dict>";
    return plist(body + "</array>");
}

// Keeps the order of the centre's list, so comparing the result checks the sequence as well as the
// members.
std::vector<int> ids(const PlatCenter& c) {
    std::vector<int> out;
    for (const PlatInfo& i : c.platInfoArr()) out.push_back(i.platId);
    return out;
}

// Gives each test its own bundle and caches folders. Both are handed over as paths and start
// without files, so a test that ships nothing sees a centre working from its defaults.
class PlatCenterTest : public ::testing::Test {
protected:
    // Bundle and caches folders; pack type 102 unless a test writes packType.plist.
    PlatCenter::Folders folders() const { return {m_dir.file("bundle"), m_dir.file("caches")}; }
    void ship(const std::string& name, const std::string& text) const { m_dir.write("bundle/" + name, text); }
    // Writes below Tillora in the caches folder, where a centre of pack type 102 looks for saves.
    // Pack types 101 and 103 look inside the bundle, so files written here do not reach them.
    void save(const std::string& name, const std::string& text) const { m_dir.write("caches/Tillora/" + name, text); }
    // Returns -1 when no data pool exists, so a test can tell "nothing was reported" from a
    // platform type. It peeks because making a pool here would spoil that difference.
    int poolType() const {
        CDataPool* pool = CDataPool::peekInstance();
        return pool ? static_cast<int>(pool->getActType()) : -1;
    }

    DataPoolEnv m_pool{false};
    TempDir m_dir;
};

} // namespace

TEST_F(PlatCenterTest, TheRuleTableOfTheSettingsFiles) {
    // An empty text means the file is not written. type is the platform in use, firstBoot the
    // start-up choice from plat.plist, and the two can differ: a single-platform row with
    // AccessPlat 10003 and DefBoot 10001 expects 10003 and 10001.
    struct Case {
        const char* name;
        std::string shippedAccess, savedAccess, shippedPlat, savedPlat;
        int type;
        bool multi;
        int firstBoot;
        std::vector<int> list;
    };
    const std::string plat2 = plat("2", 10001, {10001, 10002});
    // A saved file replaces the shipped one when both carry the same version: shipped access "2"
    // with 10003 and saved "2" with 10002 gives 10002, while a saved "1" leaves 10003. Single
    // platform then takes AccessPlat, multi-platform takes DefBoot, and a DefBoot of 0 or none
    // falls back to 10001. Without an access file the centre is multi-platform.
    const Case cases[] = {
        {"no files at all: multi-platform, the type from the default DefBoot", "", "", "", "", 10001, true, 10001, {}},
        {"no access file, DefBoot names none", "", "", plat("2", 10000, {}), "", 10000, true, 10000, {}},
        {"no access file, DefBoot 10003", "", "", plat("2", 10003, {10003}), "", 10003, true, 10003, {10003}},
        {"single platform: AccessPlat", access("2", false, 10003), "", plat2, "", 10003, false, 10001, {10001, 10002}},
        {"multi-platform: DefBoot, not AccessPlat", access("2", true, 10003), "", plat("2", 10005, {10005}), "", 10005,
         true, 10005, {10005}},
        {"multi-platform, DefBoot 0", access("2", true, 10003), "", plat("2", 0, {}), "", 10001, true, 10001, {}},
        {"multi-platform, DefBoot missing", access("2", true, 10003), "", plat("2", -1, {}), "", 10001, true, 10001, {}},
        {"saved access of the same version wins", access("2", false, 10003), access("2", false, 10002), plat2, "", 10002,
         false, 10001, {10001, 10002}},
        {"saved access of an older version is ignored", access("2", false, 10003), access("1", false, 10002), plat2, "",
         10003, false, 10001, {10001, 10002}},
        {"saved access without a version is ignored", access("2", false, 10003), access(nullptr, false, 10002), plat2, "",
         10003, false, 10001, {10001, 10002}},
        {"a damaged saved access is ignored", access("2", false, 10003), "<plist><dict><key>", plat2, "", 10003, false,
         10001, {10001, 10002}},
        {"saved access carries plat.plist's version, compared with the shipped access's", access("2", false, 10003),
         access("3", false, 10002), plat("3", 10001, {}), "", 10003, false, 10001, {}},
        {"shipped access without a version: no saved one counts", access(nullptr, false, 10003),
         access("2", false, 10002), plat2, "", 10003, false, 10001, {10001, 10002}},
        {"saved plat of the same version wins", access("2", true, 10001), "", plat2, plat("2", 10005, {10005, 10003}),
         10005, true, 10005, {10005, 10003}},
        {"saved plat of another version is ignored", access("2", true, 10001), "", plat2, plat("1", 10005, {10005}),
         10001, true, 10001, {10001, 10002}},
        {"an unknown platform type counts as none", access("2", false, 99999), "", plat2, "", 10000, false, 10001,
         {10001, 10002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each row, since a file left from an earlier row would count as
        // shipped or saved in this one.
        TempDir dir;
        auto put = [&](const std::string& name, const std::string& text) {
            if (!text.empty()) dir.write(name, text);
        };
        put("bundle/access.plist", c.shippedAccess);
        put("caches/Tillora/access.plist", c.savedAccess);
        put("bundle/plat.plist", c.shippedPlat);
        put("caches/Tillora/plat.plist", c.savedPlat);
        // Removes the pool an earlier multi-platform row may have filled. Without this a
        // single-platform row would find that old type instead of the expected -1.
        CDataPool::destroy();
        PlatCenter center({dir.file("bundle"), dir.file("caches")});
        EXPECT_EQ(center.platType(), c.type);
        EXPECT_EQ(center.multiPlatEnable(), c.multi);
        EXPECT_EQ(center.firstBootPlat(), c.firstBoot);
        // This list comes from plat.plist whichever mode is on, so single-platform rows expect it
        // filled too.
        EXPECT_EQ(ids(center), c.list);
        // Only multi-platform start-up tells the data pool.
        EXPECT_EQ(poolType(), c.multi ? c.type : -1);
    }
}

TEST_F(PlatCenterTest, PackTypeDecidesWhereSavesAreLookedFor) {
    struct Case {
        const char* packType;  // null: no packType.plist
        int type;
        bool savesInBundle;
    };
    // Null stands for a missing packType.plist and gives the same result as 102. Types 101 and 103
    // keep their saves in the bundle.
    const Case cases[] = {{nullptr, 102, false}, {"102", 102, false}, {"101", 101, true}, {"103", 103, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packType ? c.packType : "none");
        TempDir dir;
        if (c.packType)
            dir.write("bundle/packType.plist", plist(std::string("<key>PackType</key><integer>") + c.packType + "</integer>"));
        // Three access files of the same version differ in their type, so the type shows which one
        // was read: 10003 is the shipped file, 10005 the save in caches, 10002 the save in the
        // bundle. With equal versions, whichever save is found wins over the shipped file.
        dir.write("bundle/access.plist", access("2", false, 10003));
        dir.write("bundle/plat.plist", plat("2", 10001, {}));
        dir.write("caches/Tillora/access.plist", access("2", false, 10005));
        dir.write("bundle/Tillora/access.plist", access("2", false, 10002));
        PlatCenter center({dir.file("bundle"), dir.file("caches")});
        EXPECT_EQ(center.packType(), c.type);
        EXPECT_EQ(center.documentPath(), c.savesInBundle ? dir.file("bundle") : dir.file("caches"));
        EXPECT_EQ(center.savePath(), center.documentPath());
        EXPECT_EQ(center.platType(), c.savesInBundle ? 10002 : 10005);
    }
}

TEST_F(PlatCenterTest, ReadsTheChannelId) {
    {
        // Made before channel.plist exists. The centre further down is a new one, so it reads the
        // file shipped in between.
        PlatCenter center(folders());
        EXPECT_FALSE(center.hasChannelId());
        EXPECT_EQ(center.channelId(), "");
    }
    ship("channel.plist", plist("<key>Key</key><string>qv-0042</string>"));
    PlatCenter center(folders());
    EXPECT_TRUE(center.hasChannelId());
    EXPECT_EQ(center.channelId(), "qv-0042");
}

TEST_F(PlatCenterTest, SavedFilesAreWhatPlistutilReadsAndCountOnTheNextStart) {
    // The two versions differ on purpose: 7.1 here and 7.2 in plat.plist show below which of them
    // a saved access.plist is given.
    ship("access.plist", access("7.1", false, 10001));
    ship("plat.plist", plat("7.2", 10001, {10001, 10003}));
    {
        PlatCenter center(folders());
        EXPECT_EQ(center.platPlistVersion(), "7.2");
        // The type and the first boot platform are set separately because they end up in different
        // files: the type as AccessPlat in access.plist, the other as DefBoot in plat.plist.
        center.setPlatType(10003);
        center.setFirstBootPlat(10003);
        EXPECT_EQ(poolType(), 10003) << "the type goes to the data pool";
        ASSERT_TRUE(center.writeAccessInfo());
        ASSERT_TRUE(center.writePlatInfo());
    }
    const std::string savedAccess = m_dir.file("caches/Tillora/access.plist");
    const std::string savedPlat = m_dir.file("caches/Tillora/plat.plist");
    // The saved version is 7.2, taken from plat.plist, although the shipped access.plist says 7.1.
    // The multi-platform flag is written back as it was read.
    EXPECT_EQ(plistutilCanonical(savedAccess),
              plistutilCanonicalText(plist("<key>version</key><string>7.2</string><key>AccessPlat</key><integer>10003</integer>"
                                           "<key>MulitPlatEnable</key><false/>")));
    // The platform list is written back whole and in its order; DefBoot alone has changed, from
    // 10001 to 10003.
    EXPECT_EQ(plistutilCanonical(savedPlat),
              plistutilCanonicalText(plist("<key>version</key><string>7.2</string><key>DefBoot</key><integer>10003</integer>"
                                           "<key>BootItem</key><array>"
                                           "<dict><key>PlatName</key><string>平台10001</string><key>PlatType</key><integer>10001</integer></dict>"
                                           "<dict><key>PlatName</key><string>平台10003</string><key>PlatType</key><integer>10003</integer></dict>"
                                           "</array>")));
    // The test put nothing into caches, so the Tillora folder must have been made by the writes
    // themselves.
    struct stat st {};
    ASSERT_EQ(::stat(m_dir.file("caches/Tillora").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    // The saved plat.plist counts; the saved access.plist carries plat.plist's
    // version, which the shipped access.plist does not, so it does not.
    PlatCenter next(folders());
    EXPECT_EQ(next.firstBootPlat(), 10003);
    // 10001 is the shipped AccessPlat: the saved 10003 carries 7.2, the shipped file 7.1, and
    // unequal versions rule the save out.
    EXPECT_EQ(next.platType(), 10001);
    // A shipped access.plist of the same version lets it count.
    ship("access.plist", access("7.2", false, 10001));
    PlatCenter third(folders());
    // Now both access files say 7.2, so the 10003 saved by the first centre finally takes effect.
    EXPECT_EQ(third.platType(), 10003);
}

TEST_F(PlatCenterTest, AWriteIntoAReadOnlyBundleFailsAndSaysSo) {
    // Pack type 101 sends saves into the bundle; with the default type the write would go to
    // caches and the folder's mode would not matter.
    ship("packType.plist", plist("<key>PackType</key><integer>101</integer>"));
    ship("plat.plist", plat("2", 10001, {10001}));
    // Mode 0555 still allows reading, so the centre starts normally, but the Tillora folder cannot
    // be created inside the bundle.
    ASSERT_EQ(::chmod(m_dir.file("bundle").c_str(), 0555), 0);
    PlatCenter center(folders());
    // Root is not held back by permission bits, so the write would succeed there and the failure
    // cannot be expected.
    const bool root = ::geteuid() == 0;
    if (!root) { EXPECT_FALSE(center.writePlatInfo()); }
    ::chmod(m_dir.file("bundle").c_str(), 0755);
    // The same centre writes again, which shows that an earlier failed write does not block later
    // ones.
    EXPECT_TRUE(center.writePlatInfo()) << "written once the folder can be";
    EXPECT_FALSE(plistutilCanonical(m_dir.file("bundle/Tillora/plat.plist")).empty());
}

TEST_F(PlatCenterTest, TheChoosersRowsAndTheTabletsRemovalKeptInTheSavedList) {
    // rows lists the platforms without the back row. The geometry fields are row width, row height
    // and extra height, in that order.
    struct Case {
        e_device_idiom idiom;
        std::vector<int> rows;
        PlatChooser::Geometry geometry;
    };
    const Case cases[] = {
        {DEVICE_IDIOM_PHONE, {10001, 10002, 10003, 10002}, {320, 38, 40}},
        {DEVICE_IDIOM_TABLET, {10001, 10003, 10002}, {600, 60, 100}},  // only the first 10002 goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idiom);
        TempDir dir;
        dir.write("bundle/access.plist", access("2", true, 10001));
        dir.write("bundle/plat.plist", plat("2", 10001, {10001, 10002, 10003, 10002}));
        PlatCenter center({dir.file("bundle"), dir.file("caches")});
        // Making the chooser is what changes the list: on a tablet it takes the first 10002 out of
        // the centre's own list, so the order of these two lines matters for the check below.
        PlatChooser chooser(center, c.idiom);
        EXPECT_EQ(ids(center), c.rows) << "the centre's own list";
        // One row more than there are platforms: the last is the back row. The index after it has
        // an empty text.
        ASSERT_EQ(chooser.rowCount(), static_cast<int>(c.rows.size()) + 1);
        EXPECT_EQ(chooser.rowText(0), "平台10001");
        EXPECT_EQ(chooser.rowText(chooser.rowCount() - 1), "返回");
        EXPECT_EQ(chooser.rowText(chooser.rowCount()), "");
        const PlatChooser::Geometry g = chooser.geometry();
        EXPECT_EQ(g.rowWidth, c.geometry.rowWidth);
        EXPECT_EQ(g.rowHeight, c.geometry.rowHeight);
        EXPECT_EQ(g.extraHeight, c.geometry.extraHeight);
        // The rows are centred without the extra height, which is then added to the height. The
        // phone has 5 rows of 38, so x is 352, y is (768 - 190) / 2 = 289 and the height 40 + 190
        // = 230. The tablet has 4 rows of 60, which gives 212, 264 and 340.
        const PlatChooser::Rect r = chooser.tableRect(1024, 768);
        EXPECT_EQ(r.x, (1024 - g.rowWidth) / 2);
        EXPECT_EQ(r.y, (768 - chooser.rowCount() * g.rowHeight) / 2);
        EXPECT_EQ(r.height, g.extraHeight + chooser.rowCount() * g.rowHeight);

        // The back row and rows that do not exist change nothing and save nothing.
        EXPECT_FALSE(chooser.select(chooser.rowCount() - 1));
        EXPECT_FALSE(chooser.select(-1));
        EXPECT_FALSE(chooser.select(99));
        EXPECT_TRUE(readFile(dir.file("caches/Tillora/plat.plist")).empty());

        // Choosing a row sets the type and the first boot platform, tells the data pool and saves
        // plat.plist. Row 1 is 10002 on the phone but 10003 on the tablet, where the removal moved
        // the rows up.
        ASSERT_TRUE(chooser.select(1));
        EXPECT_EQ(center.platType(), c.rows[1]);
        EXPECT_EQ(center.firstBootPlat(), c.rows[1]);
        EXPECT_EQ(poolType(), c.rows[1]);
        // A new centre has to find the choice in the files. This one is multi-platform, so its
        // type comes from the saved DefBoot, and the saved list keeps the tablet's removal.
        PlatCenter next({dir.file("bundle"), dir.file("caches")});
        EXPECT_EQ(ids(next), c.rows) << "the saved list is the one shown";
        EXPECT_EQ(next.platType(), c.rows[1]);
    }
}

TEST_F(PlatCenterTest, TheMicroblogGlueIsMadeOnceAndKeepsTheBindFlag) {
    PlatCenter center(folders());
    SinaCenter& sina = center.getSinaData();
    EXPECT_EQ(sina.sinaBindQvFlag(), 0);
    // The flag starts at 0, so glue made anew by a later getSinaData call would lose this value
    // and fail the last check. kNotBound is 54004.
    sina.setSinaBindQvFlag(SinaCenter::kNotBound);
    EXPECT_EQ(&center.getSinaData(), &sina);
    EXPECT_EQ(center.getSinaData().sinaBindQvFlag(), 54004);
}

TEST_F(PlatCenterTest, TheSharedCentreFollowsTheFoldersOfTheSettingsAndCanBeMadeAgain) {
    TempDir first, second;
    // The same version but different types, so the platform type tells which bundle the shared
    // centre has read.
    first.write("bundle/access.plist", access("1", false, 10003));
    second.write("bundle/access.plist", access("1", false, 10005));
    for (const TempDir* dir : {&first, &second}) {
        // The shared centre takes its folders from these two variables, so they are set before
        // shareCenter makes it. They hold for one pass of the loop.
        ScopedEnv bundle("TILLORA_BUNDLE", dir->file("bundle"));
        ScopedEnv caches("TILLORA_SAVE", dir->file("caches"));
        PlatCenter& center = PlatCenter::shareCenter();
        EXPECT_EQ(&PlatCenter::shareCenter(), &center) << "one centre";
        EXPECT_EQ(center.bondlePath(), dir->file("bundle"));
        EXPECT_EQ(center.documentPath(), dir->file("caches"));
        EXPECT_EQ(center.platType(), dir == &first ? 10003 : 10005);
        // Ends the shared centre so that the next pass makes one from the second folders;
        // otherwise the first would live on with its old paths. The reference above is dead after
        // this call, so the checks come before it.
        PlatCenter::destroyShareCenter();
    }
}
