#pragma once
#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

// The care pop-up over a command bar's care button: cure, clear track and, by
// ranch kind, drop (own ranch) or evolve and gift (visited ranch).
class CGovernbuttonbar : public CommandBar {
public:
    enum {
        KIND_CURE = 1,
        KIND_CLEAR_TRACK = 2,
        KIND_EVOLVE = 3,
        KIND_GIFT = 4,
        KIND_DROP = 5,
    };
    static constexpr int kOwnWidth = 192;
    static constexpr int kVisitedWidth = 240;
    static constexpr int kHeight = 48;

    // owner: the command bar whose pop-up this is (not owned).
    CGovernbuttonbar(e_whose_ranch whose, CommandBar* owner);

    void onCreate() override;

    // A button of the pop-up: its act for the owner of the ranch, then the pop-up
    // closes.
    void processCommand(int kind);

    e_whose_ranch getWhose() const { return m_eWhose; }
    CommandBar* getOwner() const { return m_pOwner; }

private:
    void addButton(int id, int texture, int kind);

    e_whose_ranch m_eWhose;
    CommandBar* m_pOwner;
};

// A button of the care pop-up: the pop-up, the act and the ranch kind.
class CGovernBtnListner : public CommandKindListener<CGovernbuttonbar> {
public:
    CGovernBtnListner(CGovernbuttonbar* bar, int kind, e_whose_ranch whose)
        : CommandKindListener(bar, kind), m_eWhose(whose) {}

    e_whose_ranch getWhose() const { return m_eWhose; }

private:
    e_whose_ranch m_eWhose;
};

} // namespace GEngine
