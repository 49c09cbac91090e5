#pragma once
#include <functional>
#include <memory>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class Animal;
class BreedListFrame;
class CBreedItemState;
class CButton;
class CTextView;

// The system-partner dialog (view id 19) of the breeding screen's system mode:
// the system kinds eight to a page, the selected kind's details, and OK, which
// hands the breeding screen a record made for that kind as its partner. Made
// once, hidden between showings, modal while shown. The screen that shows it
// says what OK and cancel do. Under the game lock.
class BreedDialog : public CFrame {
public:
    static constexpr int kViewId = 19;
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 240;
    enum : int { TEX_BACKGROUND = 8088, TEX_OK = 8124, TEX_CANCEL = 8125, TEX_PRESSED = 8160 };
    enum : int { TEXT_TITLE = 53082 };
    enum : int { ID_OK = 191, ID_CANCEL = 192, ID_LIST = 193, ID_DETAILS = 194 };

    BreedDialog();
    ~BreedDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    // The partner's sex: the opposite of the left animal's (0 gives 1, anything
    // else 0).
    void setAnimalSex(int sex);
    int getPartnerSex() const { return m_partnerSex; }
    // Refreshes the grid in place.
    void updataGridFrame();
    // OK hands the record made for the selected kind to chosen; cancel calls
    // cancelled. Either may be empty.
    using Chosen = std::function<void(std::unique_ptr<Animal> record)>;
    void setHandlers(Chosen chosen, std::function<void()> cancelled);
    void processOK();
    void processCancle();

    BreedListFrame* getList() const { return m_pList; }
    CBreedItemState* getDetails() const { return m_pDetails; }
    CButton* getOkButton() const { return m_pOk; }
    CButton* getCancelButton() const { return m_pCancel; }

private:
    void hide();

    BreedListFrame* m_pList;
    CBreedItemState* m_pDetails;
    CButton* m_pOk;
    CButton* m_pCancel;
    CTextView* m_pTitle;
    int m_partnerSex = 1;
    Chosen m_chosen;
    std::function<void()> m_cancelled;
};

} // namespace GEngine
