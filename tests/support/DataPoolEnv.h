#pragma once
#include "tests/support/TempDir.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/SceneDatWriter.h"

#include <string>

namespace tillora::test {

// A save folder of its own for the data pool, with the resources the pool loads
// at start generated into it through the respack writers: cfg.dat (BaseData.xml,
// guide.xml), res/scene.dat, res/task.dat, res/match.dat, res/qvmt.dat and
// res/qvt2.dat. The run and save folders both name it (the bundle is left
// without packType.plist). The pool is destroyed and the folders restored when
// the object goes.
class DataPoolEnv {
public:
    // Ids of the generated tables.
    static constexpr unsigned kKindAdult = 1001;  // Star 2, MaxSeason 3, nMask 5, nEarth 0
    static constexpr unsigned kKindSmall = 1002;  // Star 1, MaxSeason 2, nMask 7, nEarth 1
    static constexpr unsigned kScene = 11201;     // model 9001; scene.dat lists 9101, 9102
    static constexpr unsigned kTotem = 11202;     // model 9002
    static constexpr unsigned kTotem2 = 11203;    // model 9003
    static constexpr unsigned kMainTask = 11;
    static constexpr unsigned kOtherTask = 12;
    static constexpr unsigned kSpecialTask = 20001;
    static constexpr unsigned kGraphTask = 7;
    // scene.dat parameter k is 100 + k, except these.
    static constexpr int kStoredSignature = 5;  // parameter 19 as stored
    static constexpr int kPetSize = 4;          // parameter 62

    static respack::BaseDataXml baseDataXml();
    static respack::SceneDat sceneDat();
    // task.dat holding one main task of that title (and the other two tables).
    static std::string taskDat(const std::string& mainTitle);

    // withResources false leaves the folder empty (no pack, no tables).
    explicit DataPoolEnv(bool withResources = true);
    ~DataPoolEnv();
    DataPoolEnv(const DataPoolEnv&) = delete;
    DataPoolEnv& operator=(const DataPoolEnv&) = delete;

    const std::string& path() const { return m_dir.path(); }
    const TempDir& dir() const { return m_dir; }
    // Writes cfg.dat with the base data given (plus guide.xml) and points the
    // pack path at it.
    void writePack(const respack::BaseDataXml& base);

private:
    TempDir m_dir;
    std::string m_oldSave, m_oldBundle;
    bool m_hadSave = false, m_hadBundle = false;
};

} // namespace tillora::test
