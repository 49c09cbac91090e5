#pragma once
#include <string>

#include "FzClient/AnimalBarScreens.h"
#include "FzClient/CameraScreens.h"
#include "FzClient/MainScreenDialogs.h"
#include "FzClient/guide/GuideOverlayScreens.h"
#include "FzClient/messFrame/InfoInputScreens.h"
#include "FzClient/mainFrame/MainScreenActions.h"
#include "FzClient/mainFrame/MainScreenLink.h"
#include "FzClient/protocol/IRewardAnimator.h"
#include "FzCore/base/CTimer.h"
#include "FzCore/ui/CUIMouseListener.h"

class TiXmlDocument;

namespace GEngine {

class CBaseUserInput;
class CDevice;
class CMessageBoxBase;
class CUIEventManager;
class CUIManager;
class ISceneManager;
class IVedioDriver;
class ToastPresenter;

// The game client: the one object through which the shell runs the game. After
// login the shell makes one, calls initClient() and SizeChange(), then
// RenderScene() once per display frame, forwards every touch, calls
// resetRetCode(0) when it resumes the game after one of its native screens, and
// deletes the object when the player leaves. The next login makes a new one.
//
// The only way back to the shell is ExitCode::s_RetCode, which every frame
// returns. Every member runs on the main thread (the GL thread).
class FzClient {
public:
    // The common message box's cancel button: hides the box, nothing else.
    class MessageBoxExitListener : public CUIMouseListener {
    public:
        explicit MessageBoxExitListener(CMessageBoxBase* box) : m_pBox(box) {}
        void mouseClicked(const CUIMouseEvent& ev) override;

    private:
        CMessageBoxBase* m_pBox;  // the UI manager's
    };

    // Reward animations asked for by reply handling go to the animation queue.
    class RewardAnimator : public IRewardAnimator {
    public:
        void showAnimation(int animId, int gold, int exp, int exp1, const std::string& text, int ms) override;
    };

    // Pictures of the common views (default package).
    static constexpr int kWaitingFirstTexture = 8098;
    static constexpr int kWaitingLastTexture = 8105;
    static constexpr int kWaitingIntervalMs = 150;
    static constexpr int kToastTexture = 8089;
    static constexpr int kMessageBoxTexture = 8088;
    static constexpr int kOkTexture = 8124;
    static constexpr int kCancelTexture = 8125;
    static constexpr int kPressedTexture = 8160;
    // The ranch camera's projection.
    static constexpr float kFieldOfView = 0.7853982f;
    static constexpr float kNearPlane = 1.0f;
    static constexpr float kFarPlane = 6800.0f;

    // The engine (device, touch routing to the 3D scene), every screen folder's
    // screens and the frame stack's link for reply handling
    // (installClientScreens), the system-font size map, the scene manager for
    // the data pool, and the bitmap fonts. Cannot fail visibly: without a font
    // file there are no bitmap fonts.
    FzClient();
    // Stops the pollers and the HTTP client first (joining their threads), then,
    // under the game lock, the reward animations, the frame stack and its link,
    // the view tree, the data pool (its animals while the scene is still there),
    // the device, the fonts and the text table; the code back to 0.
    ~FzClient();
    FzClient(const FzClient&) = delete;
    FzClient& operator=(const FzClient&) = delete;

    // The configuration, the camera, the common views, the game data, the welcome
    // screen and its first request. False at the first step that fails (its
    // reason in lastError()); nothing behind it has run and the game cannot go on.
    bool initClient();
    // The view's size in pixels (a height of 0 counts as 1): viewport, projection,
    // 3D input size, layout, under the game lock. The first call lets frames draw.
    void SizeChange(int width, int height);
    // One frame: touches, the 3D scene, the UI, under the game lock. Returns the
    // code for the shell. Before SizeChange nothing is drawn; the first frame after
    // it only clears and starts the frame clock.
    int RenderScene();
    // One touch down (up == 0) or up at view coordinates, origin top left; queued
    // for the next frame. The first argument is not used.
    void ProcessMouseUpDown(int unused, int up, int x, int y);
    void ProcessMouseMove(int x, int y);
    void resetRetCode(int code);

    // Steps of the above.
    bool InitFont();
    bool LoadConfigFiles();
    bool LoadTextureConfig();
    bool LoadMeshConfig();
    bool LoadModelConfig();
    bool LoadModelExtraConfig();
    bool SetUpSceneNodes();
    bool BuildViews();
    bool BuildCommonViews();
    bool BuildWaitingView();
    bool BuildToastView();
    bool BuildMessageBox();

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool isSized() const { return m_bSized; }
    CDevice* getDevice() const { return m_pDevice; }
    ISceneManager* getSceneManager() const { return m_pSceneMgr; }
    CUIManager* getUIManager() const { return m_pUIManager; }
    // Bitmap font sets the constructor registered.
    int fontSetCount() const { return m_nFontSets; }
    // Why the last step failed.
    const std::string& lastError() const { return m_strError; }

private:
    // Parses an entry of the configuration pack into doc; false (with the reason)
    // when the entry is missing or is not well-formed XML.
    bool readConfigEntry(const char* name, TiXmlDocument& doc);
    bool fail(const std::string& why);

    int m_width = 0;
    int m_height = 0;
    CDevice* m_pDevice = nullptr;
    ISceneManager* m_pSceneMgr = nullptr;
    CUIManager* m_pUIManager = nullptr;
    CUIEventManager* m_pEventMgr = nullptr;
    CBaseUserInput* m_pInput = nullptr;
    IVedioDriver* m_pDriver = nullptr;
    CTimer m_timer;
    bool m_bSized = false;
    bool m_bTimerStarted = false;
    int m_nFontSets = 0;
    std::string m_strError;
    ToastPresenter* m_pToastPresenter = nullptr;
    RewardAnimator m_rewardAnimator;
    // What replies ask of the main screen, and what its buttons do.
    MainScreenLink m_mainScreenLink;
    MainScreenActions m_mainScreenActions;
    // What taps in the ranch open, installed on the camera.
    CameraScreens m_cameraScreens;
    // What the single-animal screen's bars open of other screens.
    AnimalBarScreens m_animalBarScreens;
    // What the main screen opens of the dialogs.
    MainScreenDialogs m_mainScreenDialogs;
    // What the input acts' replies refresh.
    InfoInputScreens m_inputScreens;
    // What the native screens hide of the newcomer guide.
    GuideOverlayScreens m_guideScreens;
};

} // namespace GEngine
