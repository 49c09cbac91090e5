// Message caches are files of the save folder that anything may have damaged: any
// bytes are refused whole or taken whole, and what is taken writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/data/MessData.h"
#include "fuzz/FuzzSeeds.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int kind : {MESS_BRD, MESS_SYS, MESS_PRV, MESS_DYN, MESS_NEWS}) {
        MessData d;
        uint32_t check = 0;
        const int section = d.loadCache(kind, bytes, &check);
        if (section == -1) {
            if (d.getMessVecSize(kind, true) != 0 || check != 0xFFFFFFFFu) __builtin_trap();
            continue;
        }
        if (d.getMessVecSize(kind, true) <= 0) __builtin_trap();
        const int32_t unread = static_cast<int32_t>(uint32_t(data[16]) | uint32_t(data[17]) << 8 |
                                                    uint32_t(data[18]) << 16 | uint32_t(data[19]) << 24);
        // Unread counts outside the kind's range are clamped, so only others compare.
        if (unread >= 0 && unread <= MessData::getMaxMessNum(kind) &&
            d.buildCache(kind, static_cast<uint32_t>(section), check) != bytes)
            __builtin_trap();
    }
    return 0;
}

// One cache of every kind with two messages, built by the writer.
extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    MessData d;
    for (uint32_t id : {7u, 9u}) {
        auto user = [&](tag_user_mess* m) {
            m->uID = id;
            m->strMsg = "message";
            m->Time = "1300000000";
            m->uPhotoID = 832;
            m->USender = 5;
            m->strName = "\xC4\xE3";
            return m;
        };
        d.addSpeakerMess(static_cast<tag_speaker_mess*>(user(new tag_speaker_mess)));
        d.addNewsMess(static_cast<tag_news_mess*>(user(new tag_news_mess)));
        d.addLeaveMess(static_cast<tag_leave_mess*>(user(new tag_leave_mess)), WHOSE_OWN_RANCH);
        auto* dyn = static_cast<tag_dyn_mess*>(user(new tag_dyn_mess));
        dyn->Type = id == 7 ? 1 : 2;
        d.addDynMess(dyn, WHOSE_OWN_RANCH);
        auto* sys = new tag_sys_mess;
        sys->uID = id;
        sys->strMsg = "notice";
        d.addSysMess(sys);
    }
    for (int kind : {MESS_BRD, MESS_SYS, MESS_PRV, MESS_DYN, MESS_NEWS}) {
        d.setUnreadMessNum(kind, 1);
        out->push_back(d.buildCache(kind, 12, 34));
    }
}
