/*
 * Decides whether an animal may breed, and works out a pair's card cost, its odds and the next fit
 * partner, from the arguments alone. The breeding screen turns the results of judge into a list of
 * fit marks and walks it with stepPartner. The odds bar passes a matched record's rates to odds
 * and prints the shares through rateText.
 */
#include "FzClient/breedFrame/BreedRules.h"

#include <algorithm>

#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CTextFormat.h"

namespace GEngine {

namespace breedrules {

namespace {

constexpr int64_t kWhole = 10000;
constexpr int64_t kFloor = 200;
constexpr int64_t kPerDoctor = 500;

} // namespace

int judge(const Animal* animal, bool partner, const Animal* left, bool maleOnlyTotem) {
    if (!animal) return JUDGE_FIT;
    int verdict = JUDGE_FIT;
    // The pairing verdict is held back until the end, so a hungry candidate of the wrong sex
    // reports hunger, not its sex.
    if (partner) {
        verdict = (!left || animal->nSex != left->nSex) ? JUDGE_FIT : JUDGE_SAME_SEX;
        if (maleOnlyTotem && animal->nSex == 1) verdict = TEXT_TOTEM_SEX;
    }
    if (animal->uHunger != 0) return TEXT_HUNGRY;
    if (animal->uWait != 0) return TEXT_WAITING;
    // Without a kind the last stage is 0, so the animal is refused with TEXT_STAGE whatever its
    // season.
    const int64_t last = animal->pKind ? animal->pKind->MaxSeason : 0;
    if (animal->uCurSeason < kFirstBreedStage || static_cast<int64_t>(animal->uCurSeason) > last) return TEXT_STAGE;
    if (animal->uSick != 0) return TEXT_SICK;
    if (animal->uLigation == 1) return TEXT_LIGATED;
    if (animal->uBear != 0) return TEXT_BEARING;
    if (animal->uCanBear == 0) return animal->nSex == 0 ? TEXT_CANNOT_BEAR_AGAIN : TEXT_MALE_CANNOT_BEAR_AGAIN;
    if (animal->isPet()) return TEXT_PET;
    return verdict;
}

unsigned cardsNeeded(int star1, int star2, bool haveBoth) {
    if (!haveBoth) return 0;
    const int64_t need = static_cast<int64_t>(star1) + star2 - 1;
    return need > 0 ? static_cast<unsigned>(need) : 0u;
}

bool cardsEnough(unsigned held, unsigned needed) { return held != 0 && needed <= held; }

Odds odds(uint32_t rate1, uint32_t rate2, int bonus1, int bonus2, unsigned doctors) {
    const int64_t r1 = rate1, r2 = rate2;
    const int64_t rest = kWhole - r1 - r2;
    // Each bonus may take half of what lies above the floor, so both together still leave 200. The
    // max keeps the clamp's upper bound from dropping below 0.
    const int64_t f = std::max<int64_t>(0, rest - kFloor) / 2;
    Odds o;
    o.bonus1 = std::clamp<int64_t>(bonus1, 0, f);
    o.bonus2 = std::clamp<int64_t>(bonus2, 0, f);
    const int64_t free = rest - o.bonus1 - o.bonus2;
    const int64_t v = free > kFloor ? free - kFloor : 0;
    const int64_t w = static_cast<int64_t>(doctors) * kPerDoctor;
    const int64_t base1 = r1 + o.bonus1;
    if (v >= w) {
        o.first = base1;
        o.second = r2 + o.bonus2 + w;
    } else {
        // Rates 6000 and 3000 with 2 doctors and no bonus: v is 800 and w 1000, so t is 200,
        // giving 5800, 4000 and a remainder of 200.
        const int64_t t = std::min(w - v, base1 / 2);
        o.first = base1 - t;
        o.second = r2 + o.bonus2 + v + t;
    }
    o.rest = std::max<int64_t>(0, kWhole - o.first - o.second);
    // Rounded up: with those rates 800 + 3000 = 3800 can move, so an eighth doctor still counts
    // for the last 300.
    o.maxDoctors = static_cast<unsigned>((v + base1 / 2 + kPerDoctor - 1) / kPerDoctor);
    return o;
}

std::string rateText(const std::string& label, int64_t rate) {
    const int64_t shown = std::max<int64_t>(0, rate);
    return CTextFormat::format("%s%02lld.%02lld%%", label, static_cast<long long>(shown / 100),
                               static_cast<long long>(shown % 100));
}

int stepPartner(const std::vector<bool>& fit, int from, int dir) {
    const int n = static_cast<int>(fit.size());
    if (from < 0 || from >= n) return -1;
    const int step = dir >= 0 ? 1 : -1;
    for (int i = from + step; i >= 0 && i < n; i += step)
        if (fit[static_cast<size_t>(i)]) return i;
    return -1;
}

} // namespace breedrules

} // namespace GEngine
