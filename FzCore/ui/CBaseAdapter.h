#pragma once

namespace GEngine {

class CView;

// Tells a grid how many cells it has and makes or refills each cell. The grid owns
// its adapter.
class CBaseAdapter {
public:
    virtual ~CBaseAdapter() = default;
    virtual int getCount() = 0;
    // Before the cells are asked for.
    virtual void willGetView() {}
    // With reuse: fill that cell for index (and show it if it was hidden). Without:
    // make and return a new cell, which the grid then owns.
    virtual CView* getView(int index, CView* reuse, CView* grid) = 0;
    // After every cell was made or refilled.
    virtual void didFinishAllView() {}
    // Once per shown cell, in order, after didFinishAllView().
    virtual void initView(int index, CView* cell, CView* grid) {
        (void)index;
        (void)cell;
        (void)grid;
    }
};

} // namespace GEngine
