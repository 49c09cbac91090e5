#pragma once
#include <string>
#include <vector>

#include "FzClient/data/BreedRecords.h"

namespace GEngine {

class CDataPool;

// What the compound dialog shows of a recipe against the player's package,
// worked out from the data pool (read under the game lock). Texts are GBK.
namespace compoundrules {

constexpr int kShortColour = 858083;  // 0x0D17E3, counts that are short

// One ingredient on the ring.
struct RingEntry {
    int cell = 0;  // 1 to 6
    unsigned icon = 0;
    unsigned colour = 0;
    std::string text;
    bool met = false;
};

// The ring of a recipe and its tool.
struct Ring {
    int kinds = 0;  // slots asking for a count
    std::vector<RingEntry> entries;
    bool allMet = false;  // every ingredient held (the tool aside)
    bool hasTool = false;  // the tool is a base tool
    unsigned toolIcon = 0;
    unsigned toolColour = 0;
    std::string toolText;
    bool toolHeld = false;
};
Ring ring(const ComposeInfo& recipe, const CDataPool& pool);

// The recipe's product: icon, colour mark and "name(count)"; all empty when the
// product is no tool, scene object, feed or product.
struct Result {
    unsigned icon = 0;
    unsigned colour = 0;
    std::string text;
};
Result result(const ComposeInfo& recipe, const CDataPool& pool);

// Held count of a product (package section 2) and of a tool (section 8).
unsigned heldProduct(const CDataPool& pool, int id);
unsigned heldTool(const CDataPool& pool, int id);
bool toolHeld(const ComposeInfo& recipe, const CDataPool& pool);

// The detail box's body: what each ingredient and the tool needs and what is
// missing, one line each (any length: names come from the base data).
std::string shortfallText(const ComposeInfo& recipe, const CDataPool& pool);

// Paging through count recipes: forward wraps to the first; back stops at the
// first unless there are two or more, then wraps to the last.
unsigned nextPage(unsigned page, int count);
unsigned prevPage(unsigned page, int count);

} // namespace compoundrules

} // namespace GEngine
