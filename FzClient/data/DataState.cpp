/*
 * Forgets or copies section stamps; since reset skips three of them, the constructor has to fill
 * the whole array before calling it.
 */
#include "FzClient/data/DataState.h"

namespace GEngine {

void DataState::reset() {
    for (int i = 0; i < kStampCount; ++i)
        if (i != STT_BRD && i != STT_SYSMSG && i != STT_NEWSMSG_CHECK) nStt[i] = kUnknown;
    MsgID.assign(1, static_cast<char>(0xFF));
}

void DataState::copyMessStamps(const DataState& other) {
    for (int i : {STT_BRD, STT_SYSMSG, STT_NEWSMSG, STT_SYSMSG_CHECK, STT_BRD_CHECK, STT_NEWSMSG_CHECK})
        nStt[i] = other.nStt[i];
}

} // namespace GEngine
