#pragma once
#include <string>

#include "FzClient/protocol/RanchActDelegate.h"

namespace GEngine {

struct tag_base_animal_info;

// The breed replies (3601, 3602, 3604): the breeding screen refreshed (found
// again by its view id: it may have gone meanwhile), the energy switch off, and
// the outcome shown, a success with reward animation 5814 that closes the screen
// and a second one for the first of a kind. On the HTTP worker under the game
// lock.
class CBreedActDelegate : public RanchActDelegate {
public:
    static constexpr int kBreedAnimation = 5814;
    static constexpr int kAnimationMs = 3000;
    enum : int {
        TEXT_BRED = 51036,
        TEXT_FAILED = 51037,
        TEXT_BRED_SECOND = 53019,
        TEXT_NOT_KIND = 53236,
        TEXT_SECOND_NOT_KIND = 53237,
        TEXT_SECOND_NO_TEXT = 53020,
        TEXT_MISS = 53018,
        TEXT_MISS_OTHER = 53017,
        TEXT_EXP = 53079,
        TEXT_FIRST_OF_KIND = 53159,
        TEXT_FIRST_OF_RARE = 53270,
    };

    void didBreedObj(unsigned int exp, unsigned int gold, unsigned int objId, unsigned int p, bool atlasChanged,
                     std::string& text) override;
    void didSysBreedObj(unsigned int exp, unsigned int objId, bool atlasChanged, std::string& text) override;

private:
    // What both replies do first.
    void afterReply();
    void success(int gold, int exp, const std::string& text);
    void firstOfKind(const tag_base_animal_info& kind, bool atlasChanged);
};

} // namespace GEngine
