/*
 * Moves one ranch animal about and picks its model, ring and status icon from the owner's record.
 * placeAnimals sets the model before the actor enters the scene, as the first goal depends on the
 * radius. OnAnimate then drives the states in CaculateOffset: walk a leg, play an action, turn,
 * walk again. Steps are tested against the totem at the origin and against other actors through
 * the shared CHerdGrid, which is told of moves on the ground and invalidated when an actor comes
 * or goes or a model changes. Icon and ring are child nodes, found again by id range.
 */
#include "FzClient/AnimalObj3D.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "FzClient/AnimalHelper.h"
#include "FzClient/CHerdGrid.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/scene/CShadowSceneNode.h"
#include "FzCore/scene/IModel.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

namespace {

// Icon textures by state.
constexpr int kMatureIcon = 8052;
constexpr int kHungryIcon = 8053;
constexpr int kWaitIcon = 8054;
constexpr int kBearIcon = 8055;
constexpr int kSickIcon = 8056;
constexpr int kHeatIcon = 8057;
// Feed items whose picture is the icon.
constexpr uint32_t kFirstPicturedFeed = 10925;
// Both ends belong to the range, and the feed's item id serves as the texture id: feed 10926 shows
// texture 10926.
constexpr uint32_t kLastPicturedFeed = 10928;

// Child id ranges (exclusive bounds) of the icon and the ring.
constexpr int kIconLow = 1, kIconHigh = 10;
// The ids given by setBillBoard and addShadow have to lie strictly between these bounds, 12 to 14
// for a ring, or the clearing functions no longer find the child.
constexpr int kRingLow = 11, kRingHigh = 15;

// LOOK_KEEP reuses the model id stored in the owner and leaves texture and ring alone; the other
// looks choose all three from the kind.
enum eLook { LOOK_YOUNG, LOOK_GROWN, LOOK_PET, LOOK_KEEP };

void destroyChildren(const std::vector<ISceneNode*>& nodes) {
    for (ISceneNode* n : nodes) n->release();
}

// The kind that stands in for a kind this bundle does not know: the first of the
// collection, so an animal the server has and the base data lacks still shows.
const tag_base_animal_info* standInKind() {
    CDataPool* pool = CDataPool::peekInstance();
    return pool ? pool->valueBaseAnimalByMaskIndex(0) : nullptr;
}

} // namespace

// A new actor changes the herd, so the grid is invalidated here and again in the destructor.
AnimalObj3D::AnimalObj3D(ISceneManager* manager, Animal* owner) : CObject3D(manager), m_owner(owner) {
    setActionId(ACTION_WALK);
    CHerdGrid::invalidate();
}

AnimalObj3D::~AnimalObj3D() {
    CHerdGrid::invalidate();
    holdIconTexture(nullptr);
    holdRingTexture(nullptr);
}

// Gives null for a null animal and for one whose 3D object is of another class, so callers have to
// test the result.
AnimalObj3D* AnimalObj3D::of(const Animal* animal) {
    return animal ? dynamic_cast<AnimalObj3D*>(animal->getObject3D()) : nullptr;
}

// The actor leaves its parent before its reference is given up; it must not be used after this
// call.
void AnimalObj3D::destroyActor() {
    GENGINE_ASSERT_GAME_LOCK();
    Detach();
    release();
}

AnimalData* AnimalObj3D::shownAnimals() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::peekInstance();
    return pool ? &pool->getCurRanchAnimalData() : nullptr;
}

// A pending animal gets its actor placed once; the flag is cleared even when it has no actor, so
// later calls only refresh its model. Every active animal has its icon updated.
void AnimalObj3D::placeAnimals(AnimalData& animals, ISceneManager* manager) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!manager) return;
    for (int i = 0; i < animals.getActiveAniamlSize(); ++i) {
        Animal* a = animals.valueActiveAnimalByIndex(i);
        if (a->bPlacePending) {
            a->setObject3DId(static_cast<int>(a->uID));
            if (AnimalObj3D* actor = of(a)) {
                a->autoSetModelId();
                actor->placeInScene(manager);
            }
            a->bPlacePending = false;
        } else {
            a->autoSetModelId();
        }
        a->updateBillBoard();
    }
}

// The node joins the scene even when initStartPos declines to choose a place.
void AnimalObj3D::placeInScene(ISceneManager* manager) {
    initStartPos();
    if (manager) manager->addSceneNode(this);
}

bool AnimalObj3D::initStartPos() {
    if (!m_owner) return false;
    // Animals other than pets get no start place while their stage is 0 or 1.
    if (!m_owner->isPet() && m_owner->uCurSeason <= 1) return false;
    AnimalData* data = shownAnimals();
    const int n = data ? data->getActiveAniamlSize() : 0;
    if (n <= 0) return false;
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (data->valueActiveAnimalByIndex(i) == m_owner) k = i;
    // Spreads the herd around the circle by place in the list. With 4 animals the spacing is 45 /
    // 4 = 11 steps, so the one at index 2 starts in direction 22, which is 176 degrees.
    m_directionIndex = AnimalHelper::wrap(k * (AnimalHelper::kDirections / n));
    const Vector3df dir = AnimalHelper::direction(m_directionIndex);
    Vector3df p = getPosition();
    p.x = dir.x * kStartDistance;
    p.z = dir.z * kStartDistance;
    setPosition(p);
    // The goal is drawn in by the radius, so that the animal's edge and not its centre reaches
    // kGoalDistance.
    m_goal = dir * (kGoalDistance - radius());
    m_goal.y = p.y;
    startLeg();
    return true;
}

// A jump from outside also resets the last step; otherwise others would go on testing against the
// place the animal left. The walk itself uses CObject3D::setPosition and keeps m_lastStep on its
// own.
void AnimalObj3D::setPosition(const Vector3df& p) {
    CObject3D::setPosition(p);
    m_start = p;
    m_lastStep = p;
    groundMoved();
}

void AnimalObj3D::groundMoved() { CHerdGrid::shared().moved(m_owner, getPosition(), m_lastStep); }

void AnimalObj3D::OnAnimate(float dt, void* data) {
    // A place set past the actor's own setters is taken up before it steps.
    groundMoved();
    // A set m_bStepped means this frame's step is already done; it suppresses one step and is then
    // cleared.
    if (!m_bStepped) CaculateOffset(dt, data);
    m_bStepped = false;
}

void AnimalObj3D::setModelId(int id) {
    IModel* before = m_model;
    CObject3D::setModelId(id);
    if (m_model && m_model != before) {
        // Only the height follows the new model. The base setter is used so that the leg's start
        // and the last step stay as they are.
        Vector3df p = getPosition();
        p.y = getPosY1();
        CObject3D::setPosition(p);
    }
    // The radius goes with the model.
    if (m_model != before) CHerdGrid::invalidate();
}

void AnimalObj3D::setActionId(int id) {
    m_action = id;
    m_actionId = id;
    const bool set = m_model && m_model->setActionId(id);
    // An action is counted only when the model accepted it and it is not the walk, which has no
    // end to wait for.
    m_bActionCounted = set && id != ACTION_WALK;
    if (m_bActionCounted) m_model->setRepeatCounter(2);
}

int AnimalObj3D::getRepeatCount() const { return m_model ? m_model->getRepeatCounter() : 0; }

// The first match wins: a hungry animal in heat moves at a quarter of the base speed, not at four
// times. Pets depend only on whether they rest.
float AnimalObj3D::getMoveSpeed() const {
    const float speed = CObject3D::getMoveSpeed();
    if (!m_owner) return speed;
    if (const Pet* pet = m_owner->getPet()) return pet->isResting() ? speed * 0.5f : speed;
    if (m_owner->uHunger || m_owner->uBear || m_owner->uWait) return speed * 0.25f;
    if (m_owner->uNeedSex) return speed * 4.0f;
    return speed;
}

// Chooses the look from the stage: 1 keeps the stored model, 2 is young, 3 is young only while
// uWait is set, and anything else is grown. Pets always have their own look, which uses the large
// model.
void AnimalObj3D::autoSetModel() {
    if (!m_owner) return;
    const tag_base_animal_info* kind = m_owner->pKind ? m_owner->pKind : standInKind();
    if (!kind) return;
    const uint32_t stage = m_owner->uCurSeason;
    eLook look;
    if (m_owner->isPet())
        look = LOOK_PET;
    else if (stage == 1)
        look = LOOK_KEEP;
    else if (stage == 2 || (stage == 3 && m_owner->uWait))
        look = LOOK_YOUNG;
    else
        look = LOOK_GROWN;
    auto modelOf = [look, this](const tag_base_animal_info* k) {
        return look == LOOK_KEEP ? m_owner->nModelId : look == LOOK_YOUNG ? k->Model_S : k->Model_L;
    };

    int modelId = modelOf(kind);
    setModelId(modelId);
    // The id is read back from the model, since asking for one does not prove it was loaded.
    if (!m_model || m_model->getModelId() != modelId) {
        // The bundle lacks that model: show the stand-in kind's instead.
        const tag_base_animal_info* standIn = standInKind();
        if (standIn && standIn != kind && look != LOOK_KEEP) {
            kind = standIn;
            modelId = modelOf(kind);
            setModelId(modelId);
        }
    }
    if (!m_model) return;
    m_owner->nModelId = m_model->getModelId();

    if (look != LOOK_KEEP) {
        setTextureId(look == LOOK_YOUNG ? kind->Tex1 : kind->Tex2, std::string());
        if (look == LOOK_PET)
            addShadow(kPetRing, 2);
        else if (m_owner->uLigation)
            removeShadow();
        else
            addShadow(m_owner->nSex ? kMaleRing : kFemaleRing, look == LOOK_YOUNG ? 0 : 1);
    }
    const float s = getAbsoluteScale();
    setScale(Vector3df(s, s, s));
}

// The old icon goes first, then the order of the tests sets the priority: an animal that is past
// its last season and also hungry shows only the mature icon. A feed outside the pictured range
// passes -1 and gets an icon without a texture.
void AnimalObj3D::UpdateBillBoard(int) {
    clearBillBoard();
    if (!m_owner || !m_owner->pKind) return;
    const Animal& a = *m_owner;
    if (const Pet* pet = a.getPet()) {
        if (pet->isResting()) setBillBoard(BILLBOARD_HUNGRY, kHungryIcon, std::string());
        return;
    }
    if (static_cast<int64_t>(a.uCurSeason) > static_cast<int64_t>(a.pKind->MaxSeason))
        setBillBoard(BILLBOARD_MATURE, kMatureIcon, std::string());
    else if (a.uHunger == 1)
        setBillBoard(BILLBOARD_HUNGRY, kHungryIcon, std::string());
    else if (a.uWait == 1)
        setBillBoard(BILLBOARD_WAIT, kWaitIcon, std::string());
    else if (a.uBear == 1)
        setBillBoard(BILLBOARD_BEAR, kBearIcon, std::string());
    else if (a.uSick == 1)
        setBillBoard(BILLBOARD_SICK, kSickIcon, std::string());
    else if (a.uNeedSex == 1)
        setBillBoard(BILLBOARD_HEAT, kHeatIcon, std::string());
    else if (a.uFeedID >= kFirstPicturedFeed && a.uFeedID <= kLastPicturedFeed)
        setBillBoard(BILLBOARD_FEED, static_cast<int>(a.uFeedID), std::string());
    else if (a.uFeedID != 0)
        setBillBoard(BILLBOARD_FEED, -1, std::string());
}

// Reuses the single icon child if there is one and creates it if there is none. With several in
// the range it changes nothing.
void AnimalObj3D::setBillBoard(eBillBoardType kind, int texId, const std::string& package) {
    if (kind == BILLBOARD_NONE || !m_sceneManager) return;
    const std::vector<ISceneNode*> found = findChildNodeById(kIconLow, kIconHigh);
    ISceneNode* icon = nullptr;
    if (found.empty()) {
        icon = m_sceneManager->createBillBoardSceneNode(
            CDimension2d<float>(static_cast<float>(kBillBoardSize), static_cast<float>(kBillBoardSize)));
        if (!icon) return;
        addChild(icon);
    } else if (found.size() == 1) {
        icon = found.front();
    } else {
        return;
    }
    icon->setID(kind);
    IVedioDriver* driver = m_sceneManager->getVedioDriver();
    ITexture* texture = (driver && texId >= 0) ? driver->getTexture(texId, package) : nullptr;
    // The icon takes the new texture before holdIconTexture releases the old one, so it does not
    // point at a released texture in between.
    icon->setMaterialTexture(0, texture);
    holdIconTexture(texture);
    icon->setPosition(Vector3df(0, getPosY3(), 0));
}

// The icon nodes are released before the texture they show.
void AnimalObj3D::clearBillBoard() {
    destroyChildren(findChildNodeById(kIconLow, kIconHigh));
    holdIconTexture(nullptr);
}

// kind sets the size of the ring: 0 gives 50, 2 gives 128 and anything else 80. texId serves
// twice, as the child's id for removeShadow and, with kRingTextureBase added, as the texture's id.
void AnimalObj3D::addShadow(int texId, int kind) {
    removeShadow();
    if (!m_sceneManager) return;
    const float side = kind == 0 ? 50.0f : kind == 2 ? 128.0f : 80.0f;
    auto* ring = new CShadowSceneNode(m_sceneManager, CDimension2d<float>(side, side), kind == 2 ? 1 : 0);
    IVedioDriver* driver = m_sceneManager->getVedioDriver();
    ITexture* texture = driver ? driver->getTexture(texId + kRingTextureBase, std::string()) : nullptr;
    ring->setMaterialTexture(0, texture);
    holdRingTexture(texture);
    ring->setPosition(Vector3df(0, getPosY2(), 0));
    ring->setID(texId);
    addChild(ring);
}

void AnimalObj3D::removeShadow() {
    destroyChildren(findChildNodeById(kRingLow, kRingHigh));
    holdRingTexture(nullptr);
}

// Takes over the reference that came with the texture and adds none. Passing the texture already
// held is right only if it brings a reference of its own, because the old one is released first.
void AnimalObj3D::holdIconTexture(ITexture* texture) {
    if (m_pIconTexture) m_pIconTexture->release();
    m_pIconTexture = texture;
}

void AnimalObj3D::holdRingTexture(ITexture* texture) {
    if (m_pRingTexture) m_pRingTexture->release();
    m_pRingTexture = texture;
}

// One step is 8 degrees. This moves only the goal and, if asked, the facing; the walking direction
// and distance stay old until startLeg is called.
void AnimalObj3D::rotateAngle(int steps, bool face) {
    m_directionIndex = AnimalHelper::wrap(m_directionIndex + steps);
    m_goal = AnimalHelper::direction(m_directionIndex) * (kGoalDistance - radius());
    m_goal.y = getPosition().y;
    if (face) UpdateDirection(m_goal);
}

void AnimalObj3D::UpdateDirection(Vector3df target) {
    const Vector3df p = getPosition();
    // Levelling the target keeps a height difference out of the angle.
    target.y = p.y;
    setRotation((p - target).getHorizontalAngle());
}

void AnimalObj3D::demoAnimal(Vector3df& at) {
    UpdateDirection(at);
    setActionId(ACTION_PRESENT);
    clearBillBoard();
    // Presenting is a bit laid over the state, so the state below resumes afterwards. A walking
    // actor resumes as turning instead, which ends in a fresh leg from where it stands.
    if (m_state == STATE_WALKING) m_state = STATE_TURNING;
    m_state |= STATE_PRESENTING;
}

void AnimalObj3D::startLeg() {
    const Vector3df p = getPosition();
    m_start = p;
    Vector3df v = m_goal - p;
    v.y = 0.0f;
    m_distance = v.getLength();
    // An actor already at its goal gets a zero direction instead of a division by zero.
    m_direction = m_distance > 0.0f ? v / m_distance : Vector3df(0, 0, 0);
    m_travelled = 0.0f;
    UpdateDirection(m_goal);
}

// Advances the state by one frame. While the presenting bit is set, the state below it stands
// still. Moves between states take effect on the next frame, so a new actor spends its first frame
// without walking.
Vector3df AnimalObj3D::CaculateOffset(float dt, void*) {
    if (m_state & STATE_PRESENTING) {
        stepPresenting();
        return getPosition();
    }
    switch (m_state) {
    case STATE_NEW:
        m_state = STATE_WALKING;
        break;
    case STATE_WALKING:
        stepWalking(dt);
        break;
    case STATE_ARRIVED:
        setActionId(ACTION_ARRIVE);
        // m_travelled is a time, not a length: it sums dt over the steps of a leg, and in
        // STATE_TURNING it times the turn steps.
        m_travelled = 0.0f;
        m_start = getPosition();
        m_state = STATE_ARRIVAL_ACTION;
        break;
    case STATE_ARRIVAL_ACTION:
        // A model without that action has nothing to wait for.
        if (!actionPlays() || getRepeatCount() > 1) {
            m_start = getPosition();
            setActionId(ACTION_WALK);
            m_state = STATE_TURNING;
            // Gives 6 to 23 turn steps of 8 degrees, so the animal turns by 48 to 184 degrees
            // before it walks again.
            m_counter = 6 + AnimalHelper::random(18);
            m_travelled = 0.0f;
        }
        break;
    case STATE_TURNING:
        m_travelled += dt;
        if (m_travelled >= kTurnStepMs) {
            m_travelled = 0.0f;
            --m_counter;
            // The count is lowered before the test, so a counter of 2 turns twice and the third
            // interval starts the leg.
            if (m_counter >= 0) {
                rotateAngle(1, true);
            } else {
                m_counter = 0;
                startLeg();
                m_state = STATE_WALKING;
            }
        }
        break;
    case STATE_PAUSING:
        // The pause counts frames, not time. The leg then goes on with its old goal and travelled
        // time, since startLeg is not called.
        --m_counter;
        if (m_counter <= 0) {
            m_start = getPosition();
            m_state = STATE_WALKING;
        }
        break;
    default:
        break;
    }
    return getPosition();
}

void AnimalObj3D::stepWalking(float dt) {
    const float speed = getMoveSpeed();
    Vector3df p = getPosition();
    // The length covered is taken as walking time times the present speed. For a distance of 100
    // at speed 0.5 the goal is reached once the time exceeds 200, and the actor is then set
    // exactly on it.
    if (m_distance < m_travelled * speed) {
        p.x = m_goal.x;
        p.z = m_goal.z;
        CObject3D::setPosition(p);
        groundMoved();
        m_state = STATE_ARRIVED;
        m_travelled = 0.0f;
        return;
    }
    const Vector3df next = p + m_direction * (dt * speed);
    if (tryNextStep(next, p)) {
        // Time counts only when the step succeeds, so a blocked animal does not seem to come
        // nearer to its goal.
        m_travelled += dt;
        m_lastStep = next;
        p.x = next.x;
        p.z = next.z;
        CObject3D::setPosition(p);
        groundMoved();
        return;
    }
    m_start = p;
    // Blocked, the animal picks a way out: 0 to 3 turns it by 2 to 4 steps, 4 treats this spot as
    // the goal, and 5 or 6 waits 2 to 5 frames and tries again.
    const int r = AnimalHelper::random(7);
    if (r <= 3) {
        m_state = STATE_TURNING;
        m_counter = 2 + AnimalHelper::random(3);
        m_travelled = 0.0f;
    } else if (r == 4) {
        m_state = STATE_ARRIVED;
        m_travelled = 0.0f;
    } else {
        m_state = STATE_PAUSING;
        m_counter = 2 + AnimalHelper::random(4);
    }
}

void AnimalObj3D::stepPresenting() {
    if (actionPlays() && getRepeatCount() <= 1) return;
    m_state &= ~STATE_PRESENTING;
    if (m_state == STATE_NEW || m_state == STATE_WALKING) UpdateDirection(m_goal);
    // Brings back the icon that demoAnimal cleared. This has to come before setActionId, which
    // overwrites m_action.
    if (m_action == ACTION_PRESENT) UpdateBillBoard(0);
    setActionId(ACTION_WALK);
}

// Measures overlap on squares, not circles, and ignores height. Radii 3 and 2 with offsets 1 and 4
// give (5 - 1) * (5 - 4) = 4; an offset of 5 or more on either axis gives 0.
float AnimalObj3D::getOverLapped(Vector3df a, float ra, Vector3df b, float rb) {
    const float s = ra + rb;
    const float dx = std::fabs(a.x - b.x);
    const float dz = std::fabs(a.z - b.z);
    if (dz > s || dx > s) return 0.0f;
    return (s - dx) * (s - dz);
}

bool AnimalObj3D::blockedBy(int i, int self, const AnimalData& data, const Vector3df& next, const Vector3df& current,
                            float r) const {
    if (i == self) return false;
    const AnimalObj3D* other = of(data.valueActiveAnimalByIndex(i));
    // Only actors standing on the ranch are in the way.
    if (!other || other == this || !other->getParent()) return false;
    Vector3df atNext = other->getPosition();
    const Vector3df atCurrent = atNext;
    // One ahead in the list has stepped already this frame.
    if (i < self && other->m_state == STATE_WALKING) atNext = other->m_lastStep;
    const float ro = other->radius();
    const float overlapNext = getOverLapped(next, r, atNext, ro);
    // A step is refused only if the overlap would not shrink, so animals that already overlap can
    // still walk apart. An overlap that stays equal also blocks.
    return overlapNext > 0.0f && overlapNext >= getOverLapped(current, r, atCurrent, ro);
}

// The totem stands at the origin and follows the same rule: a step that lessens the overlap is
// allowed.
bool AnimalObj3D::blockedByTotem(const Vector3df& next, const Vector3df& current) const {
    const float r = radius();
    const Vector3df totem(0, 0, 0);
    const float totemNext = getOverLapped(totem, kTotemRadius, next, r);
    return totemNext > 0.0f && totemNext >= getOverLapped(totem, kTotemRadius, current, r);
}

// Asks the grid for the actors near the next place and falls back to the full scan when the grid
// gives no answer. The grid is rebuilt here on demand, after something has invalidated it.
bool AnimalObj3D::tryNextStep(Vector3df next, Vector3df current) {
    if (blockedByTotem(next, current)) return false;
    AnimalData* data = shownAnimals();
    if (!data) return true;
    CHerdGrid& grid = CHerdGrid::shared();
    if (!grid.current(*data)) {
        const int n = data->getActiveAniamlSize();
        // Animals without an actor keep a default entry, so that grid indexes stay equal to list
        // indexes, on which blockedBy relies.
        std::vector<CHerdGrid::Ground> herd(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            if (const AnimalObj3D* other = of(data->valueActiveAnimalByIndex(i)))
                herd[static_cast<size_t>(i)] = CHerdGrid::Ground{true, other->getPosition(), other->m_lastStep, other->radius()};
        grid.build(*data, herd);
    }
    const int self = grid.indexOf(m_owner);
    const float r = radius();
    // Only an animal whose place or last step is less than both radii from next
    // can overlap it there.
    bool blocked = false;
    // The largest radius in the herd is added because a neighbour's own radius is not known before
    // it is visited.
    const bool answered = grid.visitNear(next, r + grid.maxRadius(), [&](int i) {
        if (!blocked && blockedBy(i, self, *data, next, current, r)) blocked = true;
    });
    if (answered) return !blocked;
    return tryNextStepByScan(next, current);
}

// Applies the same blocking tests to the whole list, without the grid.
bool AnimalObj3D::tryNextStepByScan(Vector3df next, Vector3df current) {
    if (blockedByTotem(next, current)) return false;
    AnimalData* data = shownAnimals();
    if (!data) return true;
    const int n = data->getActiveAniamlSize();
    // If the owner is not in the list this stays -1; blockedBy then still leaves the actor out by
    // comparing pointers.
    int self = -1;
    for (int i = 0; i < n; ++i)
        if (data->valueActiveAnimalByIndex(i) == m_owner) self = i;
    const float r = radius();
    for (int i = 0; i < n; ++i)
        if (blockedBy(i, self, *data, next, current, r)) return false;
    return true;
}

} // namespace GEngine
