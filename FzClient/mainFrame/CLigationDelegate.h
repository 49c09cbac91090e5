#pragma once
#include "FzClient/protocol/GoodsActionDelegate.h"

namespace GEngine {

// The reply to a ligation from the single-animal screen's ligation button: the
// reward box, then the screen's unit bar again. Runs on the HTTP worker under the
// game lock.
class CLigationDelegate : public GoodsActionDelegate {
public:
    void didLigation(unsigned int exp, unsigned int objId) override;
};

} // namespace GEngine
