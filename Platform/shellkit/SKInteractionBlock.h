#pragma once
#include <map>

namespace GEngine {

// The application's touch block, counted per owner: each owner's begin is undone
// by its own end, and an end without a begin of that owner undoes nothing, so one
// screen's unpaired call cannot lock or free another's touches.
class SKInteractionBlock {
public:
    void begin(const void* owner);
    // False when the owner had nothing to undo.
    bool end(const void* owner);
    // Drops every block of the owner (a screen going away).
    void endAll(const void* owner);
    bool blocked() const { return !m_counts.empty(); }
    int count(const void* owner) const;

private:
    std::map<const void*, int> m_counts;
};

} // namespace GEngine
