/*
 * Shows one atlas task on the ring of six, with a claim button in the centre whose texture tells
 * whether the whole task is met. The constructor supplies the cells, the base's onCreate places
 * them, and updateGraphTaskGrid fills them from the task's pairs and the player's own collection
 * in the data pool. The met count of that pass decides both m_bClaim and the button's texture.
 */
#include "FzClient/animalList/GraphTaskGrid.h"

#include <string>

#include "FzClient/animalList/GraphTaskGridCell.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

// The cells must be set before onCreate, which is where the base adds them to the board.
GraphTaskGrid::GraphTaskGrid() : RingGridFrame(kBoardTexture) {
    for (int number = 1; number <= kCells; ++number) setRingCell(number, new GraphTaskGridCell());
}

GraphTaskGridCell* GraphTaskGrid::getCell(int number) const {
    return static_cast<GraphTaskGridCell*>(getRingCell(number));
}

void GraphTaskGrid::onCreate() {
    RingGridFrame::onCreate();
    m_pClaim = makeCommButton(kCommButtonNone, kUnclaimableTexture, kUnclaimableTexture);
    m_pClaim->setSize(kClaimSize, kClaimSize);
    m_pClaim->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, getBoard());
    getBoard()->addChild(m_pClaim, 0, 0, true);
}

void GraphTaskGrid::updateGraphTaskGrid(uint32_t taskId) {
    m_nTaskId = taskId;
    CDataPool* pool = CDataPool::getInsance();
    const tag_graph_task_info* task = pool->m_graphTaskData.valueGraphTaskInfoById(taskId);
    if (!task) return;
    // A task with fewer requirements than the last one must not leave old cells showing.
    hideCells();
    // Counted ahead of drawing because the total picks the layout: three requirements take places
    // 1, 3 and 5.
    int requirements = 0;
    for (const tag_graph_task_pair& pair : task->P)
        if (pair.C != 0) ++requirements;
    m_nRequirements = requirements;

    const AnimalData& own = pool->m_myAnimalData;
    int drawn = 0;
    int met = 0;
    for (const tag_graph_task_pair& pair : task->P) {
        if (pair.C == 0) continue;
        const tag_base_animal_info* kind = pool->valueBaseAnimalByMask(pair.M);
        // A kind the base data lacks is not drawn but still counts in requirements, so met stays
        // below the total and the task is not claimable.
        if (!kind) continue;
        // Slots past the mask read as not collected.
        const int level = pair.M < static_cast<uint32_t>(AnimalData::kMaskSlots) ? own.getMatchLevel(static_cast<int>(pair.M)) : 0;
        GraphTaskGridCell* cell = getCell(cellType(requirements, drawn++));
        if (!cell) continue;
        const bool reached = static_cast<long long>(level) >= static_cast<long long>(pair.C);
        if (reached) ++met;
        cell->updateCell(kind->PngId, static_cast<unsigned>(kind->Color), std::to_string(level) + "/" + std::to_string(pair.C),
                         reached);
        cell->setVisible(true);
    }
    m_bClaim = met == requirements;
    // The button exists from onCreate on; an earlier update still sets m_bClaim.
    if (m_pClaim) m_pClaim->setTextureId(m_bClaim ? kClaimTexture : kUnclaimableTexture, std::string());
}

} // namespace GEngine
