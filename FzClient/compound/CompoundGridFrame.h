#pragma once
#include "FzClient/animalList/RingGridFrame.h"

namespace GEngine {

class CTextView;
class CompoundGridCell;

// The ingredients of one recipe on the ring, the tool in the centre with the
// count it needs (and a dark marker while too few are held).
class CompoundGridFrame : public RingGridFrame {
public:
    static constexpr int kBoardTexture = 2100081;
    static constexpr int kToolSize = 50;
    static constexpr int kMarkSize = 20;
    static constexpr int kLackSize = 48;
    static constexpr int kCountWidth = 64;
    static constexpr int kCountHeight = 20;
    static constexpr int kCountStyle = 17;

    CompoundGridFrame();

    void onCreate() override;
    // Taps on the ring do nothing.
    int onEvent(int msg, CView* src, int a, int b) override;

    // The recipe of the open list at that index drawn against the package; no
    // recipe there changes nothing.
    void updateCompoundGridFrame(unsigned index);
    // Every ingredient held (the tool aside).
    bool getCompoundtype() const { return m_bAllMet; }

    int getKinds() const { return m_nKinds; }
    unsigned getIndex() const { return m_nIndex; }
    CompoundGridCell* getCell(int number) const;
    CView* getToolIcon() const { return m_pToolIcon; }
    CView* getToolBadge() const { return m_pToolBadge; }
    CView* getToolLack() const { return m_pToolLack; }
    CTextView* getToolCount() const { return m_pToolCount; }

private:
    int m_nKinds = 0;
    unsigned m_nIndex = 0;
    bool m_bAllMet = false;
    CView* m_pToolIcon;
    CView* m_pToolBadge;
    CView* m_pToolLack;
    CTextView* m_pToolCount;
};

} // namespace GEngine
