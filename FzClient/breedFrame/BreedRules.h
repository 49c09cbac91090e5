#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace GEngine {

class Animal;

// The rules of the breeding screen that need no views: who may breed or be the
// partner, what a pair costs, the offspring odds and the partner spinner's steps.
// Pure functions of their arguments.
namespace breedrules {

// Judgement codes besides the language texts.
enum : int {
    JUDGE_FIT = 1,
    JUDGE_SAME_SEX = 0,
    TEXT_HUNGRY = 36011,
    TEXT_WAITING = 36012,
    TEXT_SICK = 36013,
    TEXT_STAGE = 36017,
    TEXT_BEARING = 36018,
    TEXT_CANNOT_BEAR_AGAIN = 36019,
    TEXT_MALE_CANNOT_BEAR_AGAIN = 36021,
    TEXT_LIGATED = 53170,
    TEXT_PET = 30000,
    TEXT_TOTEM_SEX = 53287,
};

// Growth stages from which an animal breeds (up to its kind's last stage).
constexpr uint32_t kFirstBreedStage = 3;

// 1 when the animal may breed (partner false) or be the partner of left (partner
// true), else the reason: a text id, or 0 for a candidate of left's sex. A null
// animal is fit. maleOnlyTotem: a visited ranch whose totem lets only its own
// males breed, so a partner of sex 1 is refused.
int judge(const Animal* animal, bool partner, const Animal* left, bool maleOnlyTotem);

// Breed cards a pair of kinds of these stars costs: the sum less one, never below
// 0. haveBoth false (a kind is missing) costs 0.
unsigned cardsNeeded(int star1, int star2, bool haveBoth);
// Held cards cover the need; holding none never does.
bool cardsEnough(unsigned held, unsigned needed);

// The odds of a matched record in units of 1/10000, the collection bonuses
// applied and capped, the doctors counted in.
struct Odds {
    int64_t first = 0;   // the first kind
    int64_t second = 0;  // the second kind
    int64_t rest = 0;    // nothing
    int64_t bonus1 = 0;  // the bonuses as counted
    int64_t bonus2 = 0;
    unsigned maxDoctors = 0;  // one more doctor changes nothing
};
// Each doctor moves 500 to the second outcome, first from the remainder down to a
// floor of 200, then from the first outcome down to half of it. Signed, so a
// record whose rates add up past 9800 gives no share to move instead of wrapping.
Odds odds(uint32_t rate1, uint32_t rate2, int bonus1, int bonus2, unsigned doctors);

// "<label>12.34%" of a rate in units of 1/10000.
std::string rateText(const std::string& label, int64_t rate);

// The partner spinner's step from position from (dir +1 or -1) over the fit
// marks of the own animals in list order: the next fit one, or -1 at either end
// (the spinner does not wrap). A from outside the list gives -1.
int stepPartner(const std::vector<bool>& fit, int from, int dir);

} // namespace breedrules

} // namespace GEngine
