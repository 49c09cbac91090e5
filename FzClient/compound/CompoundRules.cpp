/*
 * Compares a recipe with the player's package and returns plain values for the dialog to show,
 * keeping nothing between calls. Names, icons and colours come from the base data, held counts
 * from the package, where an absent item counts as 0. The ring and the shortfall text share the
 * held counts and skip the same slots, so they agree on what is short.
 */
#include "FzClient/compound/CompoundRules.h"

#include "FzClient/animalList/RingGridFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"

namespace GEngine {

namespace compoundrules {

namespace {

constexpr int kListHead = 53379;
constexpr int kShortLine = 53380;
constexpr int kEnoughLine = 53381;
constexpr int kBody = 53382;

uint32_t asId(int id) { return static_cast<uint32_t>(id); }

// The shortfall line of one thing needed.
std::string needLine(const std::string& name, int needed, unsigned held) {
    const long long need = needed;
    if (held == 0) return getFmtStr(kShortLine, name, needed, needed);
    // Needed 5 with 2 held fills the line with 5 and 3. The difference lies between 1 and needed -
    // 1 here, so it fits an int.
    if (static_cast<long long>(held) < need) return getFmtStr(kShortLine, name, needed, static_cast<int>(need - held));
    return getFmtStr(kEnoughLine, name, needed);
}

bool enough(unsigned held, int needed) { return static_cast<long long>(held) >= needed; }

} // namespace

unsigned heldProduct(const CDataPool& pool, int id) {
    const tag_base_pack_data* item = pool.m_packageInfo.valuePackElementById(PACK_ACT_PRODUCT, asId(id));
    return item ? item->uNum : 0;
}

unsigned heldTool(const CDataPool& pool, int id) {
    const tag_base_pack_data* item = pool.m_packageInfo.valueToolById(asId(id));
    return item ? item->uNum : 0;
}

bool toolHeld(const ComposeInfo& recipe, const CDataPool& pool) {
    // The entry itself is checked as well as the count: with a needed count of 0, enough() alone
    // would pass a tool the package lacks.
    return pool.m_packageInfo.valueToolById(asId(recipe.nToolId)) && enough(heldTool(pool, recipe.nToolId), recipe.nToolCount);
}

Ring ring(const ComposeInfo& recipe, const CDataPool& pool) {
    Ring r;
    // Counted ahead of the drawing loop because cellType needs the total before the first
    // ingredient is placed.
    for (const auto& slot : recipe.ingredients)
        if (slot.nCount > 0) ++r.kinds;
    int drawn = 0;
    int met = 0;
    for (const auto& slot : recipe.ingredients) {
        const tag_base_product* product = pool.valueBaseProductById(asId(slot.nId));
        if (!product || slot.nCount <= 0) continue;
        // The position advances only for slots that pass the check above. Known products with
        // counts 2, 0 and 3 give kinds 2, and the first and third slots ask for positions 0 and 1.
        const int cell = RingGridFrame::cellType(r.kinds, drawn++);
        // A slot without a cell still counts in kinds but not in met, so allMet ends up false.
        if (cell == 0) continue;
        RingEntry e;
        e.cell = cell;
        e.icon = product->PngId;
        e.colour = static_cast<unsigned>(product->Color);
        e.text = std::to_string(slot.nCount);
        e.met = enough(heldProduct(pool, slot.nId), slot.nCount);
        if (e.met) ++met;
        r.entries.push_back(e);
    }
    // An ingredient missing from the base data counts as a kind, never as met.
    r.allMet = met == r.kinds;
    if (const tag_base_tool* tool = pool.valueBaseToolById(asId(recipe.nToolId))) {
        r.hasTool = true;
        r.toolIcon = tool->PngId;
        r.toolColour = static_cast<unsigned>(tool->Color);
        r.toolText = std::to_string(recipe.nToolCount);
    }
    r.toolHeld = toolHeld(recipe, pool);
    return r;
}

Result result(const ComposeInfo& recipe, const CDataPool& pool) {
    Result out;
    const uint32_t id = asId(recipe.nResultId);
    std::string name;
    // The first table that knows the id wins, so the order matters if an id is in more than one.
    // Scene objects and feeds leave the colour at 0, no mark.
    if (const tag_base_tool* tool = pool.valueBaseToolById(id)) {
        out.icon = tool->PngId;
        out.colour = static_cast<unsigned>(tool->Color);
        name = tool->Name;
    } else if (const tag_base_scene_info* scene = pool.valueBaseSceneById(id)) {
        out.icon = scene->PngId;
        name = scene->Name;
    } else if (const tag_base_feed* feed = pool.valueBaseFeedById(id)) {
        out.icon = feed->PngId;
        name = feed->Name;
    } else if (const tag_base_product* product = pool.valueBaseProductById(id)) {
        out.icon = product->PngId;
        out.colour = static_cast<unsigned>(product->Color);
        name = product->Name;
    } else {
        return out;
    }
    out.text = name + "(" + std::to_string(recipe.nResultCount) + ")";
    return out;
}

std::string shortfallText(const ComposeInfo& recipe, const CDataPool& pool) {
    std::string list = getErrStr(kListHead);
    for (const auto& slot : recipe.ingredients) {
        const tag_base_product* product = pool.valueBaseProductById(asId(slot.nId));
        // An ingredient unknown to the base data has no name to print and gets no line, though it
        // keeps allMet false in ring().
        if (!product || slot.nCount <= 0) continue;
        list += "\n" + needLine(product->Name, slot.nCount, heldProduct(pool, slot.nId));
    }
    if (const tag_base_tool* tool = pool.valueBaseToolById(asId(recipe.nToolId)))
        list += "\n" + needLine(tool->Name, recipe.nToolCount, heldTool(pool, recipe.nToolId));
    return getFmtStr(kBody, list);
}

unsigned nextPage(unsigned page, int count) {
    if (count <= 0) return page;
    // With 3 recipes the pages run 1, 2, 3, 1; a page beyond the count also returns to 1.
    return static_cast<long long>(page) < count ? page + 1 : 1u;
}

unsigned prevPage(unsigned page, int count) {
    // With 3 recipes page 1 goes back to 3; with a single one it stays at 1.
    if (page >= 2) return page - 1;
    return count >= 2 ? static_cast<unsigned>(count) : page;
}

} // namespace compoundrules

} // namespace GEngine
