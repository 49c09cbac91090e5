#pragma once
#include "FzClient/data/PackItems.h"

#include <memory>
#include <vector>

namespace GEngine {

// The player's inventory: one owning list per kind (eggs, products, feeds, tools,
// ornaments). Kinds are single bits; any other value selects nothing.
class PackageInfo {
public:
    size_t getPackVecSize(int kind) const;
    tag_base_pack_data* getPackVecElement(int kind, size_t i) const;
    tag_base_pack_data* valuePackElementById(int kind, uint32_t objId) const;
    // Index of the first item with the id; 0 also when absent (check presence with
    // valuePackElementById first).
    int locateIndexById(int kind, uint32_t objId) const;
    // Deletes the first item with the id; false when there is none.
    bool erasePackElementById(int kind, uint32_t objId);
    // Appends an item to the list of its kind; false (item dropped) for null.
    bool addPackElement(std::unique_ptr<tag_base_pack_data> item);
    // Deletes every item of one kind.
    void clearPackKind(int kind);
    void clearPackage();

    tag_user_feed* valueFeedByType(int feedType) const;
    // First tool whose base record has the id or type (tools without one are skipped).
    tag_user_tool* valueToolById(uint32_t id) const;
    tag_user_tool* valueToolByType(int toolType) const;
    // Bit 1: a product of base class 1 is held; bit 2: one of class 2.
    int haveProduct() const;
    // Walk over the feed items whose base type is 2 or 3 (false) or 5 to 7 (true).
    tag_user_feed* firstPropFeed(bool premium);
    tag_user_feed* nextPropFeed(bool premium);

    static constexpr int kAllPackKinds = 31;
    // The items of these kinds (bits) have arrived; each kind has its own mark.
    // clearPackage forgets them.
    void setPackReqFlag(int kinds) { m_nPackReq |= kinds & kAllPackKinds; }
    // Whether the items of every kind in kind have arrived (false for no kind).
    bool isPackActRequest(int kind) const { return kind != 0 && (m_nPackReq & kind) == kind; }

private:
    tag_user_feed* propFeedFrom(size_t start, bool premium);

    std::vector<std::unique_ptr<tag_base_pack_data>> m_lists[5];
    int m_nPackReq = 0;
    size_t m_itPropFeed = 0;  // index into the feed list
};

} // namespace GEngine
