#pragma once
#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

class CButton;

// The command bar at the bottom of the main screen, built for one ranch kind: in
// the own ranch evolve, care (a pop-up), feed, harvest and expand; in a visited
// ranch leave message, care (a pop-up), feed, steal and mischief (a pop-up).
class CUserCommandFrame : public CommandBar {
public:
    // Command kinds of its buttons.
    enum {
        CMD_FEED = 2,
        CMD_HARVEST = 3,
        CMD_EXPAND = 4,
        CMD_EVOLVE = 5,
        CMD_LEAVE_MESS = 7,
        CMD_STEAL = 8,
    };
    static constexpr int kBackground = 8024;
    static constexpr int kItemHeight = 48;
    static constexpr int kVisitedBackgroundWidth = 260;
    static constexpr int kPressed = 8161;
    static constexpr int kExpandGrey = 8032;
    // Toast of an expansion that is not possible any more.
    static constexpr int kNoExpandText = 51014;
    // Ids of its buttons and pop-up bars.
    enum {
        ID_EVOLVE = 301,
        ID_CARE = 302,
        ID_FEED = 303,
        ID_HARVEST = 304,
        ID_EXPAND = 305,
        ID_LEAVE_MESS = 306,
        ID_STEAL = 307,
        ID_MISCHIEF = 308,
        ID_OWN_CARE_BAR = 230,
        ID_VISITED_CARE_BAR = 231,
        ID_MISCHIEF_BAR = 232,
    };

    explicit CUserCommandFrame(e_whose_ranch whose);

    // Builds the bar of its ranch kind once its size is set.
    void onCreate() override;
    // The main screen's buttons that a pop-up covers go and come back.
    void secondBarWillShow() override;
    void secondBarWillHiden() override;

    // Own bar: whether the ranch can still grow; the expand button is grey when not.
    void updataExpend();

    void processEvolve();
    void processFeed();
    void processHarvest();
    void processExpend();
    void processLeaveMess();
    void processTheive();
    // One of the kinds above.
    void processCommand(int kind);

    e_whose_ranch getWhose() const { return m_eWhose; }
    CButton* getHarvestBtn() const { return m_pHarvestBtn; }
    CButton* getStealBtn() const { return m_pStealBtn; }
    CButton* getExpendBtn() const { return m_pExpendBtn; }
    bool isExpendable() const { return m_bExpendable; }
    // The pop-up bar of a button of this bar (placed or not), or null.
    CommandBar* getSecondBar(unsigned index);

private:
    void createMyRanchCommand();
    void createFriendRanchCommand();
    CButton* addButton(int id, int texture, int kind, CommandBar* second);

    e_whose_ranch m_eWhose;
    CButton* m_pHarvestBtn = nullptr;
    CButton* m_pStealBtn = nullptr;
    CButton* m_pExpendBtn = nullptr;
    bool m_bExpendable = false;
};

// A command button of the main screen's command bar: the bar and the command.
using CUserCommandListener = CommandKindListener<CUserCommandFrame>;

} // namespace GEngine
