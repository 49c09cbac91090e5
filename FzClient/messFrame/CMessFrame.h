#pragma once
#include "FzClient/commctrl/QvMidFrame.h"

namespace GEngine {

class CFrame;
class CMessItemFrame;
class FormInfoFrame;
class TaskContentFrame;
class UserMesButtonFrame;

// The info centre (view id 6): on the left one of three panels, the info form,
// the message lists or the task tab; on the right the menu. Opened by the main
// screen on a route (the panel or the message kind it shows first); popping it
// returns it to the info form. Under the game lock.
class CMessFrame : public QvMidFrame {
public:
    static constexpr int kBackgroundTexture = 8071;
    static constexpr int kFormTitleTexture = 8078;
    static constexpr int kMessTitleTexture = 8076;
    // Sections refreshed for: broadcast, system, private, dynamics and news; a
    // visited ranch has no private messages.
    static constexpr int kOwnMask = 248;
    static constexpr int kVisitedMask = 216;
    static constexpr int kPanelWidth = 320;
    static constexpr int kPanelHeight = 280;
    // View ids of the panels.
    static constexpr int kMessPanelId = 302;
    static constexpr int kFormPanelId = 303;
    static constexpr int kTaskPanelId = 304;
    // The day gift's texts.
    static constexpr int kNoDayGiftText = 34251;
    static constexpr int kDayGiftPrefixText = 51051;

    // e_infoview_btn_type (the menu asks for them by number)
    enum e_info_view { VIEW_FORM = 0, VIEW_MESS = 1, VIEW_TASK = 2 };

    CMessFrame();

    void init() override;
    void frameWillShow() override;
    void frameWillHiden(bool popped) override;
    void frameWillUpdate(int ownMask, int friendMask) override;

    // Shows that panel (others: none) and refreshes it.
    void setInfoView(int view);
    // The message panel on the kind's tab with the message at index selected.
    void locateMessByIndex(int kind, int index);
    // Refreshes the panel shown.
    void frameContentUpdate();
    void updataFormInfo();
    void updateMessFrame();
    void updataTaskContent();
    // Asks for the day gift when the own record has one, else says it was taken.
    // Needs no instance: the main screen asks without opening the centre.
    static void processDayGift();

    CMessItemFrame* getMessPanel() const { return m_pMessItem; }
    FormInfoFrame* getFormPanel() const { return m_pFormInfo; }
    UserMesButtonFrame* getMenu() const { return m_pMenu; }
    TaskContentFrame* getTaskPanel() const { return m_pTask; }

private:
    CMessItemFrame* m_pMessItem;
    FormInfoFrame* m_pFormInfo;
    UserMesButtonFrame* m_pMenu;
    TaskContentFrame* m_pTask;
};

} // namespace GEngine
