/*
 * Writes a small set of game resources into a temporary folder and points the client at it through
 * two environment variables and the pack path. The static builders return table contents, so a
 * test can alter one and write it again, as writePack does for cfg.dat. The constructor redirects
 * the folders before it writes anything. The destructor takes down the objects that read the
 * resources first and puts the paths back afterwards.
 */
#include "tests/support/DataPoolEnv.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/protocol/CRanchStateMgr.h"
#include "FzCore/base/AppPath.h"
#include "tools/respack/lib/BreedDatWriter.h"
#include "tools/respack/lib/CfgPackWriter.h"
#include "tools/respack/lib/GuideXmlWriter.h"
#include "tools/respack/lib/TaskTableWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tillora::test {

namespace {

// The result tells an unset variable from one set to an empty string, a difference restoreEnv
// needs; old is left untouched when the variable is unset. The value is copied because a later
// setenv may invalidate the pointer from getenv.
bool saveEnv(const char* name, std::string& old) {
    const char* v = std::getenv(name);
    if (v) old = v;
    return v != nullptr;
}

void restoreEnv(const char* name, bool had, const std::string& old) {
    if (had) setenv(name, old.c_str(), 1);
    else unsetenv(name);
}

} // namespace

respack::BaseDataXml DataPoolEnv::baseDataXml() {
    respack::BaseDataXml xml;
    xml.item("Animals", {{"Id", std::to_string(kKindAdult)}, {"Star", "2"}, {"MaxSeason", "3"}, {"nMask", "5"},
                         {"nEarth", "0"}, {"Name", "A"}});
    xml.item("Animals", {{"Id", std::to_string(kKindSmall)}, {"Star", "1"}, {"MaxSeason", "2"}, {"nMask", "7"},
                         {"nEarth", "1"}, {"Name", "B"}});
    xml.add("Scenes", {"Const", {{"FeedShort", "10"}, {"FeedFull", "90"}, {"ExcreShort", "20"}}});
    xml.item("Scenes", {{"Id", std::to_string(kScene)}, {"Type", "21"}, {"Model", "9001"}});
    xml.item("Scenes", {{"Id", std::to_string(kTotem)}, {"Type", "22"}, {"Model", "9002"}});
    xml.item("Scenes", {{"Id", std::to_string(kTotem2)}, {"Type", "22"}, {"Model", "9003"}});
    xml.item("Feeds", {{"Id", "3001"}, {"Type", "4"}});
    xml.item("Tools", {{"Id", "4001"}, {"Type", "17"}});
    xml.item("Products", {{"Id", "2001"}, {"Class", "1"}});
    return xml;
}

respack::SceneDat DataPoolEnv::sceneDat() {
    respack::SceneDat d;
    // The value follows from the index, so reading the wrong index shows up as a wrong number:
    // parameter 20 is 120. Entries 19 and 62 are overwritten below, so their assignments have to
    // stay after this loop.
    for (int k = 0; k < 250; ++k) d.params[k] = 100 + k;
    d.params[19] = kStoredSignature;
    d.params[62] = kPetSize;
    d.scenes = {{static_cast<int32_t>(kScene), {9101, 9102}}};
    return d;
}

// Only the first record's title varies, so a test can write a second file and tell by that title
// which of the two was loaded; the constructor's own file says "shipped".
std::string DataPoolEnv::taskDat(const std::string& mainTitle) {
    std::vector<respack::TaskDatRecord> records(3);
    records[0].id = kMainTask;
    records[0].type = 1;
    records[0].title = mainTitle;
    records[1].id = kOtherTask;
    records[1].type = 2;
    records[1].title = "other";
    records[2].id = kSpecialTask;
    records[2].type = 1;
    records[2].title = "special";
    respack::TaskDatHeader header;
    header.mcheck = 1234;
    return respack::buildTaskDat(header, records);
}

DataPoolEnv::DataPoolEnv(bool withResources) {
    m_hadSave = saveEnv("TILLORA_SAVE", m_oldSave);
    m_hadBundle = saveEnv("TILLORA_BUNDLE", m_oldBundle);
    // The environment belongs to the whole process and the old values were saved just above. If
    // two of these objects overlap, the later one must go first, or the wrong values come back.
    setenv("TILLORA_SAVE", m_dir.path().c_str(), 1);
    setenv("TILLORA_BUNDLE", m_dir.file("no-bundle").c_str(), 1);
    GEngine::resetAppPathsForTest();
    GEngine::setCfgPackPath(m_dir.file("cfg.dat"));
    if (!withResources) return;

    writePack(baseDataXml());
    m_dir.write("res/scene.dat", respack::writeSceneDat(sceneDat()));
    m_dir.write("res/task.dat", taskDat("shipped"));
    // The ids agree between tables: key 100002 appears here and in the qvmt row below, and 1001
    // and 1002 are the two kinds in baseDataXml.
    m_dir.write("res/match.dat", respack::writeMatchDat({{100002, {1001, 50, 1002, 50}}}));
    respack::QvmtDat qvmt;
    respack::AdvancedRow row;
    row.key = 100002;
    row.result = 1002;
    qvmt.advanced.push_back(row);
    std::string qvmtBytes;
    // EXPECT is used because a fatal ASSERT returns from the function, which does not compile in a
    // constructor.
    EXPECT_TRUE(respack::writeQvmtDat(qvmt, qvmtBytes));
    m_dir.write("res/qvmt.dat", qvmtBytes);
    respack::Qvt2Record graph;
    graph.id = kGraphTask;
    graph.title = "graph";
    m_dir.write("res/qvt2.dat", respack::buildQvt2Dat(300, kGraphTask, {graph}));
}

DataPoolEnv::~DataPoolEnv() {
    // Pollers started by a reply's times read the pool: they go before it.
    GEngine::CRanchStateMgr::destroyInstance();
    // Members are destroyed after this body, so m_dir still exists while the pool goes.
    GEngine::CDataPool::destroy();
    GEngine::setCfgPackPath("");
    restoreEnv("TILLORA_SAVE", m_hadSave, m_oldSave);
    restoreEnv("TILLORA_BUNDLE", m_hadBundle, m_oldBundle);
    GEngine::resetAppPathsForTest();
}

// A failed ASSERT_TRUE leaves only this function: cfg.dat is then not written and the caller
// carries on. The guide is the same whatever base data is given: guide 1, with a tip text in step
// 1 and one view entry in step 2.
void DataPoolEnv::writePack(const respack::BaseDataXml& base) {
    respack::GuideStep step;
    step.stepId = 1;
    step.tipText = 51001;
    respack::GuideStep step2;
    step2.stepId = 2;
    step2.views = {{3, 4}};
    std::string pack;
    ASSERT_TRUE(respack::buildCfgPack(
        {{"BaseData.xml", respack::writeBaseDataXml(base)}, {"guide.xml", respack::writeGuideXml({{1, {step, step2}}})}},
        pack));
    m_dir.write("cfg.dat", pack);
    GEngine::setCfgPackPath(m_dir.file("cfg.dat"));
}

} // namespace tillora::test
