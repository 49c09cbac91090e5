// The tour of the whole client: every built screen and dialog, every button of
// them, tapped as a player taps them, on the demo bundle against the local
// server. A screen joins the tour with rows of its own below, and a button no
// row taps fails the tour.
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "FzClient/commctrl/CTitleBarFrame.h"
#include "tests/e2e/gl/TourRows.h"
#include "tests/support/ClientTour.h"

using namespace tillora::test;

namespace {

using S = TourStop;

// The close button of a screen's title bar.
constexpr int kCloseButton = GEngine::CTitleBarFrame::kCloseButtonId;

// The act state bar's icons, those the ranch shows (acts change which).
TourRow actStateIcons(const char* what, TourStop at) {
    TourRow row{what, at, {}};
    for (const char* icon : {"210/301", "210/302", "210/303", "210/304", "210/305"})
        row.steps.push_back(tapIfShown(icon));
    return row;
}

// What the main screen shows on every ranch but the player's own in prison: the
// info panel, the fold button, the energy button. Played before the rows that
// may leave the screen.
void mainScreenRows(std::vector<TourRow>& rows, TourStop at) {
    const std::vector<TourRow> shared = {
        {"消息", at, {tap("203/301")}},
        {"好友", at, {tap("203/302")}},
        {"仓库", at, {tap("203/303")}},
        {"商店", at, {tap("203/304")}},
        {"the fold button folds the panels away and back", at, {tap("211"), tap("211")}},
        {"the energy button", at, {tapIfShown("226/217")}},
    };
    rows.insert(rows.end(), shared.begin(), shared.end());
}

// The visited command bar and its pop-up bars.
void visitedBarRows(std::vector<TourRow>& rows, TourStop at) {
    const std::vector<TourRow> bar = {
        {"留言", at, {tap("206/306")}},
        {"帮忙 opens its bar and closes it", at, {tap("206/302"), tap("206/302")}},
        {"帮忙, then 治疗", at, {tap("206/302"), tap("231/301")}, {3506}},
        {"帮忙, then 清扫", at, {tap("206/302"), tap("231/302"), tapIfShown("@29/#0/2902")}, {3510}},
        {"帮忙, then 进化", at, {tap("206/302"), tap("231/303")}, {3502}},
        {"帮忙, then 送礼", at, {tap("206/302"), tap("231/305")}},
        {"喂食 for the friend", at, {tap("206/303"), tap("@11/202")}},
        {"偷", at, {tap("206/307")}, {3514}},
        {"使坏 opens its bar and closes it", at, {tap("206/308"), tap("206/308")}},
        {"使坏, then 捣乱", at, {tap("206/308"), tap("232/306")}},
        {"使坏, then 下毒", at, {tap("206/308"), tap("232/307")}, {3504}},
    };
    rows.insert(rows.end(), bar.begin(), bar.end());
}

// Paths are view ids from the screen on top (see TourStep).
const std::vector<TourRow>& tourRows() {
    static const std::vector<TourRow> rows = [] {
        std::vector<TourRow> r;
        auto add = [&r](std::initializer_list<TourRow> rows) { r.insert(r.end(), rows); };
        loginGiftRows(r);
        add({
            // ---- the welcome and news screen -------------------------------------------
            // Each kind's list is made when its button is first tapped, after the one
            // the screen opens with.
            {"系统消息 and its pages", S::Welcome,
             {tap("78/#2/#0"), tapIfShown("78/#1/#1/#0/#0"), tapIfShown("78/#1/#1/#0/#2")}},
            {"牧场动态 and its pages", S::Welcome,
             {tap("78/#2/#1"), tapIfShown("78/#3/#1/#0/#0"), tapIfShown("78/#3/#1/#0/#2")}},
            {"私人留言 and its pages", S::Welcome,
             {tap("78/#2/#2"), tapIfShown("78/#4/#1/#0/#0"), tapIfShown("78/#4/#1/#0/#2")}},
            {"进入牧场", S::Welcome, {tap("78/#2/#3")}},
        });
        // ---- the own ranch's main screen ------------------------------------------
        // The small dialogs first: the advert shows as the main screen first shows.
        noticeRows(r);
        add({
            // The act state icons first: the acts below change which of them show.
            actStateIcons("the act state icons", S::OwnRanch),
        });
        mainScreenRows(r, S::OwnRanch);
        ranchDialogRows(r);
        add({
            {"the home button asks before the game ends, 取消 stays", S::OwnRanch, {tap("202"), boxNo()}},
            // The info centre's 排行 (200/301/401/419) opens the ranking window over
            // the centre; its close button lies where the centre's does.
            {"消息, then 排行 and back", S::OwnRanch, {tap("203/301"), tap("200/301/401/419"), tap("200/300/401")}},
            {"进化", S::OwnRanch, {tap("205/301")}, {3501}},
            {"照顾 opens its bar and closes it", S::OwnRanch, {tap("205/302"), tap("205/302")}},
            {"照顾, then 治疗", S::OwnRanch, {tap("205/302"), tap("230/301")}, {3505}},
            {"照顾, then 清扫", S::OwnRanch, {tap("205/302"), tap("230/302"), tapIfShown("@29/#0/2902")}, {3509}},
            {"照顾, then 放生", S::OwnRanch, {tap("205/302"), tap("230/304")}, {3512}},
            {"喂食", S::OwnRanch, {tap("205/303"), tap("@11/202")}},
            {"收获", S::OwnRanch, {tap("205/304")}, {3503}},
            {"扩建", S::OwnRanch, {tap("205/305"), tap("@15/1503")}},
            {"the tip button shows its bar and hides it", S::OwnRanch, {tapIfShown("226/215"), tapIfShown("226/215")}},
            {"the VIP button", S::OwnRanch, {tapIfShown("226/218")}},
            {"the microblog button", S::OwnRanch, {tapIfShown("226/219")}},
            {"the lottery button", S::OwnRanch, {tapIfShown("225")}},
            {"the news ticker", S::OwnRanch, {tapIfShown("212")}},
            {"the status bar", S::OwnRanch, {tap("213")}},
        });
        taskLineRows(r);
        add({
            actStateIcons("the act state icons after the acts", S::OwnRanch),
            {"an animal opens its close-up", S::OwnRanch, {tapAnimal()}},

            // ---- the close-up of an own animal ------------------------------------------
            {"the next animal", S::CloseUp, {tap("212")}},
            {"the animal before", S::CloseUp, {tap("213")}},
            {"进化 of the animal", S::CloseUp, {tap("204/301")}},
            // A box asks first unless the animal is too young; the tour closes it by 取消.
            {"放生 of the animal", S::CloseUp, {tap("204/302")}},
            {"繁殖 of the animal", S::CloseUp, {tap("204/303")}},
            {"the hospital bar opens and closes", S::CloseUp, {tap("204/304"), tap("204/304")}},
            {"医疗, then 治疗", S::CloseUp, {tap("204/304"), tap("211/301")}},
            {"医疗, then the fertility item", S::CloseUp, {tap("204/304"), tap("211/302/#0")}},
            {"医疗, then the ligation item", S::CloseUp, {tap("204/304"), tap("211/303/#0")}},
            {"医疗, then the sex-change item", S::CloseUp, {tap("204/304"), tap("211/304/#0")}},
            {"医疗, then the second sex-change item", S::CloseUp, {tap("204/304"), tap("211/305/#0")}},
            {"the feed bar opens and closes", S::CloseUp, {tap("204/305"), tap("204/305")}},
            {"喂养, then the first feed", S::CloseUp, {tap("204/305"), tap("210/301/#0")}},
            {"back to the ranch", S::CloseUp, {tap("209")}},

            // ---- the breeding screen over the close-up (its panel 200) -------------------
            {"the partner after and before", S::Breeding, {tapIfShown("200/316/#0"), tapIfShown("200/316/#2")}},
            {"the doctors to the most, one less, one more", S::Breeding,
             {tap("200/302"), tap("200/314/#2"), tap("200/314/#0")}},
            // The system-partner dialog (19) opens where the animal may breed with
            // the system's kinds: its pages, a kind, 取消 or 确定.
            {"系统配种, its pages, then 取消", S::Breeding,
             {tap("200/317"), tapIfShown("@19/193/#1/#0"), tapIfShown("@19/193/#1/#2"), tapIfShown("@19/192")}},
            {"系统配种, a kind, 确定, then 普通配种", S::Breeding,
             {tap("200/317"), tapIfShown("@19/193/#0/#1"), tapIfShown("@19/191"), tap("200/317")}},
            {"繁殖 on the breeding screen", S::Breeding, {tap("200/301/401")}, {3601}},
            {"the breeding screen's close button", S::Breeding, {tap("200/300/" + std::to_string(kCloseButton))}},

            // ---- the close-up of the pet -----------------------------------------------
            {"放生 of the pet, 取消", S::PetCloseUp, {tap("#8/#0"), boxNo()}},
            {"the pet's feed bar opens and closes", S::PetCloseUp, {tap("#8/#1"), tap("#8/#1")}},
            {"the pet's feed bar, its first feed", S::PetCloseUp, {tap("#8/#1"), tap("#9/#0/#0")}},
            {"the pet's feed bar, its second feed", S::PetCloseUp, {tap("#8/#1"), tap("#9/#1/#0")}},
            {"the next animal after the pet", S::PetCloseUp, {tap("212")}},
            {"the animal before the pet", S::PetCloseUp, {tap("213")}},
            {"back to the ranch from the pet", S::PetCloseUp, {tap("209")}},

            // ---- a friend's ranch -------------------------------------------------------
            actStateIcons("the act state icons of the friend's ranch", S::VisitedRanch),
        });
        visitedBarRows(r, S::VisitedRanch);
        mainScreenRows(r, S::VisitedRanch);
        add({
            {"the police light", S::VisitedRanch, {tapIfShown("226/216")}},
            {"删友, 取消", S::VisitedRanch, {tapIfShown("223"), boxNo()}},
            {"加友", S::VisitedRanch, {tapIfShown("224")}},
            {"the leave-message button", S::VisitedRanch, {tapIfShown("222")}},
            {"an animal of the friend opens its close-up", S::VisitedRanch, {tapAnimal()}},
            actStateIcons("the act state icons after the acts", S::VisitedRanch),
            // The ranches next to the friend's may be a stranger's, with 加友.
            {"the next friend, 加友 there", S::VisitedRanch, {tap("220"), tapIfShown("224")}, {3101}},
            {"the friend before, 加友 there", S::VisitedRanch, {tap("221"), tapIfShown("224")}, {3101}},
            {"回家", S::VisitedRanch, {tap("202")}},

            // ---- the own ranch with the player in prison --------------------------------
            {"自己出狱 (too early: a toast says when)", S::Prison, {tap("228/#0/#1")}, {3515}},
            {"the home button in prison, 取消", S::Prison, {tap("202"), boxNo()}},
            {"the energy button in prison", S::Prison, {tapIfShown("226/217")}},
            {"the lottery button in prison", S::Prison, {tapIfShown("225")}},
            // Last: the prison makes way for the friends screen.
            {"找好友 from prison", S::Prison, {tap("228/#0/#3")}, {3110}},

        });
        friendsScreenRows(r);
        shopScreenRows(r);
        infoDialogRows(r);
        infoCentreScreenRows(r);
        taskScreenRows(r);
        lotteryScreenRows(r);
        storeScreenRows(r);
        // ---- the friend's ranch with the friend in prison ----------------------------
        // The visited command bar shows until the fold button's rule hides it.
        visitedBarRows(r, S::JailedRanch);
        mainScreenRows(r, S::JailedRanch);
        add({
            {"the police light at the jailed friend's", S::JailedRanch, {tapIfShown("226/216")}},
            {"保释好友 (too early: a toast says when)", S::JailedRanch, {tap("228/#0/#2")}, {3516}},
            {"删友 of the jailed friend, 取消", S::JailedRanch, {tapIfShown("223"), boxNo()}},
            {"the next friend after the jailed one", S::JailedRanch, {tap("220")}},
            {"the friend before the jailed one", S::JailedRanch, {tap("221")}},
            {"回家 from the jailed ranch", S::JailedRanch, {tap("202")}},

            // ---- the close-up of a friend's animal --------------------------------------
            {"进化 of the friend's animal", S::VisitedCloseUp, {tap("#8/#0")}},
            {"the tease bar opens and closes", S::VisitedCloseUp, {tap("#8/#1"), tap("#8/#1")}},
            {"挑逗, then 下毒", S::VisitedCloseUp, {tap("#8/#1"), tap("#9/#0")}},
            {"挑逗, then 发情", S::VisitedCloseUp, {tap("#8/#1"), tap("#9/#1")}},
            {"繁殖 with the friend's animal", S::VisitedCloseUp, {tap("#8/303")}},
            {"the friend's hospital bar opens and closes", S::VisitedCloseUp, {tap("#8/#3"), tap("#8/#3")}},
            {"the friend's 医疗, then 治疗", S::VisitedCloseUp, {tap("#8/#3"), tap("211/#0")}},
            {"the friend's 医疗, then the fertility item", S::VisitedCloseUp, {tap("#8/#3"), tap("211/#1/#0")}},
            {"the friend's 医疗, then the ligation item", S::VisitedCloseUp, {tap("#8/#3"), tap("211/#2/#0")}},
            {"the friend's feed bar opens and closes", S::VisitedCloseUp, {tap("#8/#4"), tap("#8/#4")}},
            {"the friend's 喂养, then the first feed", S::VisitedCloseUp, {tap("#8/#4"), tap("210/301/#0")}},
            {"the friend's next animal", S::VisitedCloseUp, {tap("212")}},
            {"the friend's animal before", S::VisitedCloseUp, {tap("213")}},
            {"back to the friend's ranch", S::VisitedCloseUp, {tap("209")}},
        });
        return r;
    }();
    return rows;
}

class Tour : public ClientTour {};

TEST_P(Tour, EveryRowShowsWholeAndInChinese) { play(tourRows()); }

const TourCase kCases[] = {
    {"demo.xml", S::Welcome},      {"demo.xml", S::OwnRanch},        {"demo.xml", S::CloseUp},
    {"demo.xml", S::PetCloseUp},   {"demo.xml", S::VisitedRanch},    {"demo.xml", S::VisitedCloseUp},
    {"demo.xml", S::Prison, 20001},    {"demo.xml", S::JailedRanch, 20004},
    {"ranch.xml", S::Welcome},     {"ranch.xml", S::OwnRanch},       {"ranch.xml", S::CloseUp},
    {"ranch.xml", S::PetCloseUp},  {"ranch.xml", S::VisitedRanch},   {"ranch.xml", S::VisitedCloseUp},
    {"ranch.xml", S::Breeding},
    {"demo.xml", S::Friends},      {"ranch.xml", S::Friends},
    {"demo.xml", S::Shop},         {"ranch.xml", S::Shop},
    {"demo.xml", S::InfoCentre},   {"ranch.xml", S::InfoCentre},
    {"demo.xml", S::Atlas},        {"ranch.xml", S::Atlas},
    {"demo.xml", S::AtlasTasks},   {"ranch.xml", S::AtlasTasks},
    {"demo.xml", S::Variations},   {"ranch.xml", S::Variations},
    {"demo.xml", S::Lottery},      {"ranch.xml", S::Lottery},
    {"demo.xml", S::Store},        {"ranch.xml", S::Store},
};

std::string caseName(const ::testing::TestParamInfo<TourCase>& info) {
    std::string name = std::string(info.param.scenario) + "_" + stopName(info.param.stop);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Tour, ::testing::ValuesIn(kCases), caseName);

} // namespace
