#pragma once
#include <string>

#include "FzClient/data/IAnimalActor.h"
#include "FzCore/scene/CObject3D.h"

namespace GEngine {

class Animal;
class AnimalData;
class ITexture;

// Kinds of the state icon over an animal; each is also the icon node's id.
enum eBillBoardType {
    BILLBOARD_NONE = 1,
    BILLBOARD_MATURE = 2,
    BILLBOARD_HUNGRY = 3,
    BILLBOARD_WAIT = 4,
    BILLBOARD_BEAR = 5,
    BILLBOARD_SICK = 6,
    BILLBOARD_HEAT = 7,
    BILLBOARD_FEED = 8,
};

// The 3D actor of one animal record: draws its model, walks it around the ranch
// centre without walking into other animals or the totem, plays its actions, and
// carries a state icon above it and a ring on the ground below it.
//
// Made and destroyed with its record; frame thread, under the game lock.
class AnimalObj3D : public CObject3D, public IAnimalActor {
public:
    enum eWalkState {
        STATE_NEW = 1,
        STATE_WALKING = 2,
        STATE_ARRIVED = 8,
        STATE_ARRIVAL_ACTION = 16,
        STATE_TURNING = 32,
        STATE_PAUSING = 64,
        // Added to the state while the animal presents itself.
        STATE_PRESENTING = 0x100,
    };
    enum eAction {
        ACTION_WALK = 1,
        ACTION_ARRIVE = 2,
        ACTION_PRESENT = 3,
    };

    static constexpr float kTotemRadius = 60.0f;
    static constexpr float kStartDistance = 300.0f;
    static constexpr float kGoalDistance = 550.0f;
    static constexpr float kTurnStepMs = 30.0f;
    static constexpr int kBillBoardSize = 48;
    // Ring textures: pet, male, female; the picture is this much further on.
    static constexpr int kPetRing = 12;
    static constexpr int kMaleRing = 13;
    static constexpr int kFemaleRing = 14;
    static constexpr int kRingTextureBase = 1288;

    AnimalObj3D(ISceneManager* manager, Animal* owner);
    ~AnimalObj3D() override;

    Animal* getOwner() const { return m_owner; }
    // The actor of a record, or null.
    static AnimalObj3D* of(const Animal* animal);
    // The scene pass after the animals of a ranch were parsed: a new actor gets its
    // node id, model and start place and joins the scene; the others get their model
    // chosen again; every one rebuilds its icon. Nothing without a scene manager.
    static void placeAnimals(AnimalData& animals, ISceneManager* manager);

    // IAnimalActor: what the record asks of its actor.
    void destroyActor() override;
    void setNodeId(int id) override { setID(id); }
    void autoSetModelId() override { autoSetModel(); }
    void updateBillBoard() override { UpdateBillBoard(0); }
    // Start place, then into the manager's scene.
    void placeInScene(ISceneManager* manager) override;

    // Places a grown animal or pet on its leg out from the centre; false (nothing
    // done) for a first-stage animal or when the shown ranch has no active animals.
    bool initStartPos();

    // Also starts the leg from there.
    void setPosition(const Vector3df& p) override;
    void OnAnimate(float dt, void* data) override;
    // After a change the actor stands at the model's first height.
    void setModelId(int id) override;
    // Actions other than walking play twice and are counted from 0.
    void setActionId(int id) override;
    float getMoveSpeed() const override;
    // Loops the current action has completed (0 without a model).
    int getRepeatCount() const;

    // The model, texture, ring and scale for the record's kind and growth stage.
    void autoSetModel();

    void UpdateBillBoard(int unused = 0);
    void setBillBoard(eBillBoardType kind, int texId, const std::string& package);
    void clearBillBoard();
    void addShadow(int texId, int kind);
    void removeShadow();

    // direction index := (index + steps) mod 45; the goal moves there.
    void rotateAngle(int steps, bool face);
    // Faces the target (on the actor's own height).
    void UpdateDirection(Vector3df target);
    // Faces the point and plays the presentation action.
    void demoAnimal(Vector3df& at);
    // One step of the walk; the new position.
    Vector3df CaculateOffset(float dt, void* data);
    // Whether a step from current to next is allowed: it must not walk further
    // into the totem or into another animal on the ranch. Asks only the animals
    // near next (the herd's grid).
    bool tryNextStep(Vector3df next, Vector3df current);
    // The same answer from asking every animal of the shown ranch in turn.
    bool tryNextStepByScan(Vector3df next, Vector3df current);
    // The overlap area of the two squares of half-sides ra and rb on the ground.
    static float getOverLapped(Vector3df a, float ra, Vector3df b, float rb);

    // The camera steps its picked actor itself and sets this first; the actor's own
    // frame then skips its step.
    void setStepped(bool on) { m_bStepped = on; }
    bool isStepped() const { return m_bStepped; }

    int getState() const { return m_state; }
    int getDirectionIndex() const { return m_directionIndex; }
    int getCounter() const { return m_counter; }
    float getTravelled() const { return m_travelled; }
    float getDistance() const { return m_distance; }
    const Vector3df& getGoal() const { return m_goal; }
    const Vector3df& getStart() const { return m_start; }
    const Vector3df& getDirection() const { return m_direction; }
    const Vector3df& getLastStep() const { return m_lastStep; }

    // A new leg from the current position to the goal: direction, distance, facing.
    void startLeg();

private:
    void stepWalking(float dt);
    // Tells the herd's grid where the actor stands and stepped last.
    void groundMoved();
    bool blockedByTotem(const Vector3df& next, const Vector3df& current) const;
    // Whether the animal at list index i is in the way of the step (self: this
    // actor's own index, -1 when it is not in the list).
    bool blockedBy(int i, int self, const AnimalData& data, const Vector3df& next, const Vector3df& current,
                   float r) const;
    void stepPresenting();
    float radius() const { return static_cast<float>(getRadius()); }
    // The action set last took, so its loops can be counted.
    bool actionPlays() const { return m_bActionCounted; }
    // The other animals of the shown ranch.
    static AnimalData* shownAnimals();
    void holdIconTexture(ITexture* texture);
    void holdRingTexture(ITexture* texture);

    Animal* m_owner;
    int m_action = ACTION_WALK;
    Vector3df m_goal;
    float m_travelled = 0.0f;
    Vector3df m_start;
    Vector3df m_direction;
    Vector3df m_lastStep;
    int m_state = STATE_NEW;
    int m_directionIndex = 0;
    int m_counter = 0;
    float m_distance = 0.0f;
    bool m_bStepped = false;
    bool m_bActionCounted = false;
    // The icon's and the ring's textures, held while they show them.
    ITexture* m_pIconTexture = nullptr;
    ITexture* m_pRingTexture = nullptr;
};

} // namespace GEngine
