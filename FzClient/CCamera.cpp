/*
 * Runs the ranch view as a set of small state machines advanced once per frame by OnAnimate. A tap
 * is handled first, then the fly-in and the zoom, then either the return flight or the state of
 * the picked animal, and finally drags. A pick goes from approach through the animal's demo to
 * following; a new pick while following starts a switch, and a return clears all of these states.
 * The states share the position, the target and the input switch, so a step that turns input off
 * relies on its own ending to turn it on again.
 */
#include "FzClient/CCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/ICameraScreens.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/UiHelpers.h"
#include "FzCore/base/IRandomSource.h"
#include "FzCore/math/Matrix4f.h"
#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/ISceneCollisionManager.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

CCamera* CCamera::s_instance = nullptr;

namespace {

constexpr float kDragSlope = 1.732f;
constexpr float kDragScale = 0.25f;
// One unit of UpDown's argument changes the height by 2.5 percent of itself.
constexpr float kUpDownScale = 32.0f / 1280.0f;
constexpr float kUpDownFloor = 200.0f;
constexpr float kUpDownCeiling = 1480.0f;
constexpr float kFlightEnd = 1000.0f;

// Flight clocks count to 1000 but run faster than real time: the approach adds 2.5 per ms and
// takes 400 ms, the return adds 2 and takes 500 ms, a switch adds 1.5 and takes about 667 ms.
float progress(float clock) { return std::min(clock * 0.001f, 1.0f); }

} // namespace

CCamera* CCamera::getInstance(ISceneManager* manager) {
    if (!s_instance && manager) s_instance = new CCamera(manager);
    return s_instance;
}

CCamera::CCamera(ISceneManager* manager) : CCameraSceneNode(manager) {}

CCamera::~CCamera() {
    // Cleared so that peekInstance does not hand out a dead camera.
    if (s_instance == this) s_instance = nullptr;
}

void CCamera::InitCameral(int index) {
    if (index < 0 || index > 2) return;
    if (index == 2) index = 2 + static_cast<int>(getRandomSource()->below(2));
    static const Vector3df views[] = {
        Vector3df(1200, 450, 0),
        Vector3df(1200, 1850, 0),
        Vector3df(1200, 450, -450),
        Vector3df(1200, 450, 450),
    };
    // The index serves as both the start position and the fly-in state, so the order of the views
    // must match the branches in AnimatePos: 1 sinks from 1850, 2 raises z from -450, 3 lowers it
    // from 450. View 0 has no flight.
    m_flyInState = index;
    setPosition(views[index]);
}

void CCamera::setPickable(bool on) {
    m_bPickable = on;
    CCameraSceneNode::setPickable(on);
}

void CCamera::setInput(bool on) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->setUIInputEnabled(on);
}

void CCamera::setAllInput(bool on) {
    enableUserInput(on);
    setInput(on);
}

void CCamera::setPickId(int id) {
    // A switch moves the view from where the camera follows one animal to the next;
    // while it still flies to the first, that flight takes the new animal instead.
    if (m_pickId != -1 && id != -1 && m_bFollowing) {
        m_bSwitching = true;
        m_bAnimalView = true;
        m_switchClock = 0.0f;
        setAllInput(false);
        // SwitchingObject keeps the difference of these two as its viewing offset for the whole
        // flight, so both are stored before anything moves.
        m_switchStartPosition = getPosition();
        m_switchStartTarget = getTarget();
    }
    m_pickId = id;
}

void CCamera::cameraMoveBack() {
    // Only raises the flag; OnAnimate then runs MovingBack ahead of any pick state, and input
    // stays off until that flight ends.
    m_bReturning = true;
    setAllInput(false);
}

void CCamera::DetermineId(int nodeId) {
    if (nodeId == kGroundId) return;
    if (nodeId == kCribId) {
        OnCribHitted(nodeId);
        return;
    }
    OnAnimalHitted(nodeId);
}

void CCamera::OnCribHitted(int) {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_pScreens) m_pScreens->openFeedDialog();
}

AnimalObj3D* CCamera::actorById(int id) const {
    if (id == -1 || !m_sceneManager) return nullptr;
    // The cast turns nodes of other types into null, which is how OnAnimalHitted ignores them. The
    // actor is looked up by id on each use instead of being kept as a pointer, so callers must
    // handle null.
    return dynamic_cast<AnimalObj3D*>(m_sceneManager->getSceneNodeById(id));
}

AnimalObj3D* CCamera::getPickedActor() const { return actorById(m_pickId); }

int CCamera::guidedPickId(int id) const {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::peekInstance();
    // Outside step mode 1 of a running guide the tapped id passes through unchanged, as it does
    // when the own ranch has no active animal.
    if (!pool || !pool->m_guideData.isRunning() || pool->m_guideData.getStepMode() != 1) return id;
    const Animal* first = pool->getAnimalData(WHOSE_OWN_RANCH).getActiveAniaml();
    return first ? static_cast<int>(first->uID) : id;
}

Animal* CCamera::pickShownAnimal(int id) const {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::peekInstance();
    if (!pool) return nullptr;
    AnimalData& shown = pool->getCurRanchAnimalData();
    shown.setPickAnimal(id);
    return shown.getPickAnimal();
}

void CCamera::OnAnimalHitted(int id) {
    GENGINE_ASSERT_GAME_LOCK();
    // Decorations have node ids too; only an animal's actor is picked.
    if (!actorById(id)) return;
    m_bAnimalView = true;
    // Replaced only after the actor check, so the tap must still land on an animal even when the
    // guide decides which one is picked.
    id = guidedPickId(id);
    setPickId(id);
    showAnimalInfo(m_pickId);
}

void CCamera::showAnimalInfo(int id) {
    GENGINE_ASSERT_GAME_LOCK();
    Animal* animal = pickShownAnimal(id);
    if (m_pScreens) m_pScreens->showAnimalScreen(animal);
}

void CCamera::OnDoubleClick() {
    // Outside the animal view a double tap toggles between the far and near zoom limits; a zoom
    // already under way matches neither state and is left alone.
    if (!m_bAnimalView) {
        if (!isUserInputEnable()) return;
        if (m_zoomState == ZOOM_FAR) {
            m_zoomState = ZOOM_IN_START;
            // ZoomInOut gives input back once the zoom reaches its limit.
            enableUserInput(false);
        } else if (m_zoomState == ZOOM_NEAR) {
            m_zoomState = ZOOM_OUT_START;
            enableUserInput(false);
        }
        return;
    }
    if (m_pScreens)
        m_pScreens->closeAnimalScreen();
    else
        cameraMoveBack();
}

void CCamera::move(eCameraDirection d, float amount) {
    switch (d) {
    case CAMERA_FORWARD:
        moveForwardBack(amount);
        break;
    case CAMERA_BACK:
        moveForwardBack(-amount);
        break;
    case CAMERA_LEFT:
        moveLeftRight(-amount);
        break;
    case CAMERA_RIGHT:
        moveLeftRight(amount);
        break;
    default:
        break;
    }
}

void CCamera::moveForwardBack(float amount) {
    Vector3df view = getTarget() - getPosition();
    view.normalize();
    // The view is normalised, so the step length is amount times move speed. Moving the target by
    // the same step keeps the viewing direction and distance.
    const Vector3df step = view * (amount * getMoveSpeed());
    setPosition(getPosition() + step);
    setTarget(getTarget() + step);
}

void CCamera::moveLeftRight(float amount) {
    Vector3df side = (getTarget() - getPosition()).crossProduct(getUpVector());
    side.normalize();
    const Vector3df step = side * (amount * getMoveSpeed());
    setPosition(getPosition() + step);
    setTarget(getTarget() + step);
}

void CCamera::Surround(float degrees) {
    Matrix4f turn;
    turn.setRotationDegrees(Vector3df(0, degrees, 0));
    // Only the offset from the target is turned, and only about the vertical axis, so height and
    // distance stay the same.
    Vector3df offset = getPosition() - getTarget();
    turn.transformVect(offset);
    setPosition(getTarget() + offset);
}

bool CCamera::UpDown(float a) {
    const Vector3df pos = getPosition();
    const Vector3df target = getTarget();
    const float h = pos.y;
    // The change is proportional to the current height: from 450, an argument of 10 gives 450 *
    // 1.25 = 562.5.
    const float h2 = h * (1.0f + a * kUpDownScale);
    // The floor refuses only downward moves, so a camera that is already below it can still rise.
    if ((h2 <= kUpDownFloor && h2 < h) || h2 >= kUpDownCeiling) return false;
    const float f = h - target.y;
    const float g = h2 - target.y;
    const float dx = pos.x - target.x;
    const float dz = pos.z - target.z;
    const float m = dx * dx + dz * dz;
    // Straight above the target there is no horizontal way to keep the distance.
    if (!(m > 0.0f)) return false;
    // Squared horizontal distance that keeps the camera as far from the target as before. With the
    // target at the origin and the camera at (1200, 450, 0), rising to 562.5 leaves 1440000 -
    // 113906.25 = 1326093.75, so x shrinks to about 1151.6. A negative value means the height
    // difference alone exceeds the distance.
    const float s = m - (g * g - f * f);
    if (s < 0.0f) return false;
    const float k = std::sqrt(s / m);
    setPosition(Vector3df(target.x + dx * k, h2, target.z + dz * k));
    return true;
}

bool CCamera::Zoom(float d) {
    const Vector3df target = getTarget();
    const Vector3df offset = getPosition() - target;
    const float length = offset.getLength();
    // With no distance there is no direction to move along.
    if (!(length > 0.0f)) return false;
    const Vector3df unit = offset / length;
    const Vector3df moved = offset + unit * d;
    const float sq = moved.getLengthSQ();
    // A step through the target is too near, not far: the camera stays on its side.
    if (moved.dotProduct(unit) <= 0.0f || sq < kMinDistance * kMinDistance) {
        // From a distance of 1000, a step of -400 would end at 600, so the camera is set to 650
        // and false is returned. ZoomInOut takes that false as the end of its zoom.
        setPosition(target + unit * kMinDistance);
        return false;
    }
    if (sq > kMaxDistance * kMaxDistance) {
        setPosition(target + unit * kMaxDistance);
        return false;
    }
    setPosition(target + moved);
    return true;
}

void CCamera::ZoomInOut(float dt) {
    switch (m_zoomState) {
    case ZOOM_IN_START:
        m_zoomStep = 0;
        m_zoomState = ZOOM_IN;
        break;
    case ZOOM_IN:
        ++m_zoomStep;
        // The step grows with each frame, so the zoom accelerates. At 16 ms per frame the steps
        // are 8, 16, 24 and so on; from 1500 the fourteenth ends at 660 and the fifteenth is
        // clamped to 650, which ends the zoom.
        if (!Zoom(-(static_cast<float>(m_zoomStep) * dt * 0.5f))) {
            m_zoomState = ZOOM_NEAR;
            enableUserInput(true);
        }
        break;
    case ZOOM_OUT_START:
        m_zoomStep = 0;
        m_zoomState = ZOOM_OUT;
        break;
    case ZOOM_OUT:
        ++m_zoomStep;
        if (!Zoom(static_cast<float>(m_zoomStep) * dt * 0.5f)) {
            m_zoomState = ZOOM_FAR;
            enableUserInput(true);
        }
        break;
    default:
        break;
    }
}

void CCamera::AnimatePos(float dt) {
    if (m_flyInState >= 1 && m_flyInState <= 3) {
        enableUserInput(false);
        m_skippedFrames = 0;
        // Start states 1 to 3 become running states 4 to 6, so this setup runs once per flight.
        m_flyInState += 3;
    }
    if (m_flyInState < 4 || m_flyInState > 6) return;
    // A long frame would make the flight jump; a few are waited out.
    if (dt >= kLongFrameMs && m_skippedFrames < kMaxSkippedFrames) {
        // The count is reset only at the start and end of a flight, so ten long frames are the
        // allowance for the whole flight. After that long frames move the camera too, and the
        // flight still finishes on a slow device.
        ++m_skippedFrames;
        return;
    }
    Vector3df p = getPosition();
    bool done = false;
    if (m_flyInState == 4) {
        // Sinking from 1850 to 450 at 1.5 per ms takes about 933 ms.
        if (p.y >= kFlyInHeight) p.y -= 1.5f * dt;
        if (p.y <= kFlyInHeight) {
            // Snaps away the overshoot of the last frame, so the flight ends exactly at its
            // height.
            p.y = kFlyInHeight;
            done = true;
        }
    } else if (m_flyInState == 5) {
        if (p.z <= 0.0f) p.z += dt;
        if (p.z >= 0.0f) {
            p.z = 0.0f;
            done = true;
        }
    } else {
        if (p.z >= 0.0f) p.z -= dt;
        if (p.z <= 0.0f) {
            p.z = 0.0f;
            done = true;
        }
    }
    setPosition(p);
    if (done) {
        enableUserInput(true);
        m_flyInState = 0;
        m_skippedFrames = 0;
    }
}

Vector3df CCamera::lookPointOf(AnimalObj3D* actor) const {
    // The sideways axis comes from the current view, so the look point depends on where the camera
    // stands as well as on the animal.
    Vector3df side = (getTarget() - getPosition()).crossProduct(getUpVector());
    side.normalize();
    return actor->getPosition() + m_lookOffset + side * m_sideOffset;
}

void CCamera::showAnimal(AnimalObj3D* actor) {
    Vector3df at = getPosition();
    actor->demoAnimal(at);
    // While this is set OnAnimate calls Showing instead of FollowObject, so the camera does not
    // follow until the actor's repeat count drops below one.
    m_bShowing = true;
}

void CCamera::MoveToObject(float dt) {
    AnimalObj3D* actor = getPickedActor();
    if (!actor) return;
    if (!m_bApproaching) {
        m_bApproaching = true;
        m_approachClock = 0.0f;
        // The view before the approach becomes the home that MovingBack returns to. A pick changed
        // during the approach does not pass here again, so home and clock are kept.
        m_homePosition = getPosition();
        m_homeTarget = getTarget();
        m_bHomeSaved = true;
    }
    m_approachClock += 2.5f * dt;
    actor->setStepped(true);
    actor->CaculateOffset(dt, nullptr);
    // Recomputed each frame because the animal may be walking. Interpolating from the fixed home
    // view instead of the last position makes the flight end on the latest goal.
    const Vector3df goal = lookPointOf(actor);
    const float f = progress(m_approachClock);
    // The camera ends 500 short of the look point, on the line from home.
    Vector3df back = m_homePosition - goal;
    back.normalize();
    const Vector3df end = goal + back * kApproachShort;
    setTarget(m_homeTarget.getInterpolated(goal, f));
    setPosition(m_homePosition.getInterpolated(end, f));
    if (m_approachClock >= kFlightEnd) {
        m_bApproaching = false;
        m_bFollowing = true;
        // FollowObject measures the animal's movement from this point, so it must match the goal
        // the camera has just reached.
        m_followPoint = goal;
        showAnimal(actor);
    }
}

void CCamera::FollowObject(float dt) {
    AnimalObj3D* actor = getPickedActor();
    if (!actor) return;
    actor->setStepped(true);
    actor->CaculateOffset(dt, nullptr);
    const Vector3df look = lookPointOf(actor);
    // Position and target shift by the same amount, which keeps distance and angle, including
    // those the user set by dragging. The point is not updated during the demo, so the first call
    // afterwards catches up with any movement in one step.
    const Vector3df delta = look - m_followPoint;
    setPosition(getPosition() + delta);
    setTarget(getTarget() + delta);
    m_followPoint = look;
}

void CCamera::Showing() {
    AnimalObj3D* actor = getPickedActor();
    if (!actor || actor->getRepeatCount() < 1) m_bShowing = false;
}

void CCamera::SwitchingObject(float dt) {
    AnimalObj3D* actor = getPickedActor();
    if (!actor) {
        // The animal went away mid-switch: stay, and give the touches back.
        m_bSwitching = false;
        m_switchClock = 0.0f;
        setAllInput(true);
        return;
    }
    m_switchClock += 1.5f * dt;
    const Vector3df look = lookPointOf(actor);
    // Constant through the switch: the camera slides sideways to the new animal without turning or
    // changing its distance.
    const Vector3df offset = m_switchStartPosition - m_switchStartTarget;
    const Vector3df target = m_switchStartTarget.getInterpolated(look, progress(m_switchClock));
    setTarget(target);
    setPosition(target + offset);
    if (m_switchClock >= kFlightEnd) {
        setTarget(look);
        setPosition(look + offset);
        m_followPoint = look;
        m_bSwitching = false;
        m_switchClock = 0.0f;
        showAnimal(actor);
        setAllInput(true);
    }
}

void CCamera::MovingBack(float dt) {
    if (!m_bReturnStarted) {
        m_bReturnStarted = true;
        m_returnClock = 0.0f;
        m_returnStartPosition = getPosition();
        m_returnStartTarget = getTarget();
        // Dropped at the start, so the animal no longer counts as picked while the camera flies
        // home.
        m_pickId = -1;
    }
    m_returnClock += 2.0f * dt;
    // Without a saved home the current view stands in for it, and the condition below then ends
    // the return in its first call.
    const Vector3df homePosition = m_bHomeSaved ? m_homePosition : m_returnStartPosition;
    const Vector3df homeTarget = m_bHomeSaved ? m_homeTarget : m_returnStartTarget;
    const float f = progress(m_returnClock);
    setPosition(m_returnStartPosition.getInterpolated(homePosition, f));
    setTarget(m_returnStartTarget.getInterpolated(homeTarget, f));
    if (m_returnClock >= kFlightEnd || !m_bHomeSaved) {
        setPosition(homePosition);
        setTarget(homeTarget);
        // Clearing every state together makes the next pick begin with a fresh approach, which
        // saves a new home.
        m_bReturning = false;
        m_bReturnStarted = false;
        m_bFollowing = false;
        m_bApproaching = false;
        m_bSwitching = false;
        m_bShowing = false;
        m_bAnimalView = false;
        m_pickId = -1;
        setAllInput(true);
    }
}

void CCamera::handleTap() {
    // Input and scene manager are not checked here because OnAnimate calls this only after finding
    // both.
    CBaseUserInput* input = m_sceneManager->getActivateInput();
    const CBaseUserInput::Point& down = input->getTouchDownPoint();
    const CBaseUserInput::Point& up = input->getTouchUpPoint();
    // A finger that travelled 20 scaled units or more on either axis was dragging, so its release
    // is not a tap.
    if (std::abs(up.x - down.x) >= ScaleX(20) || std::abs(up.y - down.y) >= ScaleY(20)) return;
    if (m_bPickable) {
        ISceneCollisionManager* collision = m_sceneManager->getSceneCollisionManager();
        ISceneNode* hit =
            collision ? collision->getSceneNodeFromScreenCoordinatesBB(CPoint2di(down.x, down.y)) : nullptr;
        if (hit) {
            DetermineId(hit->getID());
            // Keeps a tap that hit a node from completing a double tap.
            m_bHasLastTap = false;
        }
    }
    if (m_bHasLastTap && m_runningTime - m_lastTapTime < kDoubleTapMs) {
        // The pair is used up: with taps at 0, 300 and 600 ms the second is a double tap and the
        // third counts as a first one again.
        m_bHasLastTap = false;
        OnDoubleClick();
    } else {
        m_bHasLastTap = true;
        m_lastTapTime = m_runningTime;
    }
}

void CCamera::handleDrag() {
    CBaseUserInput* input = m_sceneManager->getActivateInput();
    const float dx = static_cast<float>(input->getMoveX());
    const float dy = static_cast<float>(input->getMoveY());
    // Drags count as vertical only when steeper than about 60 degrees. A move of (10, 15) turns
    // the camera by -2.5 degrees, while (5, 20) calls UpDown(5) and raises the height by 12.5
    // percent.
    if (std::fabs(dx) * kDragSlope >= std::fabs(dy))
        Surround(-dx * kDragScale);
    else
        UpDown(dy * kDragScale);
}

void CCamera::OnAnimate(float dt, void*) {
    if (m_bFirstFrame) {
        m_bFirstFrame = false;
        updateAbsolutePosition();
        // The walk after this call brings it up to date with this frame's moves.
        setFlag(FLAG_ABSOLUTE_CURRENT, false);
    }
    m_runningTime += dt;
    CBaseUserInput* input = m_sceneManager ? m_sceneManager->getActivateInput() : nullptr;
    // Handled before the state steps, so a pick or a zoom begun by this tap starts moving in the
    // same frame.
    if (input && isUserInputEnable() && input->isTouchUp(0)) handleTap();

    AnimatePos(dt);
    ZoomInOut(dt);

    // The return wins over any pick. Below it, a switch is tested before the demo, so a new pick
    // need not wait for the demo to end.
    if (m_bReturning) {
        MovingBack(dt);
    } else if (m_pickId != -1) {
        if (!m_bFollowing)
            MoveToObject(dt);
        else if (m_bSwitching)
            SwitchingObject(dt);
        else if (m_bShowing)
            Showing();
        else
            FollowObject(dt);
    }

    if (input) {
        // Asked again because the steps above may have switched input on or off.
        if (isUserInputEnable() && input->isDraging()) handleDrag();
        // Done even while input is off, so touches made during a flight are discarded and a
        // release is not handled twice.
        input->resetUserInput();
    }
}

void CCamera::Render(float, void*) { renderLookAt(); }

} // namespace GEngine
