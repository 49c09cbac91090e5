#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CGeniusGraphList;
class CGeniusGraphState;
class CTextView;

// The collection atlas (view 26): every kind of the game for the own or the
// visited ranch, with a detail panel, the atlas tasks (own ranch) and the parent
// pairs that give the selected kind. Modal while shown.
//
// The atlas gives up its modal state while the atlas-task request runs and while
// the variation list is open on top of it, and takes it back when the request
// fails or the list closes or does not open, so touches never reach the ranch
// under a visible atlas.
class CGeniusGraphDialog : public CFrame {
public:
    static constexpr int kBoardId = 201;
    static constexpr int kCloseId = 301;
    static constexpr int kTaskButtonId = 2602;
    static constexpr int kVariationButtonId = 2603;
    static constexpr int kBoardWidth = 400;
    static constexpr int kBoardHeight = 280;
    static constexpr int kTaskTexture = 2100068;
    static constexpr int kVariationTexture = 2100085;
    static constexpr int kOwnTitle = 53150;
    static constexpr int kVisitedTitle = 53275;

    CGeniusGraphDialog();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // For that ranch: refreshed, modal and shown.
    void showDialog(e_whose_ranch whose);
    void updataDialog();
    // The table forgets its selection and page; the panel its kind and ranch.
    void uiStateReset();
    // Close: reset, hidden.
    void hidenDialog();
    // The atlas tasks: the request for them (the atlas's own act).
    void processGraphTaskDialog();
    // The parent pairs of the selected kind, on top of the atlas.
    void processShowVariationDialog();
    // Back to modal while the atlas is shown (nothing when it is hidden).
    void regainModal();

    e_whose_ranch getRanch() const { return m_eWhose; }
    CGeniusGraphList* getList() const { return m_pList; }
    CGeniusGraphState* getPanel() const { return m_pPanel; }
    CTextView* getTitle() const { return m_pTitle; }
    CButton* getCloseButton() const { return m_pClose; }
    CButton* getTaskButton() const { return m_pTaskBtn; }
    CButton* getVariationButton() const { return m_pVariationBtn; }

private:
    CGeniusGraphList* m_pList;
    CGeniusGraphState* m_pPanel;
    CTextView* m_pTitle = nullptr;
    CButton* m_pClose = nullptr;
    e_whose_ranch m_eWhose = WHOSE_OWN_RANCH;
    CButton* m_pTaskBtn = nullptr;
    CButton* m_pVariationBtn = nullptr;
};

} // namespace GEngine
