#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>

namespace GEngine {

// Message kinds, single bits so that sets of kinds fit one int.
enum e_mess_act {
    MESS_BRD = 1,    // broadcast (speaker) messages
    MESS_SYS = 2,    // system messages
    MESS_PRV = 4,    // private (leave) messages
    MESS_DYN = 8,    // dynamic messages: a ranch's event log
    MESS_NEWS = 16,  // news
};

// The two sub-lists of dynamic messages.
enum eDynType {
    DYN_TYPE_1 = 1,
    DYN_TYPE_2 = 2,
};

// Common head of every message; texts are GBK, the time is decimal Unix seconds
// as the server sent it.
struct BaseMess {
    virtual ~BaseMess() = default;
    uint32_t uID = 0;
    std::string strMsg;
    std::string Time;
};

struct tag_sys_mess : BaseMess {
    uint32_t nDisplay = 160;
};

// A message with a sender.
struct tag_user_mess : BaseMess {
    uint32_t uPhotoID = 0;  // 799 to 832; the parsers store other values as 832
    uint32_t USender = 0;
    std::string strName;
};

struct tag_speaker_mess : tag_user_mess {
    uint32_t nDisplay = 300;
};

struct tag_news_mess : tag_user_mess {
    uint32_t nDisplay = 300;
};

struct tag_dyn_mess : tag_user_mess {
    uint32_t Type = 0;  // 1 and 2 also list the message in a sub-list
};

struct tag_leave_mess : tag_user_mess {
    uint32_t nDisplay = 0;  // carried through the cache, read by nobody
};

// The orders of the message lists, newest first; used with a stable sort.
// Speaker, system, news and private messages: the larger id first.
struct sortMess {
    bool operator()(const BaseMess* a, const BaseMess* b) const { return a->uID > b->uID; }
};

// Dynamic messages: the larger time first (the leading number of the time text,
// any base, compared unsigned), on equal times the larger id.
struct sortDynMess {
    static uint64_t timeOf(const BaseMess* m) {
        return static_cast<uint64_t>(std::strtoll(m->Time.c_str(), nullptr, 0));
    }
    bool operator()(const BaseMess* a, const BaseMess* b) const {
        const uint64_t ta = timeOf(a), tb = timeOf(b);
        return ta != tb ? ta > tb : a->uID > b->uID;
    }
};

} // namespace GEngine
