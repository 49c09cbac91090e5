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

// Section bits, 1 << e_stt_index: what a request asks for and what a reply
// changed (the frame stack's change masks use the same bits).
enum e_stt_bit : unsigned {
    STT_BIT_LSCENE = 1u << STT_LSCENE,
    STT_BIT_VSCENE = 1u << STT_VSCENE,
    STT_BIT_ANML = 1u << STT_ANML,
    STT_BIT_BRD = 1u << STT_BRD,
    STT_BIT_SYSMSG = 1u << STT_SYSMSG,
    STT_BIT_PRVMSG = 1u << STT_PRVMSG,
    STT_BIT_DYNMSG = 1u << STT_DYNMSG,
    STT_BIT_NEWSMSG = 1u << STT_NEWSMSG,
    STT_BIT_PACK = 1u << STT_PACK,
    STT_BIT_MKT = 1u << STT_MKT,
    STT_BIT_TASK = 1u << STT_TASK,
    STT_BIT_FRI = 1u << STT_FRI,
    STT_BIT_SYSMSG_CHECK = 1u << STT_SYSMSG_CHECK,
    STT_BIT_BRD_CHECK = 1u << STT_BRD_CHECK,
    STT_BIT_NEWSMSG_CHECK = 1u << STT_NEWSMSG_CHECK,
    STT_BIT_MSG_ID = 1u << STT_MSG_ID,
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
