#pragma once
#include <memory>

#include "FzClient/commctrl/ListFrame.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

// The paged list of one message kind (e_mess_act), with a spinner pager in its
// footer: system messages one a page, dynamics five, the others three. Broadcast
// and private lists carry a write button beside the pager unless it is switched
// off. Rows show the messages of the ranch now shown. Under the game lock.
class CNewsListFrame : public ListFrame {
public:
    // View ids and pictures.
    static constexpr int kWriteButtonId = 98;
    static constexpr int kRowTexture = 8179;
    static constexpr int kMaskTexture = 8180;
    static constexpr int kWriteTexture = 8153;
    static constexpr int kPressedTexture = 8160;

    explicit CNewsListFrame(int kind);
    ~CNewsListFrame() override;

    // Rows a page of a kind (0 for no kind of the table).
    static int rowsOfKind(int kind);

    // The write button: on for broadcast and private lists when made.
    void withBrd(bool on) { m_bWithBrd = on; }
    bool hasWriteButton() const { return m_bWithBrd && (m_nKind == 1 || m_nKind == 4); }
    // Where the message dialog opens (the list's screen); without one rows open nothing.
    void setDialogParentFrame(CView* parent) { m_pDialogParent = parent; }
    CView* getDialogParentFrame() const { return m_pDialogParent; }
    // Page and highlight back to the start.
    void uiSateReset();
    // The message at index: page index / rows + 1, position index % rows.
    void locateMessByIndex(int index);
    // The message shown at that place, or null.
    struct BaseMess* messageAt(int page, int position) const;

    int getKind() const { return m_nKind; }
    // The message dialog opened last, while it lives.
    class CMessDialog* getMessDialog() const;

    // ListFrame
    int numberOfRowsInList() override;
    int numberOfPage() override;
    void didSelectRowAt(int page, int position, bool byUser) override;
    void getCellView(int position, int page, CView* cell) override;
    int getRowHeight(int listHeight, int position) override;
    CMaskView* getMaskView(CMaskView* proposed) override;
    void pageHasChange(e_list_page_act act, int newPage) override;
    CView* getListFooter(CView* footer, SpinFrame* spinner) override;

private:
    int m_nKind;
    int m_nRows;
    bool m_bWithBrd;
    CView* m_pDialogParent = nullptr;
    // The dialog parent owns the dialog; it may go before the list does.
    std::unique_ptr<CViewGuard> m_pDialog;
};

} // namespace GEngine
