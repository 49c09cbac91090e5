#include "tools/demobundle/lib/DemoTables.h"

#include <iterator>
#include <map>

#include "tools/demobundle/lib/DemoCatalogue.h"
#include "tools/demobundle/lib/GuideAssets.h"
#include "tools/demobundle/lib/DemoTexts.h"
#include "tools/demobundle/lib/TaskAssets.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/BreedDatWriter.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tools/respack/lib/GbkText.h"
#include "tools/respack/lib/GuideXmlWriter.h"
#include "tools/respack/lib/LanguageXmlWriter.h"
#include "tools/respack/lib/SceneDatWriter.h"
#include "tools/respack/lib/TaskTableWriter.h"

namespace demobundle {

bool toGbk(const std::string& utf8, std::string& gbk) { return respack::utf8ToGbkText(utf8, gbk); }

int demoGameParameter(int index) {
    static const std::map<int, int> params = {
        {1, 5},      // level for the sex props and the oestrus act
        {2, 8},      // level from which the system breeds
        {3, 6},      // level for bearing
        {5, 3},      // level for shouting
        {6, 4},      // level for evolving
        {7, 8},      // level for restoring bearing
        {8, 2},      // level for feeding a friend's animals
        {10, 500},   // gold a bail costs
        {11, 10},    // level to bail oneself
        {12, 5},     // thefts before the police light blinks
        {13, 3600},  // seconds of a prison term
        {14, 1800},  // seconds served before bail
        {15, 12},    // level to bail a friend
        {16, 30},    // seconds between state polls
        {17, 0},
        {18, 15},    // level for the second sex prop
        {19, 30},    // signature parameter as stored
        {20, 100},   // transition animation interval, ms
        {21, 400},   // tap debounce, ms
        {22, 30},    // level gap of the help rule
        {62, 2},     // places a pet takes
        {63, 10},    // level to sign up for a match
        {64, 100},   // match fee
        {68, 5},     // every fifth poll asks for the notices
        {72, 20},
        {75, 10},
        {76, 2000},
        {77, 8},     // seconds a guide hint stays
    };
    const auto it = params.find(index);
    return it == params.end() ? 30 : it->second;
}

namespace {

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Attribute values in GBK.
using Attrs = std::vector<std::pair<std::string, std::string>>;

bool gbkAttrs(Attrs& attrs, std::string* error) {
    for (auto& a : attrs) {
        std::string g;
        if (!toGbk(a.second, g)) return fail(error, "no GBK form for " + a.second);
        a.second = g;
    }
    return true;
}

bool baseData(std::string& out, std::string* error) {
    respack::BaseDataXml xml;
    for (const AnimalKind& k : animalKinds()) {
        Attrs a = {{"Id", std::to_string(k.id)},
                   {"PngId", std::to_string(k.iconId())},
                   {"Star", std::to_string(k.star)},
                   {"Model_S", std::to_string(k.youngModel())},
                   {"Model_L", std::to_string(k.grownModel())},
                   {"Tex1", std::to_string(k.youngSkin())},
                   {"Tex2", std::to_string(k.grownSkin())},
                   {"Shadow", "1"},
                   {"MaxSeason", std::to_string(k.maxSeason)},
                   {"SeasonTime", std::to_string(k.seasonTime)},
                   {"nMask", std::to_string(k.mask)},
                   {"nLvl", std::to_string(k.level)},
                   {"nEarth", std::to_string(k.earth)},
                   {"Product", k.product},
                   {"Gold", std::to_string(k.gold)},
                   {"Exp", std::to_string(k.exp)},
                   {"Gen", "1"},
                   {"Color", "0"},
                   {"Dscp", k.dscp},
                   {"Name", k.name}};
        if (!gbkAttrs(a, error)) return false;
        xml.item("Animals", a);
    }
    xml.add("Scenes", {"Const", {{"FeedShort", "20"}, {"FeedFull", "90"}, {"ExcreShort", "20"}}});
    for (const Decoration& d : decorations()) {
        if (d.id == 0) continue;
        Attrs a = {{"Id", std::to_string(d.id)}, {"AnimId", "0"},           {"Type", std::to_string(d.type)},
                   {"PngId", std::to_string(d.picture)}, {"Model", std::to_string(d.model)}, {"Days", std::to_string(d.days)},
                   {"Sys", "1"},  {"Tex", std::to_string(d.picture)},      {"Para1", std::to_string(d.para1)},
                   {"Para2", "0"}, {"Name", d.name},                         {"Dscp", d.name}};
        if (!gbkAttrs(a, error)) return false;
        xml.item("Scenes", a);
    }
    struct Section {
        const char* name;
        const std::vector<Goods>* list;
        const char* typeKey;
    };
    const Section sections[] = {{"Products", &products(), "Class"}, {"Feeds", &feeds(), "Type"}, {"Tools", &tools(), "Type"}};
    for (const Section& s : sections)
        for (const Goods& g : *s.list) {
            Attrs a = {{"Id", std::to_string(g.id)}, {"PngId", std::to_string(g.iconId())},
                       {s.typeKey, std::to_string(g.type)}, {"Name", g.name}, {"Dscp", g.dscp}};
            if (std::string(s.name) == "Feeds") a.emplace_back("SaveTime", "3600");
            if (std::string(s.name) == "Tools") {
                a.emplace_back("AnmtId", "0");
                a.emplace_back("Para1", std::to_string(g.para1));
                a.emplace_back("Para2", std::to_string(g.para2));
            }
            if (!gbkAttrs(a, error)) return false;
            xml.item(s.name, a);
        }
    out = respack::writeBaseDataXml(xml);
    return true;
}

bool languageXml(std::string& out, std::string* error) {
    std::vector<std::pair<unsigned, std::string>> items;
    for (const auto& t : gameTexts()) {
        std::string g;
        if (!toGbk(t.second, g)) return fail(error, "no GBK form for text " + std::to_string(t.first));
        items.emplace_back(t.first, g);
    }
    out = respack::writeLanguageXml(items);
    return true;
}

respack::SceneDat sceneDat() {
    respack::SceneDat d;
    for (int k = 0; k < 250; ++k) d.params[static_cast<size_t>(k)] = demoGameParameter(k);
    respack::SceneModels ranch;
    ranch.sceneId = static_cast<int32_t>(kRanchScene);
    for (int m : ranchSceneModels()) ranch.models.push_back(m);
    d.scenes.push_back(ranch);
    return d;
}

bool taskDat(std::string& out, std::string* error) {
    struct Task {
        uint32_t id, type;
        const char* name;
        const char* target;
        const char* award;
        const char* dscp;
    };
    const Task tasks[] = {
        {1, 1, "初到牧场", "喂一次动物", "金币+100", "给饿了的动物喂些牧草吧。"},
        {2, 1, "勤劳的牧场主", "收获一次产品", "金币+200", "动物成熟后头上会出现篮子，点收获就能拿到产品。"},
        {3, 1, "牧场扩建", "扩建一次牧场", "经验+50", "牧场大了才能养更多的动物。"},
        {101, 2, "热心邻居", "帮好友喂食三次", "金币+150", "去好友的牧场帮忙喂食吧。"},
        {20001, 1, "春季活动", "收获十次", "牧场币+5", "活动期间收获有额外奖励。"},
    };
    std::vector<Task> all(std::begin(tasks), std::end(tasks));
    for (const DemoTask& t : taskRecords()) all.push_back({t.id, t.type, t.name, t.target, t.award, t.dscp});
    std::vector<respack::TaskDatRecord> records;
    for (const Task& t : all) {
        respack::TaskDatRecord r;
        r.id = t.id;
        r.type = t.type;
        if (!toGbk(t.name, r.name) || !toGbk(t.target, r.target) || !toGbk(t.award, r.award) ||
            !toGbk(t.dscp, r.dscp) || !toGbk(t.name, r.title))
            return fail(error, "no GBK form for task " + std::to_string(t.id));
        records.push_back(r);
    }
    respack::TaskDatHeader header;
    header.mcheck = 1000;
    header.acheck = 1000;
    header.maxMain = 99999;
    header.maxOther = 103;
    header.maxSpecial = 20021;
    out = respack::buildTaskDat(header, records);
    return true;
}

// A high record of a pair that gives the deer, for players of minLevel and up
// with the slot collected to that level.
respack::AdvancedRow variationRow(uint32_t a, uint32_t b, int minLevel, uint32_t slot, int slotLevel) {
    respack::AdvancedRow row;
    row.key = a * 100000u + b;
    row.grade = 1;
    row.minLevel = minLevel;
    row.result = 1006;
    row.rate2 = 10;
    row.needs[0] = {slot, slotLevel};
    return row;
}

// Compound recipes: {id, lowest level, highest level, six (product, count),
// tool, tool count, result, count}. At level 12 with the demo pack: four
// ingredients with the truffle short; all ingredients held but not the bell;
// one that opens only at level 20.
void addComposeRows(respack::QvmtDat& qvmt) {
    const int32_t rows[][20] = {
        {1, 0, 10, 30, 2001, 2, 2002, 2, 2003, 2, 2005, 1, 0, 0, 0, 0, 4005, 1, 2006, 1},
        {2, 0, 1, 50, 2001, 1, 2002, 1, 0, 0, 0, 0, 0, 0, 0, 0, 4004, 1, 4002, 2},
        {3, 0, 20, 50, 2004, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4005, 1, 2006, 2},
    };
    for (const auto& words : rows) {
        respack::ComposeRow row;
        for (size_t i = 0; i < row.words.size(); ++i) row.words[i] = words[i];
        qvmt.compose.push_back(row);
    }
}

bool breeding(respack::BundleWriter& out, std::string* error) {
    // Every pair of two kinds gives one of them, half and half (rates in units of
    // 1/10000).
    std::vector<respack::MatchRow> rows;
    respack::QvmtDat qvmt;
    for (const AnimalKind& a : animalKinds())
        for (const AnimalKind& b : animalKinds()) {
            if (a.pet || b.pet) continue;
            rows.push_back({a.id * 100000u + b.id, {a.id, 5000, b.id, 5000}});
        }
    // Two pairs that may give the deer (the second once the rabbit is collected
    // to level 10), and the pony standing in for it in the odds search.
    respack::AdvancedRow ponyAndCow = variationRow(1004, 1001, 10, 0, 0);
    // The pony and the cow: a pony at 30%, the deer at 10%.
    ponyAndCow.kind1 = 1004;
    ponyAndCow.rate1 = 3000;
    ponyAndCow.rate2 = 1000;
    qvmt.advanced.push_back(ponyAndCow);
    qvmt.advanced.push_back(variationRow(1005, 1003, 5, 1, 10));
    qvmt.substitutes.push_back({1006, 1004});
    addComposeRows(qvmt);
    std::string qvmtBytes;
    if (!respack::writeQvmtDat(qvmt, qvmtBytes, error)) return false;
    out.addFile("res/match.dat", respack::writeMatchDat(rows));
    out.addFile("res/qvmt.dat", qvmtBytes);
    respack::Qvt2Record graph;
    graph.id = 1;
    graph.pairs[0] = 5;  // the cow's collection slot
    graph.pairs[1] = 1;
    if (!toGbk("收集奶牛", graph.title) || !toGbk("养一头奶牛", graph.dscp) || !toGbk("金币+100", graph.award))
        return fail(error, "no GBK form for the picture task");
    // The stamp of the picture tasks as the server hands them out (the client
    // refuses a file stamped below 256 as too old).
    out.addFile("res/qvt2.dat", respack::buildQvt2Dat(1000, 1, {graph}));
    return true;
}

} // namespace

bool addTables(respack::BundleWriter& out, std::string* error) {
    std::string base, language, task;
    if (!baseData(base, error) || !languageXml(language, error) || !taskDat(task, error)) return false;
    out.addConfig("BaseData.xml", base);
    out.addConfig("lanchs.xml", language);
    out.addConfig("guide.xml", demobundle::guideXml());
    out.addFile("res/scene.dat", respack::writeSceneDat(sceneDat()));
    out.addFile("res/task.dat", task);
    if (!breeding(out, error)) return false;
    // The game server entry 1 (the settings name it), compressed and signed.
    out.addFile("res/user.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<user>\n  <url>1</url>\n  <gzip>1</gzip>\n  <encrypt>1</encrypt>\n</user>\n");
    out.addFile("res/size-height-map.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map>\n"
                                           "  <size-height-map size=\"10\" height=\"13\"/>\n"
                                           "  <size-height-map size=\"11\" height=\"15\"/>\n"
                                           "  <size-height-map size=\"12\" height=\"16\"/>\n</map>\n");
    // The resources are copied into the save folder at the first login, and
    // read and saved there (pack type 102).
    out.addFile("packType.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                  "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                  "<plist version=\"1.0\">\n<dict>\n  <key>PackType</key>\n  <integer>102</integer>\n"
                                  "</dict>\n</plist>\n");
    return true;
}

} // namespace demobundle
