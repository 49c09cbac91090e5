#pragma once
#include "FzClient/protocol/ActCode.h"

namespace GEngine {

// What the ranch-act family's request and its reply parser share (as
// RanchActRequest::...): the acts it sends, which the one sets and the other
// tells apart, the value of a key left out, and the local removal of a deleted
// private message, which both a reply and a refusal make.
struct RanchActFamily {
    // The acts.
    static constexpr e_act_code ACT_FINISH_GUIDE = static_cast<e_act_code>(1086);
    static constexpr e_act_code ACT_INIT_MY_FARM = static_cast<e_act_code>(1087);
    static constexpr e_act_code ACT_OPEN_PAYMENT = static_cast<e_act_code>(1011);
    static constexpr e_act_code ACT_DELETE_PRV = static_cast<e_act_code>(2007);
    static constexpr e_act_code ACT_ADD_FRIEND = static_cast<e_act_code>(3101);
    static constexpr e_act_code ACT_RANDOM_FRIEND = static_cast<e_act_code>(3102);
    static constexpr e_act_code ACT_DELETE_FRIEND = static_cast<e_act_code>(3103);
    static constexpr e_act_code ACT_ADD_CONFIRM_FRIEND = static_cast<e_act_code>(3105);
    static constexpr e_act_code ACT_CONFIRM_FRIEND = static_cast<e_act_code>(3108);
    static constexpr e_act_code ACT_DELETE_CONFIRM_FRIEND = static_cast<e_act_code>(3109);
    static constexpr e_act_code ACT_LOTTERY_DRAW = static_cast<e_act_code>(3306);
    static constexpr e_act_code ACT_LOTTERY_INFO = static_cast<e_act_code>(3307);
    static constexpr e_act_code ACT_COMPOUND = static_cast<e_act_code>(3421);
    static constexpr e_act_code ACT_GET_TASK = static_cast<e_act_code>(3428);
    static constexpr e_act_code ACT_RESIGN_TASK = static_cast<e_act_code>(3429);
    static constexpr e_act_code ACT_EVOLVE_OWN = static_cast<e_act_code>(3501);
    static constexpr e_act_code ACT_EVOLVE_VISITED = static_cast<e_act_code>(3502);
    static constexpr e_act_code ACT_HARVEST = static_cast<e_act_code>(3503);
    static constexpr e_act_code ACT_FRIEND_ANIMAL_ILL = static_cast<e_act_code>(3504);
    static constexpr e_act_code ACT_CURE_OWN = static_cast<e_act_code>(3505);
    static constexpr e_act_code ACT_CURE_VISITED = static_cast<e_act_code>(3506);
    static constexpr e_act_code ACT_CLEAR_TRACK_OWN = static_cast<e_act_code>(3509);
    static constexpr e_act_code ACT_CLEAR_TRACK_VISITED = static_cast<e_act_code>(3510);
    static constexpr e_act_code ACT_DROP_ANIMAL = static_cast<e_act_code>(3512);
    static constexpr e_act_code ACT_EXPEND = static_cast<e_act_code>(3513);
    static constexpr e_act_code ACT_STEAL = static_cast<e_act_code>(3514);
    static constexpr e_act_code ACT_BAIL_SELF = static_cast<e_act_code>(3515);
    static constexpr e_act_code ACT_BAIL_FRIEND = static_cast<e_act_code>(3516);
    static constexpr e_act_code ACT_BREED_OWN = static_cast<e_act_code>(3601);
    static constexpr e_act_code ACT_BREED_FRIEND = static_cast<e_act_code>(3602);
    static constexpr e_act_code ACT_SYS_BREED = static_cast<e_act_code>(3604);
    static constexpr e_act_code ACT_BEAR_OWN = static_cast<e_act_code>(3605);
    static constexpr e_act_code ACT_BEAR_FRIEND = static_cast<e_act_code>(3606);
    static constexpr e_act_code ACT_OESTRUS = static_cast<e_act_code>(3607);
    static constexpr e_act_code ACT_GENIUS_LIST = static_cast<e_act_code>(3608);
    static constexpr e_act_code ACT_GRAPH_TASK = static_cast<e_act_code>(3609);
    static constexpr e_act_code ACT_GRAPH_TASK_GIFT = static_cast<e_act_code>(3610);
    static constexpr e_act_code ACT_RANK = static_cast<e_act_code>(3701);
    static constexpr e_act_code ACT_MATCH_INFO = static_cast<e_act_code>(3711);
    static constexpr e_act_code ACT_APPLY_MATCH = static_cast<e_act_code>(3712);
    static constexpr e_act_code ACT_MEDAL_INFO = static_cast<e_act_code>(3714);

    // "Unless -1" keys are left out for this value.
    static constexpr unsigned int kNone = 0xFFFFFFFFu;

    // The own private message of that id leaves the list and its cache (nothing
    // for 0). Under the game lock.
    static void syncDeletePrvMess(int id);
};

} // namespace GEngine
