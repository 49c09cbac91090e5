#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;

// The menu of the info centre: three buttons switch its panels (info form,
// messages, tasks), the others open the ranking, the atlas, the match sign-up,
// the badges, the FAQ and the forum and chat pages. The task, chat and forum
// buttons are the owner's only. Under the game lock.
class UserMesButtonFrame : public CFrame {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 280;
    static constexpr int kViewId = 301;
    static constexpr int kPanelId = 401;
    // e_user_mes_button_btn_type
    enum e_type {
        TYPE_FORM = 1,
        TYPE_MESS = 2,
        TYPE_TASK = 3,
        TYPE_TASK4 = 5,
        TYPE_RANK = 9,
        TYPE_NONE = 10,
        TYPE_ATLAS = 11,
        TYPE_MATCH = 12,
        TYPE_BADGE = 13,
        TYPE_FORUM = 14,
        TYPE_CHAT = 15,
        TYPE_FAQ = 100,  // not a type of its own: the FAQ button's view id base
    };
    // View ids of the buttons: 410 + type.
    static constexpr int kButtonIdBase = 410;
    static int buttonId(int type) { return kButtonIdBase + type; }
    static constexpr int kAtlasId = 501;
    // Texts.
    static constexpr int kNoPageText = 53329;
    static constexpr int kForumText = 53384;
    static constexpr int kChatText = 53385;
    static constexpr int kNoMatchTitle = 53324;
    static constexpr int kForumChannel = 11901;

    // Shows one of the centre's panels: its info view 0 (form), 1 (messages)
    // or 2 (tasks).
    using PanelSwitch = std::function<void(int infoView)>;
    static constexpr int kFormView = 0;
    static constexpr int kMessView = 1;
    static constexpr int kTaskView = 2;

    explicit UserMesButtonFrame(PanelSwitch showPanel);

    void onCreate() override;

    void setLastType(int type) { m_nLastType = type; }
    int getLastType() const { return m_nLastType; }
    // Selection by the last type; the owner's buttons shown only at home.
    void updataMesButton();
    // A button of that type was clicked.
    void onClick(int type);
    // The FAQ page.
    static void openFaq();
    // The no-match box's button: the match page with the session values.
    static void openMatchPage();
    // The match page's address with the session values; the user id unsigned.
    static std::string matchPageUrl(const std::string& page, const std::string& session, uint32_t uid,
                                    const std::string& key);

    CButton* getButton(int type) const;

private:
    CButton* addButton(int type, int texture, int w, CView* above, bool left, int margin);
    void select(int type);

    PanelSwitch m_showPanel;
    int m_nLastType = TYPE_NONE;
    CView* m_pPanel = nullptr;
    CButton* m_pForm = nullptr;
    CButton* m_pMess = nullptr;
    CButton* m_pTask = nullptr;
    CButton* m_pTask4 = nullptr;
    CButton* m_pChat = nullptr;
    CButton* m_pForum = nullptr;
};

} // namespace GEngine
