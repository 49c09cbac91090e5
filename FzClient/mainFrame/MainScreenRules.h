#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

class CDataPool;
struct tag_user_info;

// The facts of the data pool that decide what the main screen and its bars show.
// Read under the game lock.
namespace mainrules {

// Friend flags (IsFri) of a visited ranch's owner.
enum : uint32_t {
    FRI_STRANGER = 0,
    FRI_ASKED = 1,
    FRI_FRIEND = 2,
    FRI_GOOD_FRIEND = 3,
    FRI_INACTIVE = 4,
    FRI_REMOVED = 5,
    FRI_SYSTEM = 6,
};

// Scene parameters the main screen reads.
enum : int {
    PARAM_BAIL_FRIEND_COST = 10,
    PARAM_BAIL_SELF_COST = 11,
    PARAM_POLICE_THRESHOLD = 12,
    // 13 and 14, the prison term and the time served before bail: CDataPool's.
    PARAM_BAIL_FRIEND_LEVEL = 15,
    PARAM_CLICK_INTERVAL = 21,
    PARAM_STATE_BAR_LEVEL = 22,
    PARAM_VISIT_MESSAGE_LEVEL = 67,
};

// Channel values that change which buttons show.
enum : int {
    CHANNEL_NO_PAY_1 = 11900,
    CHANNEL_NO_PAY_2 = 11901,
    PAY_CHANNEL_OPEN = 2,
    LOTTERY_LEVEL = 20,
};

// The switch transition that paces repeated acts, and its length.
constexpr int kSwitchAnimation = 5824;
constexpr int kSwitchMs = 50;
// User ids below this belong to the game itself (no friend to delete).
constexpr uint32_t kFirstPlayerId = 20000;
// An own task id at or above this means there is no task line.
constexpr uint32_t kNoTaskId = 16777215;

// Wall-clock seconds, as the prison and track end times count them.
int64_t nowSeconds();

bool isOwnRanch(const CDataPool& pool);
// The user record of the ranch on screen.
const tag_user_info& shownUser(const CDataPool& pool);
// The player's own prison term is running.
bool playerInPrison(const CDataPool& pool);
// The owner of the ranch on screen is in prison.
bool shownUserInPrison(const CDataPool& pool);
// A visited ranch whose owner is in prison is shown.
bool jailedVisitShown(const CDataPool& pool);
// The friend flags of owners who are no real friend of the player: stranger,
// asked, inactive, removed, the game's own.
bool isNotRealFriend(uint32_t isFri);

// The microblog button's rule: a visited ranch of a followed microblog user, on
// the microblog platform.
bool microblogShown(const CDataPool& pool);

// The lottery button's rule in the own ranch (platform, level, channel, pay state).
bool lotteryShownInOwnRanch(const CDataPool& pool);
// Whether the player can pay on the channel: the two channels with a payment
// switch only once it is on.
bool paymentOpen(const CDataPool& pool);

// A toast of a text (GBK) through the error presenter; an empty text shows nothing.
void toast(const std::string& text);

// Runs act now, or, when the previous paced act was less than the click interval
// ago, after the short switch transition (the act waits for it to end).
void runAtClickRate(std::function<void()> act);

} // namespace mainrules

} // namespace GEngine
