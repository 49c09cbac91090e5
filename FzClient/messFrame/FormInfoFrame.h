#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CExpBarFrame;
class CFrameProperty;
class CLevelStarBar;
class CTextView;

// The info form: the profile of the ranch shown (designation, account, photo,
// sex, nick, level, stars, experience, money, animals and population, weather,
// signature) and the buttons to the photo and weather dialogs and the shell's
// nickname and feedback screens. The photo and nickname buttons are the owner's
// only. Under the game lock.
class FormInfoFrame : public CFrame {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 280;
    // View ids.
    enum e_view {
        ID_DESIGNATION = 321,
        ID_ACCOUNT,
        ID_PHOTO,
        ID_SEX,
        ID_NICK,
        ID_STARS,
        ID_EXP,
        ID_LEVEL,
        ID_PROPERTY,
        ID_WEATHER_ICON,
        ID_WEATHER_NAME,
        ID_ANIMALS,
        ID_POPULATION,
        ID_SIGNATURE,
        ID_PHOTO_BUTTON,
        ID_WEATHER_BUTTON,
        ID_FEEDBACK_BUTTON,
        ID_NICK_BUTTON,
    };
    // Buttons (e_forminfo_btn_type).
    enum e_button { BTN_NICK = 0, BTN_PHOTO = 1, BTN_FEEDBACK = 2, BTN_WEATHER = 3, BTN_PHOTO_VIEW = 6 };
    // Texts and pictures.
    enum e_text {
        TEXT_NO_DESIGNATION = 53311,
        TEXT_DESIGNATION = 53312,
        TEXT_ACCOUNT = 53313,
        TEXT_ANIMALS = 53314,
        TEXT_POPULATION = 53315,
        TEXT_NO_WEATHER = 53316,
        TEXT_SIGNATURE = 53317,
        TEXT_LEVEL = 53370,
    };
    static constexpr int kSexMaleTexture = 2100007;
    static constexpr int kSexFemaleTexture = 2100008;
    static constexpr int kButtonTextures[4] = {8151, 8152, 8149, 8150};  // by e_button 0..3
    // The channel that never shows the account line, and the parameter giving
    // the level from which a visited owner's account shows.
    static constexpr int kNoAccountChannel = 11901;
    static constexpr int kAccountLevelParam = 17;
    static constexpr int kMaxAnimals = 15;

    FormInfoFrame();

    void onCreate() override;
    void setVisible(bool visible) override;

    // Every view from the data pool.
    virtual void updataFormInfo();

    // The button's action (e_button).
    void onButton(int button);

    // The weather name line: the base scene's name, 53316 for none or one the
    // table lacks.
    static std::string weatherName(uint32_t weatherId);

private:
    CTextView* text(int id, int w, int h, CView* left, CView* top, int leftMargin, int topMargin);
    CView* picture(int id, int w, int h, CView* left, CView* top, int leftMargin, int topMargin);
    CButton* button(int id, int kind, CView* left, CView* top, int leftMargin);
    void place(CView* view, int w, int h, CView* left, CView* top, int leftMargin, int topMargin);

    CTextView* m_pDesignation = nullptr;
    CTextView* m_pAccount = nullptr;
    CView* m_pPhoto = nullptr;
    CView* m_pSex = nullptr;
    CTextView* m_pNick = nullptr;
    CLevelStarBar* m_pStars = nullptr;
    CExpBarFrame* m_pExp = nullptr;
    CTextView* m_pLevel = nullptr;
    CFrameProperty* m_pProperty = nullptr;
    CView* m_pWeatherIcon = nullptr;
    CTextView* m_pWeatherName = nullptr;
    CTextView* m_pAnimals = nullptr;
    CTextView* m_pPopulation = nullptr;
    CTextView* m_pSignature = nullptr;
    CButton* m_pPhotoBtn = nullptr;
    CButton* m_pNickBtn = nullptr;
};

} // namespace GEngine
