#pragma once
#include <set>

namespace GEngine {

// Picture and text ids the game asked for and did not have: a picture no package
// of the texture configuration holds (or whose package is missing), a text the
// language table lacks. Each id is logged once (until clear()) and kept, so that
// a run can say afterwards what its screens were missing. Callable from any
// thread; a note costs one lookup in a small set under a lock of its own.
class CMissingAssets {
public:
    // A negative picture id means "no picture" and is not noted.
    static void notePicture(int id);
    static void noteText(int id);

    // The ids noted since the start or the last clear().
    static std::set<int> pictures();
    static std::set<int> texts();
    // Forgets every id; an id asked for again is logged again.
    static void clear();
};

} // namespace GEngine
