#pragma once
#include "FzClient/protocol/GoodsActionDelegate.h"

namespace GEngine {

class CHospitalBar;

// The replies to the hospital items: a reward box (or a toast when the sex change
// failed), then the cell of the item shows the new state. Runs on the HTTP worker
// under the game lock.
class CHospitalDelegate : public GoodsActionDelegate {
public:
    // bar: the hospital bar that sent it; it lives as long as the single-animal screen.
    explicit CHospitalDelegate(CHospitalBar* bar) : m_pBar(bar) {}

    void didChangeSex(unsigned int exp, unsigned int ok) override;
    void didReBear(unsigned int exp, unsigned int objId) override;
    void didLigation(unsigned int exp, unsigned int objId) override;

private:
    CHospitalBar* m_pBar;
};

} // namespace GEngine
