#pragma once
#include <cstdint>
#include <memory>

#include "FzClient/animalList/DialogParts.h"
#include "FzClient/animalList/GraphAction.h"
#include "FzClient/animalList/VariationInfo.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CButton;
class CTextView;
class GraphVariationCell;
class SpinFrame;

// The variation list (view 42): the parent pairs that can give a kind, four a
// page, modal over the atlas. Worked out on the client; nothing is sent.
class GraphVariationDialog : public CFrame {
public:
    static constexpr int kRowsPerPage = 4;
    static constexpr int kBoardWidth = 320;
    static constexpr int kBoardHeight = 240;
    static constexpr int kSpinnerWidth = 96;
    static constexpr int kCloseId = 4201;
    static constexpr int kNoPairText = 53404;

    GraphVariationDialog();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // The pairs of that kind from page 1, modal and shown; true when it opened.
    // None: a toast with the kind's name (none either for a kind the base data
    // lacks, also 0), and it stays closed. The opener (which gave up its own
    // modal state for the list) is made modal again when the list closes.
    bool showDialog(uint32_t kindId, CView* opener = nullptr);
    // Hidden; the opener, while shown, is modal again.
    void hidenDialog();
    // Takes the action's rows, page 1 of rows / 4 rounded up.
    void uiStateReset();
    void updateItemState();
    void processIncrPage();
    void processDecrPage();

    int getPage() const { return m_nPage; }
    int getPageCount() const { return m_nPageCount; }
    const VariationInfo& getShownInfo() const { return m_info; }
    GraphVariationCell* getCell(int i) const { return i >= 0 && i < kRowsPerPage ? m_pCells[i] : nullptr; }
    CTextView* getTitle() const { return m_pTitle; }
    CButton* getCloseButton() const { return m_pClose; }
    SpinFrame* getSpinner() const { return m_pSpinner; }

private:
    GraphVariationCell* m_pCells[kRowsPerPage] = {};
    CTextView* m_pTitle = nullptr;
    CButton* m_pClose = nullptr;
    GraphAction m_action;
    VariationInfo m_info;
    GraphAction::Layout m_layout;
    SpinFrame* m_pSpinner = nullptr;
    int m_nPage = 1;
    int m_nPageCount = 0;
    std::unique_ptr<CViewGuard> m_pOpener;
};

// The spinner of the variation list.
using VariationSpinEventDelegate = dialogparts::PageSpinDelegate<GraphVariationDialog>;

} // namespace GEngine
