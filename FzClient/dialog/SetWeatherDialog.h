#pragma once
#include <cstdint>

#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CTextView;

// The weather panel (view id 14, modal, in the info centre): the weather of the
// ranch shown, how long it lasts and what it does, and its buttons: set a
// weather (the store at the weather tool), use the weather cube when the weather
// allows it, close. Every showing builds its content anew from the data pool, so
// nothing made by an earlier build is kept. Under the game lock.
class SetWeatherDialog : public CFrame {
public:
    static constexpr int kBoardWidth = 360;
    static constexpr int kBoardHeight = 240;
    static constexpr int kTextColour = 2372487;
    static constexpr uint32_t kCubeItem = 11191;
    static constexpr int kWeatherToolType = 29;
    // e_weather_button_btn_type
    enum e_button { BTN_CALL = 0, BTN_CUBE = 1, BTN_CLOSE = 2 };
    // View ids (the buttons: kButtonIdBase + kind).
    static constexpr int kTitleId = 1401;
    static constexpr int kLineId = 1402;
    static constexpr int kDscpId = 1403;
    static constexpr int kButtonIdBase = 1410;
    // Texts.
    enum e_text {
        TEXT_TITLE = 41074,
        TEXT_LINE = 53074,
        TEXT_DSCP = 53075,
        TEXT_NO_CUBE = 51034,
        TEXT_NO_TOOL = 51041,
        TEXT_CUBE_OWN = 51005,
        TEXT_CUBE_VISITED = 9999,
    };

    SetWeatherDialog();

    void onCreate() override;
    // Shown: built anew first.
    void setVisible(bool visible) override;
    void updateWeather() { createSetWeatherDialog(); }
    void createSetWeatherDialog();

    void processTeastWeather();
    void processCallWeather();

    // Seconds the weather has left: WthFrom + WthPeriod - now, in 64 bits.
    static long long secondsLeft(uint32_t from, uint32_t period, long long now);

    CButton* getButton(int kind) const;
    CTextView* getLine() const { return m_pLine; }
    CTextView* getDscp() const { return m_pDscp; }
    e_whose_ranch getMadeFor() const { return m_eWhose; }

private:
    CButton* addButton(CView* board, int kind, int texture, CView* rightOf);

    // The ranch shown when made; each build follows the ranch shown then.
    e_whose_ranch m_eWhose;
    CTextView* m_pLine = nullptr;
    CTextView* m_pDscp = nullptr;
};

// A button of the weather panel, by kind.
class SetWeatherListener : public CUIMouseListener {
public:
    SetWeatherListener(SetWeatherDialog* dialog, int kind) : m_pDialog(dialog), m_nKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    SetWeatherDialog* m_pDialog;  // owns the button that owns this listener
    int m_nKind;
};

// The cube's reply: a toast, the visited friend's steal flag cleared, the info
// centre's form and the panel refreshed (found again by view id).
class SetWeatherDelegate : public GoodsActionDelegate {
public:
    void didCubeWeather() override;
};

} // namespace GEngine
