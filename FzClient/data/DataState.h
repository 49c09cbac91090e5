#pragma once
#include <string>

namespace GEngine {

// Section indexes of the ranch state; the section bit is 1 << index.
enum e_stt_index {
    STT_LSCENE = 0,
    STT_VSCENE = 1,
    STT_ANML = 2,
    STT_BRD = 3,
    STT_SYSMSG = 4,
    STT_PRVMSG = 5,
    STT_DYNMSG = 6,
    STT_NEWSMSG = 7,
    STT_PACK = 8,
    STT_MKT = 9,
    STT_TASK = 10,
    STT_FRI = 11,
    STT_SYSMSG_CHECK = 12,
    STT_BRD_CHECK = 13,
    STT_NEWSMSG_CHECK = 14,
    STT_MSG_ID = 15,  // the notice id, a text (MsgID)
};

// The last change stamp received per section of one ranch; -1 is unknown. A value
// type: copies are whole.
struct DataState {
    static constexpr int kStampCount = 15;
    static constexpr int kUnknown = -1;

    DataState() {
        for (int& s : nStt) s = kUnknown;
        reset();
    }

    // Every stamp to unknown except Brd, SysMsg and NewsMsgCheck; MsgID to the
    // one-byte text 0xFF.
    void reset();
    // Stamp of index 0 to 14; unknown for other indexes.
    int getStt(int index) const { return index >= 0 && index < kStampCount ? nStt[index] : kUnknown; }
    void setStt(int index, int value) {
        if (index >= 0 && index < kStampCount) nStt[index] = value;
    }
    // The global message stamps (Brd, SysMsg, NewsMsg and their check stamps) from other.
    void copyMessStamps(const DataState& other);

    int nStt[kStampCount];
    std::string MsgID;
};

} // namespace GEngine
