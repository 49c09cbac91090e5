#pragma once
#include <cstdint>

#include "FzClient/animalList/RingGridFrame.h"

namespace GEngine {

class CButton;
class GraphTaskGridCell;

// The requirements of one atlas task on the ring, the claim button in the
// centre: lit when every requirement is met.
class GraphTaskGrid : public RingGridFrame {
public:
    static constexpr int kBoardTexture = 2100067;
    static constexpr int kClaimTexture = 2100069;
    static constexpr int kUnclaimableTexture = 2100070;
    static constexpr int kClaimSize = 64;

    GraphTaskGrid();

    void onCreate() override;

    // Stores the task and redraws it from the own collection; a task that no
    // definition has leaves the grid as it was.
    void updateGraphTaskGrid(uint32_t taskId);

    uint32_t getTaskId() const { return m_nTaskId; }
    // Requirements of the task shown (pairs with a level asked for).
    int getRequirements() const { return m_nRequirements; }
    bool canClaim() const { return m_bClaim; }
    CButton* getClaimButton() const { return m_pClaim; }
    GraphTaskGridCell* getCell(int number) const;

private:
    int m_nRequirements = 0;
    uint32_t m_nTaskId = 0;
    bool m_bClaim = false;
    CButton* m_pClaim = nullptr;
};

} // namespace GEngine
