#pragma once
#include "FzClient/commctrl/CommandBar.h"

namespace GEngine {

// The pranks pop-up of the unit bar on a friend's ranch: make the picked animal
// ill, or bring it into heat with the heat tool.
class CTeaseBarFrame : public CommandBar {
public:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 48;
    static constexpr int kIllTexture = 8044;
    static constexpr int kHeatTexture = 2100006;
    // Listener kinds.
    enum { KIND_HEAT = 0, KIND_MAKE_ILL = 1 };
    // Texts.
    enum {
        TEXT_ILL_PAST = 35043,
        TEXT_ILL_HUNGRY = 35044,
        TEXT_ILL_WAITING = 35045,
        TEXT_ILL_SICK = 35041,
        TEXT_ILL_HEAT = 35046,
        TEXT_ILL_BEARING = 35042,
        TEXT_HEAT_LEVEL = 53122,
        TEXT_HEAT_PAST = 41053,
        TEXT_HEAT_LIGATED = 36074,
        TEXT_HEAT_HUNGRY = 41054,
        TEXT_HEAT_WAITING = 51042,
        TEXT_HEAT_YOUNG = 41056,
        TEXT_HEAT_SICK = 41055,
        TEXT_HEAT_IN_HEAT = 36071,
        TEXT_HEAT_BEARING = 36072,
        TEXT_NO_HEAT_TOOL = 41057,
    };
    // Animals at this growth stage or below cannot come into heat.
    static constexpr unsigned kLastYoungStage = 2;

    CTeaseBarFrame();

    void onCreate() override;

    void processCommand(int kind);
    void processAnimalIll();
    void processOestrus();

    unsigned getHeatToolId() const { return m_nHeatTool; }

private:
    unsigned m_nHeatTool;
};

// A button of the tease bar: the bar and the prank.
using CTeaseBarListener = CommandKindListener<CTeaseBarFrame>;

} // namespace GEngine
