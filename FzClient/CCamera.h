#pragma once
#include "FzCore/scene/CCameraSceneNode.h"

namespace GEngine {

class Animal;
class AnimalObj3D;
class ICameraScreens;

enum eCameraDirection {
    CAMERA_FORWARD = 1,
    CAMERA_BACK = 2,
    CAMERA_LEFT = 3,
    CAMERA_RIGHT = 4,
};

// The ranch camera. It flies in when a ranch is entered, orbits the ranch centre and
// moves up and down on drags, zooms on a double tap, turns a tap into a pick (an
// animal, the feeding crib or nothing), flies to a picked animal and follows it,
// switches between animals and flies back to its home view. During its flights it
// switches both its own touch input and the UI's off.
//
// One instance, owned by the scene manager once added as its camera. Frame thread,
// under the game lock. Times are frame times in ms, distances scene units.
class CCamera : public CCameraSceneNode {
public:
    enum eZoomState {
        ZOOM_FAR = 1,
        ZOOM_NEAR = 2,
        ZOOM_IN_START = 3,
        ZOOM_IN = 4,
        ZOOM_OUT_START = 5,
        ZOOM_OUT = 6,
    };

    static constexpr int kGroundId = 11203;
    static constexpr int kCribId = 11206;
    static constexpr float kMinDistance = 650.0f;
    static constexpr float kMaxDistance = 1500.0f;
    static constexpr float kDoubleTapMs = 400.0f;
    static constexpr float kLongFrameMs = 125.0f;
    static constexpr int kMaxSkippedFrames = 10;
    static constexpr float kFlyInHeight = 450.0f;
    static constexpr float kApproachShort = 500.0f;

    // Made by the first call, which must pass the scene manager.
    static CCamera* getInstance(ISceneManager* manager);
    static CCamera* peekInstance() { return s_instance; }
    ~CCamera() override;

    // 0 (1200, 450, 0), 1 (1200, 1850, 0), 2 (1200, 450, -450) or (1200, 450, 450) at
    // random; above 2 ignored. Starts the fly-in of that view.
    void InitCameral(int index);

    // Taps pick only while pickable.
    void setPickable(bool on) override;
    bool getPickable() const override { return m_bPickable; }
    // The UI manager's touch switch.
    void setInput(bool on);
    // Starts a switch to id when the camera is following an animal.
    void setPickId(int id);
    int getPickId() const { return m_pickId; }
    void cameraMoveBack();
    void DetermineId(int nodeId);
    void OnCribHitted(int id);
    void OnAnimalHitted(int id);
    void showAnimalInfo(int id);
    void OnDoubleClick();

    virtual void move(eCameraDirection d, float amount);
    void moveForwardBack(float amount);
    void moveLeftRight(float amount);
    void Surround(float degrees);
    // False when refused.
    bool UpDown(float a);
    // False when clamped to a zoom limit (or the camera stands on its target).
    bool Zoom(float d);
    void ZoomInOut(float dt);
    void AnimatePos(float dt);
    void MoveToObject(float dt);
    void FollowObject(float dt);
    void SwitchingObject(float dt);
    void Showing();
    void MovingBack(float dt);

    void OnAnimate(float dt, void* data) override;
    void Render(float time, void* data) override;

    // Not owned; null: no screens open.
    void setScreens(ICameraScreens* screens) { m_pScreens = screens; }
    ICameraScreens* getScreens() const { return m_pScreens; }

    // The actor of the picked animal, or null.
    AnimalObj3D* getPickedActor() const;
    // Where the camera looks at an actor from: its position, the look offset and the
    // side offset.
    Vector3df lookPointOf(AnimalObj3D* actor) const;

    int getZoomState() const { return m_zoomState; }
    int getFlyInState() const { return m_flyInState; }
    int getSkippedFrames() const { return m_skippedFrames; }
    bool isFollowing() const { return m_bFollowing; }
    bool isApproaching() const { return m_bApproaching; }
    bool isReturning() const { return m_bReturning; }
    bool isSwitching() const { return m_bSwitching; }
    bool isShowing() const { return m_bShowing; }
    bool isAnimalView() const { return m_bAnimalView; }
    const Vector3df& getHomePosition() const { return m_homePosition; }
    const Vector3df& getHomeTarget() const { return m_homeTarget; }
    const Vector3df& getFollowPoint() const { return m_followPoint; }
    float getRunningTime() const { return m_runningTime; }

private:
    explicit CCamera(ISceneManager* manager);
    // The actor with that scene-node id, or null.
    AnimalObj3D* actorById(int id) const;
    void showAnimal(AnimalObj3D* actor);
    // While the newcomer guide points at the active animal, every pick is that one.
    int guidedPickId(int id) const;
    // Makes the animal the shown ranch's pick and returns its record (null if none).
    Animal* pickShownAnimal(int id) const;
    // Camera input and the UI's touch together.
    void setAllInput(bool on);
    void handleTap();
    void handleDrag();

    static CCamera* s_instance;

    ICameraScreens* m_pScreens = nullptr;
    bool m_bFirstFrame = true;
    bool m_bPickable = true;
    int m_pickId = -1;
    bool m_bFollowing = false;
    Vector3df m_followPoint;
    Vector3df m_lookOffset{0, 45, 0};
    float m_sideOffset = 60.0f;
    bool m_bApproaching = false;
    float m_approachClock = 0.0f;
    Vector3df m_homePosition;
    Vector3df m_homeTarget;
    bool m_bHomeSaved = false;
    bool m_bReturning = false;
    bool m_bReturnStarted = false;
    float m_returnClock = 0.0f;
    Vector3df m_returnStartPosition;
    Vector3df m_returnStartTarget;
    bool m_bSwitching = false;
    float m_switchClock = 0.0f;
    bool m_bAnimalView = false;
    Vector3df m_switchStartPosition;
    Vector3df m_switchStartTarget;
    bool m_bShowing = false;
    int m_zoomState = ZOOM_FAR;
    int m_flyInState = 0;
    int m_skippedFrames = 0;
    int m_zoomStep = 0;
    float m_runningTime = 0.0f;
    // A tap that a second one within the double-tap time makes a double tap.
    bool m_bHasLastTap = false;
    float m_lastTapTime = 0.0f;
};

} // namespace GEngine
