#pragma once
#include <cstdint>

#include "FzClient/shopFrame/GridDataDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CTitleBarFrame;
class PhotoGridFrame;

// The avatar picker (view id 13, modal, in the info centre): the 32 avatars in
// a paged grid, a preview of the one chosen (at first the current one), OK and
// cancel. OK asks the server to set the chosen avatar. The choice stays when the
// dialog closes; hiding returns the grid to page 1. Under the game lock.
class PhotoSetDialog : public CFrame {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr int kTitleText = 53356;
    static constexpr uint32_t kNoChoice = 0xFFFFFFFFu;
    // View ids.
    static constexpr int kTitleId = 1301;
    static constexpr int kPreviewId = 1302;
    static constexpr int kOkId = 1303;
    static constexpr int kCancelId = 1304;
    static constexpr int kGridFrameId = 1305;

    PhotoSetDialog();
    ~PhotoSetDialog() override;

    void onCreate() override;
    void setVisible(bool visible) override;

    // The chosen avatar: the preview shows it.
    void choose(uint32_t pictureId);
    // OK (apply) or cancel: the choice sent on OK, then hidden.
    void close(bool apply);

    uint32_t getChosen() const { return m_nChosen; }
    PhotoGridFrame* getGridFrame() const { return m_pGrid; }
    CView* getPreview() const { return m_pPreview; }

private:
    PhotoGridFrame* m_pGrid;
    CView* m_pPreview = nullptr;
    CTitleBarFrame* m_pTitleBar = nullptr;
    CButton* m_pOk = nullptr;
    CButton* m_pCancel = nullptr;
    uint32_t m_nChosen = kNoChoice;
};

// OK, cancel and the title bar's close.
class PhotoDialogCloseListener : public CUIMouseListener {
public:
    PhotoDialogCloseListener(PhotoSetDialog* dialog, bool apply) : m_pDialog(dialog), m_bApply(apply) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    PhotoSetDialog* m_pDialog;  // owns the button that owns this listener
    bool m_bApply;
};

// The grid's choice goes to the dialog.
class UpdataPhotoState : public GridDataDelegate {
public:
    explicit UpdataPhotoState(PhotoSetDialog* dialog) : m_pDialog(dialog) {}
    void didRecvPhotoSetGridData(unsigned index, unsigned pictureId) override;

private:
    PhotoSetDialog* m_pDialog;  // owns the grid that owns this delegate
};

} // namespace GEngine
