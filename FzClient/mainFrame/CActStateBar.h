#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;

// A row of icons telling what can be done in the shown ranch now (collect or
// steal, cure, evolve, clear out animals past their last stage); a tap does it.
class CActStateBar : public CFrame {
public:
    static constexpr int kBackground = 8013;
    static constexpr int kIconSize = 35;
    static constexpr int kPressed = 8161;
    enum {
        ID_OWN_STATE = 301,
        ID_VISITED_STATE = 302,
        ID_EVOLVE = 303,
        ID_CURE = 304,
        ID_DROP = 305,
    };
    // Icon pictures.
    enum {
        TEX_OWN_FILL = 8195,
        TEX_OWN_FULL = 2100028,
        TEX_VISITED_STEAL = 8196,
        TEX_VISITED_STEAL_MORE = 2100029,
        TEX_EVOLVE = 8197,
        TEX_CURE = 8199,
        TEX_DROP = 2100016,
    };
    // Animal state bits (AnimalData::hasThisAnimal).
    static constexpr unsigned kIllMask = 4;
    static constexpr unsigned kEvolveMask = 8;
    static constexpr unsigned kPastLastStageNotPetMask = 1048640;

    CActStateBar();

    void onCreate() override;
    // Icon clicks.
    int onEvent(int msg, CView* src, int a, int b) override;

    void updateActState();
    void showActState();
    void hideActState();
    // One icon, placed right of left (or at the parent's left) and below upper (or
    // at the parent's top), added to parent.
    CButton* createView(CView* parent, CView* left, CView* upper, int width, int height, int leftMargin,
                        int topMargin);

    bool isHidden() const { return m_bHidden; }
    CButton* getVisitedState() const { return m_pVisitedState; }
    CButton* getOwnState() const { return m_pOwnState; }
    CButton* getCure() const { return m_pCure; }
    CButton* getEvolve() const { return m_pEvolve; }
    CButton* getDrop() const { return m_pDrop; }

private:
    CButton* m_pVisitedState = nullptr;
    CButton* m_pOwnState = nullptr;
    CButton* m_pCure = nullptr;
    CButton* m_pEvolve = nullptr;
    CButton* m_pDrop = nullptr;
    bool m_bHidden = false;
};

} // namespace GEngine
