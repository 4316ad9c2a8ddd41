// RMEntityUnit: one soldier, animal, cart or ship model of a brigade: its record, its creation and destruction, its placement and the services its update calls.
#pragma once

#include "game/units/RMEntityUnitType.h"
#include "game/units/RMMobileObject.h"
#include "game/units/RMUnitActionLink.h"
#include "game/units/RMUnitActionPlayers.h"
#include "game/units/RMUnitSoundTrigger.h"
#include "game/units/RMVectorHistory.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class RMBrigade;
class RMEntityCommand;
class RMEntityFaction;
class RMEntityMissile;
class RMEntityUnit;
class RMPathRegion;
class RMUnitAction;
struct RMUnitActionSync;
struct RMUnitScriptedAction;
class RMWorldPatch;
class VX5EntityMesh;
class VX5Shader;
struct RenderRecord;

// A unit linked to another (a cart behind its draught animals): the link and its definition in
// the parent's unit type.
struct RMLinkedUnit
{
    VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> unit;
    const RMUnitLink* definition = nullptr;
};

/*
 A unit is an entity of its unit type (made through the entity manager by the class "unit" and a
 type name), a mover and a world object of kind 3. Its constructor registers it with the running
 game (RMGame::AddUnit, which gives it an id with bit 0x10000 and a node of the game's unit list);
 the unit list owns it, and erasing its node destroys it. A unit destroyed directly by its owner
 takes its node out of that list itself, so the list never deletes it a second time.

 Everything the unit refers to that may go away (brigade, melee target, carrier, linked units,
 partner) is a tracked link, tested before each use; a gone brigade makes the unit answer as one
 without a brigade (walk speed 6.0, run speed 12.0, not waterborne, cannot fight).

 Ground registration: while in the world the unit sits in the ring of units of the 16 x 16 unit
 cell of the world patch under it (chainNext, chainPrev; both null while in no ring). Leaving a
 ring is a no-op for a unit in none, and a unit that comes back into the world in its old cell is
 registered again.

 As a world object its GetPosition answers the base's (0, 0); its place is `position` (the
 mover's answers and GetPosition3D give it). Main thread only.
*/
class RMEntityUnit : public VX5EntityBase, public RMMobileObject
{
public:
    // World-object flag bits of a unit.
    static constexpr uint32_t FlagCarriesCargo = 0x1;
    static constexpr uint32_t FlagOutOfWorld = 0x2;
    static constexpr uint32_t FlagRemovable = 0x8;
    static constexpr uint32_t FlagAgainstThreat = 0x10;
    static constexpr uint32_t FlagChargeBlow = 0x20;
    // The unit id space: the low 16 bits vary, bit 0x10000 is always set.
    static constexpr uint32_t IdMask = 0xFFFF;
    static constexpr uint32_t IdBits = 0x10000;
    static constexpr uint32_t CellsPerSide = 16;
    // Without a live brigade.
    static constexpr float DefaultWalkSpeed = 6.0f;
    static constexpr float DefaultRunSpeed = 12.0f;
    // The skin index of every unit of a caravan.
    static constexpr int32_t CaravanSkin = 8;

    // Builds the unit of the type and registers it with the game (see the class comment). Raises
    // VX5Exception "Error: Missing Idle Action (%s)" (the type's name) when the type's default
    // mode has no plain Idle action; the unit is then already registered and its id is released
    // as the half-built unit goes.
    explicit RMEntityUnit(RMEntityUnitType* type);
    RMEntityUnit(const RMEntityUnit&) = delete;
    RMEntityUnit& operator=(const RMEntityUnit&) = delete;
    // Destroys the live linked units through the game's unit list, frees what the unit owns,
    // leaves its cell ring, drops every link (RMEntityUnit.cpp lists the order).
    ~RMEntityUnit() override;

    // Entity answers.
    RMEntityUnitType* GetType() const override;

    // Mover answers.
    RMPathRegion* GetRegion() const override { return region; }
    // The larger of 1.25 x the walk speed and the brigade's own current speed.
    float GetSpeed() const override;
    VX5Vector& GetDirection(VX5Vector& out) const override { return out = facing; }
    VX5Vector& GetGoal(VX5Vector& out) const override { return out = goal; }
    // The brigade's group position, else the unit's own position.
    VX5Vector& GetGroupPosition(VX5Vector& out) const override;
    // Keeps the point as goal while the unit has a path or pending requests; answers 1.
    int32_t SetGoal(const VX5Vector& point) override;
    bool CanMove() const override { return path != nullptr || !pendingRequests.empty(); }
    // 0.0 facing along v, 0.2 facing against it.
    float GetDirectionDot(const VX5Vector& v) const override { return (1.0f - facing.Dot(v)) * 0.5f * 0.2f; }
    bool IsWaterborne() const override;
    // The current mode's movement style; 0 without a mode.
    int32_t GetMovementClass() const override;
    bool NeedsPath(float) const override { return false; }
    // A failed path request: the unit steps onto its goal when the goal is open to it.
    void CheckGoal(RMPathRequest* request) override;

    // World-object answers.
    bool IsKindOf(uint32_t kind) const override { return kind == KindUnit || RMMobileObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindUnit; }
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> GetWorldListLink() override { return unitListLink; }
    // The unit's update cycle, run by its brigade (or the unit it is linked to); see
    // RMEntityUnitUpdate.cpp for its steps.
    void Update() override;
    // The brigade's TestStateB (both), false without a brigade.
    bool TestStateB() const override;
    bool TestStateC() const override { return TestStateB(); }
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const override;
    // Places a 3-D sound at the unit; answers true.
    bool PositionSound(VX5SoundHandleBase& sound) override;

    // Queries.
    // The mode of modeIndex in the type's table, or null. Asked several times a unit a frame, so
    // it is defined here.
    RMUnitMode* GetCurrentMode() const
    {
        const auto* type = static_cast<const RMEntityUnitType*>(VX5EntityBase::GetType());
        return type != nullptr ? type->GetMode(modeIndex) : nullptr;
    }
    bool ModeHasAction(int32_t actionType) const;
    // Current or next action Dying, then Dead (current before next).
    bool IsDyingOrDead() const;
    // A live brigade that has an attack and is neither routing, surrendered nor enslaved.
    bool CanFight() const;
    // The live brigade, or null. Asked many times a unit a frame, so it is defined here.
    RMBrigade* GetBrigade() const { return brigadeLink.Get(); }

    // Placement and membership.
    // Moves the unit (pose dirty), then SetRegion and UpdatePatch.
    void SetPosition(const VX5Vector& point);
    // The same, with the region already found holding the point (RMGame::IsPositionBlocked with
    // the unit's region as its hint): that region becomes the unit's without a second look-up,
    // unless a carrier or container gives it its region.
    void SetPosition(const VX5Vector& point, RMPathRegion* holding);
    // The carrier's region, the outermost container's, the current one while it holds the point,
    // else the grid's. Raises "Error setting unit region. ID: %d, %s, Container: %d, %s" for a
    // container without a region and "Error setting unit region. ID: %d, %s, (%.2f, %.2f)" where
    // the grid has none (region is then null). A change stamps the old and the new region.
    void SetRegion();
    // The slot offset in the brigade's current (or target) formation; (0, 0) without a brigade.
    // A failure inside is raised again as "Error getting current formation offset. ..." with it.
    VX5Vector GetSlotOffset() const;
    VX5Vector GetTargetSlotOffset() const;
    // The world point of the unit's formation slot; its own position without a brigade.
    VX5Vector GetFormationSlotWorldPos() const;
    // The direction the unit wants to face while it stands or turns on the spot.
    VX5Vector GetWantedDirection() const;
    // Places a hinge-linked unit behind this one (straight behind with reset, else swung by the
    // speed); other link types are left alone.
    void PlaceLinkedUnit(RMLinkedUnit& entry, bool reset);
    // Joins the brigade: hit points, skin and variant, tint, and the linked units' brigade.
    // Raises "Cannot set unit brigade to NULL." for null.
    void SetBrigade(RMBrigade* brigade);
    // The skin or variant index lo + floor((hi - lo) x (randomFactor + 1) x 0.5 + 0.5).
    static int32_t PickFromRange(int32_t lo, int32_t hi, float randomFactor);
    // The skin at the unit's own place (randomFactor) in the faction's range for the shield type
    // of its current mode, so that a unit changing sides keeps its place in the new side's range;
    // a caravan's units keep the caravan skin, and nothing changes without a faction.
    void TakeFactionSkin(const RMEntityFaction* faction);

    // Ground and registration.
    // Registers the unit in the unit cell under it, or takes it out of its ring while it is out
    // of the world; a new cell stamps the region and refreshes the terrain light target.
    void UpdatePatch();
    // Whether the unit is in a cell ring now.
    bool IsInCellRing() const { return chainNext != nullptr; }
    RMEntityUnit* GetNextInCell() const { return chainNext; }
    RMEntityUnit* GetPrevInCell() const { return chainPrev; }
    // Makes the unit a ring of its own.
    void LinkAlone();
    // Links the unit in right after the other unit of a ring.
    void LinkAfter(RMEntityUnit& other);
    // Joins the unit's neighbours and clears its own links; nothing for a unit in no ring.
    void Unlink();
    // The terrain light target from the ground around the unit; with snap the light is set too.
    void SampleTerrainLight(bool snap);

    // What is seen and heard.
    // Sets the fade state, and the opacity when it is not negative.
    void SetFade(int32_t state, float newOpacity);
    // What a cached brigade does with its units while paused: the fade with no time passing, and
    // the pose marked for rebuilding.
    void RefreshDisplayState();
    // Chooses the fade state and moves the opacity by the game's frame time.
    void UpdateFade();
    // The same at the camera's map blend, over dt seconds.
    void UpdateFade(float mapBlend, float dt);
    // Applies the rule of the fade state over dt seconds.
    void ApplyFade(float dt);
    // The tint between the faction's two unit colours; linked units get it too.
    void UpdateTint();
    // The object-sound condition bit of a ground kind.
    static uint32_t GroundKindSoundFlags(int32_t groundKind);

    // Movement support.
    float GetWalkSpeed() const;
    float GetRunSpeed() const;
    void SetContactBlocked(bool blocked);
    // Game days since the contact flag last changed.
    float GetContactBlockedTime() const;
    // Turns towards the unit vector by at most the turn rate over the elapsed days.
    void TurnTowards(const VX5Vector& direction);
    // The centre of contact shape index of the current mode for the unit at point with heading.
    VX5Vector& GetBlockShapeCentre(VX5Vector& out, uint32_t index, const VX5Vector& point,
                                   const VX5Vector& heading) const;
    // The distance between this unit's shape (at point with heading) and the other's (at its own
    // place) less both radii; 0 or less touches.
    float GetClearance(uint32_t index, const VX5Vector& point, const VX5Vector& heading, const RMEntityUnit& other,
                       uint32_t otherIndex) const;
    // One of the mode's three block weights by gait; 1.0 without a mode.
    float GetBlockWeight() const;

    // Ship contact and small queries.
    // The ramming test of a moving ship against the first touching enemy ship.
    bool CheckShipRam();
    // Ram damage over the elapsed days to every touching enemy ship.
    void RamStep();
    bool IsWithinMissileRange(const VX5Vector& point) const;
    bool IsInFrontRow() const;
    bool PassesActionDebugFilter() const;
    static bool IsStandingActionType(int32_t actionType);
    static bool IsMovingActionType(int32_t actionType);

    // The fields, in their order, but for two groupings. What the scans of the units about a unit
    // read of each unit they meet stands first: its link to the next in its cell and its brigade
    // link (most units met are of the unit's own brigade and are passed over), then, of the
    // others, its carrier, mode, position and facing; these stand together, in two or three cache
    // lines instead of five. Then, up to meleeLineBlocked, the rest of what the movement step
    // reads and writes, so that the step finds them in a few neighbouring cache lines; the draw
    // state, the particle emitters and the action start times follow.
    RMEntityUnit* chainNext = nullptr;
    RMEntityUnit* chainPrev = nullptr;
    VX5PtrListIterTypes::tracked_iterator<RMBrigade> brigadeLink;
    VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> carrierLink;
    int32_t modeIndex = 0;
    uint32_t lastUpdateFrame = 0xFFFFFFFFu;
    VX5Vector position;
    float height = 0.0f;
    VX5Vector facing{1.0f, 0.0f};
    VX5Vector turnState;
    float tiltPitch = 0.0f;
    float tiltPitchRest = 0.0f;
    float tiltRoll = 0.0f;
    float tiltRollRest = 0.0f;
    int32_t targetIndex = 0;
    VX5Vector goal;
    VX5Vector leadPoint;
    uint32_t formationSlot = 0;
    std::array<float, 2> targetDistance{};
    std::array<VX5Vector, 2> targetDirection{};
    float speedFactor = 0.0f;
    VX5Vector slotFacing{1.0f, 0.0f};
    float slotFacingValue = 0.0f;
    VX5Vector pushVector;
    float pushWeight = 0.0f;
    VX5Vector moveDirection;
    float moveMagnitude = 0.0f;
    // The last five steering wishes and headings, newest first.
    using SteeringHistory = RMVectorHistory<5>;
    SteeringHistory moveHistory;
    VX5Vector turnDirection;
    SteeringHistory turnHistory;
    float randomFactor = 0.0f;
    int32_t fadeState = 0;
    float opacity = 1.0f;
    int32_t groundKind = 0;
    int32_t moveBehaviour = 0;
    double moveBehaviourStamp = 0.0;
    RMPathRegion* region = nullptr;
    RMWorldPatch* patch = nullptr;
    uint32_t patchEntry = 0;
    float hitPoints = 0.0f;
    // The hit points of a unit cut down at once (killed outright, executed); below them a unit counts
    // as emptied out.
    static constexpr float CutDownHitPoints = -50.0f;
    uint8_t poseDirty = 1;
    RMUnitAction* blendFromAction = nullptr;
    RMUnitActionLink currentAction{*this};
    RMUnitActionLink nextAction{*this};
    // The unit's note of the keys it entered in its current action's index of players. The index
    // keeps it, also for a unit it reaches through a const search.
    mutable RMUnitActionPlayers::Noted playersNote;
    double actionChangeTime = 0.0;
    float animationSpeed = 1.0f;
    std::unique_ptr<RMUnitActionSync> actionSync;
    float sinceHit = 5.0f;
    VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> lastAttacker;
    float sinceMissileHit = 5.0f;
    VX5Vector missileHitDirection;
    uint8_t settled = 0;
    uint8_t contactBlocked = 0;
    float contactBlockedTime = 0.0f;
    uint8_t combatStance = 0;
    std::array<float, 3> chargeValues{};
    VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> meleeTarget;
    VX5PtrListIterTypes::tracked_iterator<RMBrigade> meleeBrigadeLink;
    float meleeDistance = 9.0e9f;
    float approachFactor = 0.0f;
    VX5Vector meleeDirection;
    uint8_t meleeLineBlocked = 0;
    // Here ends what the movement step reads.
    float exertion = 0.0f;
    std::list<std::unique_ptr<VX5EntityBase>> particleEmitters;
    std::unique_ptr<VX5EntityBase> attachment;
    float deadTime = 0.0f;
    float decay = 0.0f;
    std::unique_ptr<VX5EntityBase> skeleton;
    std::unique_ptr<VX5EntityBase> lodMesh;
    std::unique_ptr<VX5EntityBase> lowLodMesh;
    VX5Matrix worldMatrix;
    VX5Matrix rotationMatrix;
    VX5Colour tint{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t skinIndex = 0;
    int32_t variantIndex = 0;
    VX5Colour terrainLight{1.0f, 1.0f, 1.0f, 1.0f};
    VX5Colour terrainLightTarget{1.0f, 1.0f, 1.0f, 1.0f};
    uint8_t terrainLightBlending = 0;
    float terrainLightDay = 0.0f;
    std::array<double, 31> actionTypeStartTime{};
    VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> syncPartner;
    uint32_t currentState = 0;
    uint32_t nextState = 0;
    float stateDuration = 0.2f;
    float stateTime = 0.0f;
    float stateBlend = 0.0f;
    uint8_t visible = 0;
    uint8_t defending = 0;
    float launchCountdown = 10000.0f;
    float stanceCheckTimer = 0.0f;
    float attackCooldown = 0.0f;
    std::list<VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>> attackers;
    VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> unitListLink;
    std::vector<RMLinkedUnit> linkedUnits;
    uint8_t missileThrown = 0;
    int32_t debugIndex = -1;
    uint8_t halfUpdateFlag = 0;

    // Action control (RMEntityUnitActions.cpp, RMEntityUnitActionStep.cpp).
    // Queues the action of the type (the variant's, else the type's random pick) to follow the
    // current one; true at once when the queued action already has the type and neither a
    // variant nor force is given. Raises "New unit action does not exist. ..." when none is found.
    bool SetAction(int32_t actionType, const std::string& variant = "", bool force = false);
    // Moves the unit into the mode with its action mapped there (-1 keeps the type of the next,
    // else the current action): skeleton instance, textures, behaviour and stance, the pending
    // sync dropped, the states reset. Nothing for a mode the type lacks; raises "Given unit
    // action does not exist in new mode. ..." and the morph-state error.
    void ChangeMode(int32_t mode, int32_t actionType);
    // Schedules an action to start at point, facing direction, in step with partner (may be
    // null). time is the pair's in/out time and gets this unit's total written back. False, with
    // nothing recorded, when a sync is pending, the action is missing, the current action cannot
    // say how far it has come, the direction is no unit vector or the total exceeds 2.0.
    bool SyncAction(RMWorldObject* partner, int32_t actionType, const std::string& variant, int32_t nextActionType,
                    const std::string& nextVariant, const VX5Vector& point, const VX5Vector& direction, float& time);
    // The per-update action step: time, states, switches, sync, sounds, particles, skeleton.
    void UpdateAction();
    // Hands the action state to a replacement unit. Raises the morph-state error when the
    // target's skeleton has fewer states.
    void CopyStateTo(RMEntityUnit& target);
    // Puts the action's sound triggers on the sound schedule, delay tenths from now.
    void QueueActionSounds(const RMUnitAction& action, int32_t delay);
    // Whether a sound trigger (a draw at most the probability) or one of its groups (strictly
    // below) fires; a probability of 1.0 or more always does.
    static bool SoundDrawPasses(float probability, float draw, bool strict);
    // A draw of the shared random sequence in [0, 1), in steps of 1/1000.
    static float RandomDraw();
    // Flags 0 or sharing a bit with the conditions, and not-flags 0 or sharing none.
    static bool SoundConditionsPass(uint32_t flags, uint32_t notFlags, uint32_t conditions);
    // The blend length of a skeleton state: its duration / 10 (0.05 outside the state list), 0
    // without a skeleton.
    float GetStateDuration(uint32_t state) const;
    // The skeleton's number of states; 0 without a skeleton.
    uint32_t GetSkeletonStateCount() const;
    // The skeleton type's name for messages; "none" without a skeleton.
    std::string GetSkeletonTypeName() const;
    // The game's real-time clock in seconds; 0.0 without a game.
    double GetRealClock() const;
    // The squared distance from the sound listener to the unit's 3-D position; 0.0 without a
    // sound manager.
    float GetListenerDistanceSquared() const;

    // Movement behaviour (RMEntityUnitMoveBehaviour.cpp).
    static constexpr int32_t BehaviourFollow = 0;
    static constexpr int32_t BehaviourStand = 1;
    static constexpr int32_t BehaviourFightInPlace = 2;
    static constexpr int32_t BehaviourClose = 3;
    static constexpr int32_t BehaviourHalt = 4;
    static constexpr size_t HistoryLength = SteeringHistory::capacity;
    // Raises "Cannot switch to combat move behaviour when in routing mode." for 2 or 3 in mode 2.
    void SetMoveBehaviour(int32_t behaviour);
    // Chooses the behaviour for this movement step.
    void UpdateMoveBehaviour();
    // Drops the melee engagement, leaving the enemy's attackers.
    void ClearMeleeTarget();
    // Inserts at the front, keeping the newest five.
    static void PushHistory(SteeringHistory& history, const VX5Vector& entry);
    void AverageMoveHistory();
    void AverageTurnHistory();

    // The update's ground kind (0 bare, 1 short grass, 2 long grass, 3 forest, 4 shallow water,
    // 5 deep water) at the height, in the region, over a cell of the ground class.
    static int32_t GroundKindAt(float height, const RMPathRegion* region, int32_t groundClass);
    // The object-sound layer that a change of ground kind plays; -1 for none.
    static int32_t GroundChangeLayer(int32_t from, int32_t to);

    // Formation targets, push, melee target and contact ahead (RMEntityUnitFormationTarget.cpp,
    // RMEntityUnitPush.cpp, RMEntityUnitMeleeTarget.cpp). Every one works on this unit and its
    // brigade; a missing link falls back to no target and zero vectors.
    // Target 0 (goal: the slot's place now) and target 1 (leadPoint: the slot ahead, or in the
    // final formation when arriving), their distances and directions and the slot's facing; the
    // unit's own mover step runs in between with target 0 as its goal. Raises "Collision object
    // missing for unit (%d) in brigade (%d)" for a brigade whose collision system lacks the unit.
    void UpdateCollision();
    // The normalised pressure of units of other sides within 3 cells, and the largest single push.
    void UpdatePushVector();
    // Asks the processor for the records of the first units of the cells the push scan walks,
    // ahead of the scan (a hint only: nothing changes).
    void PrefetchPushCells() const;
    // Leaves the old target's attackers, takes the new target and its brigade, joins the new
    // target's attackers; distance, direction and line flag start at zero.
    void SetMeleeTarget(const VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>& target,
                        const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& targetBrigade);
    // Drops, keeps or searches the melee target (at most every 0.15 days), then refreshes the
    // clearance, direction and line test towards it.
    void UpdateMeleeTarget();
    // True, with step set to 0.0, when a step of that length from `from` along the unit vector
    // would touch a unit within 45 degrees ahead (2 cells, 5 for ships); others of the unit's
    // side count only with includeOwnSide.
    bool TestContactAhead(const VX5Vector& from, float& step, const VX5Vector& along, bool includeOwnSide);
    // The days since the last melee target search (the third charge value).
    float& MeleeSearchTimer() { return chargeValues[2]; }

    // Movement (RMEntityUnitMovement.cpp).
    // One movement step given the state decision's action type: the behaviour's choice, the
    // targets, the action asked for, speed, turn and a move that never enters ground closed to
    // the unit's medium. Answers the type of nextAction (-1 for none).
    int32_t UpdateMovement(int32_t actionType);
    using RMMobileObject::UpdateMovement;
    // Faces the unit vector at once; the pose is rebuilt and the turn state cleared.
    void FaceDirection(const VX5Vector& direction);
    // The pull towards a target at distance d: about 0.0067 at nearDistance, 0.5 halfway and
    // about 0.9933 at farDistance (a step at farDistance when the two meet).
    static float FollowSpeedFactor(float nearDistance, float farDistance, float distance);
    // The wanted speed of a unit facing its target (ahead is the cosine): caught up towards the
    // gait between walk and run when the target lies beyond this step, braked before an overshoot.
    static float CatchUpSpeed(float wanted, float ahead, float distance, float days, float walk, float run);
    // A ship gathers speed only within about 11 degrees of its heading: 0 at a cosine of 0.98.
    static float ShipHeadingFactor(const VX5Vector& facing, const VX5Vector& heading);
    // How strongly a closing unit presses on: 0.5 at the melee range, none at 0.2 inside it.
    static float ApproachFactor(float meleeRange, float meleeDistance);
    // The walk speed of a unit keeping pace with a moving melee target.
    static float MeleeWalkSpeed(float meleeRange, float meleeDistance, float targetSpeed);
    // The mover's position is the unit's own place.
    VX5Vector& GetMoverPosition(VX5Vector& out) const override { return out = position; }

    // The action a script imposed, or null.
    std::unique_ptr<RMUnitScriptedAction> scriptedAction;
    // How the unit is seen (RMEntityUnitDraw.cpp; RMUnitDrawState.h holds what one draw leaves
    // for the next). Matrices follow the engine: row vectors, left-handed, y up; the map's
    // (x, y) is the scene's (z, x).
    // The first vertex-program register of the bone matrices (three registers a bone).
    static constexpr uint32_t BoneRegister = 8;
    // Rebuilds worldMatrix, rotationMatrix and the emitters' matrices while poseDirty is set:
    // scale from the mode's heightrange and randomFactor, height 0.03 on water or the terrain's,
    // heading atan2(facing) + pi (with the yaw-pitch-roll rotation when tilted), sunk by
    // 0.4 x decay; then clears poseDirty.
    void UpdateWorldMatrix();
    // Chooses lodMesh (the farthest "lod" entry reached at the distance plus "UnitLODBias") and
    // lowLodMesh (the last entry), remaking a mesh only when its type changes, and caches their
    // types for the prepared shader when one is given. False, meshes untouched, for a mode
    // without "lod" entries.
    bool SelectLodMeshes(float distanceSquared, VX5Shader* prepared);
    // Sets the unit's shader values, skipping those the previous unit left in place, and draws
    // the mesh with the shader through UpdateBoneTransforms. The record holds the squared camera
    // distance and the pass (0 the main pass).
    void Draw(const RenderRecord& record, VX5EntityMesh* mesh, VX5Shader* shader);
    using VX5EntityBase::Draw;
    // World matrix, bone matrices (reused from the previous unit or blended when the skeleton's
    // request changed) and the draw: all bones for a mesh without layers, else the first
    // layers by the load fraction in runs of one first bone. A failure comes back as "Error
    // updating bone transforms. (Action: %s, NextAction: %s)\n%s".
    void UpdateBoneTransforms(VX5EntityMesh* mesh, VX5Shader* shader);
    // The part of a caravan's cargo capacity that is loaded (0 to 1); 1.0 for other units.
    float GetLoadFraction() const;
    // The face atlas index of a variant: modes 5 to 7 (slaves and rebels) use the second row.
    static int32_t FaceIndex(int32_t mode, int32_t variant);

    // Effects of the unit (RMEntityUnitEffects.cpp).
    // The burning sound's object-sound layer.
    static constexpr int32_t BurningSoundLayer = 35;
    // A unit of a type that burns: fire emitters at ceil((damage - 0.25) / 0.75 x N) of its N fire
    // positions (the newest go first), smoke from 10 % damage, the burning sound above 25 %; then
    // the matrices, and every emitter advanced by the frame time. What the entity manager raises
    // for a missing particle type passes on.
    void UpdateFireParticles();
    // The damage, 1 - hit points / the brigade's full hit points; 0.0 without a live brigade.
    float GetDamage() const;
    // Fires the particle triggers of the action for the state just reached (counted from the
    // action's first state): ripples and wakes through the game's wave particle types, blood
    // stains on the ground; splash, blood spray and dust show nothing here. The ground's bit or
    // the mode's sound-layer flags make the mask that each trigger's flags test.
    void FireParticleTriggers(const RMUnitAction& action, uint32_t state);
    // Wave marks are left at most this far apart.
    static constexpr float TrackSpacing = 0.15f;
    // The wave mark of a moving ship (at its bow) or wading unit (a little behind it): once the
    // point has moved TrackSpacing from the last mark (the first two charge values), it becomes
    // the last mark and one particle of the game's ship-wave or wading-wave type is emitted there,
    // drifting along the facing and slightly upwards. Without that particle type, only the mark
    // point moves.
    void LeaveTrack();

    // The state decision and the fighting (RMEntityUnitStateDecision.cpp, RMEntityUnitAttacks.cpp).
    // Once per update: decides what the unit does next by the effective type of its current
    // action, asking action control for the next action, a mode or a synchronised action; nothing
    // without a live brigade.
    void UpdateState();
    // Dying on 24 of 100 draws of rand() % 100 when the mode has a Dying action, else Dead; the
    // answer of that SetAction.
    bool Die();
    // Warns the unit and every unit of its cell ring that a missile comes from direction (a unit
    // vector towards the shooter) in delay milliseconds; the unit's brigade notes the attacker.
    void RegisterMissileWarning(float delay, const VX5Vector& direction,
                                const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& attacker);
    // Plays the current mode's missile impact sound triggers, delay milliseconds later than their
    // own times.
    void PlayMissileImpactSounds(int32_t delay);
    // Queues the triggers that pass their draws and conditions on the unit's sound schedule.
    void PlaySoundTriggers(const RMUnitSoundTriggerList& triggers, int32_t delay);
    // The action type the decision works on: the current action's type, its next type when that
    // is set and the action thinks like it; -1 without a current action.
    int32_t GetEffectiveActionType() const;
    // The idle states' attack step: a melee blow, else the start of a missile throw.
    void AttackStep(float dt);
    // The ranged attack state: at the launch frame the throw is resolved and a missile launched.
    void RangedAttackState(float dt);
    // The launch point of a missile, from the type's launch offset turned with the facing.
    VX5Vector3D GetMissileLaunchPoint() const;

    // Set while the destructor runs, so that the game's unit list does not delete the unit again
    // when the destructor takes its node out.
    bool IsBeingDestroyed() const { return m_beingDestroyed; }
    // The release function of the game's unit list: deletes a unit unless it is being destroyed.
    static void ReleaseUnit(RMEntityUnit* unit);

private:
    // Takes the unit's node out of the game's unit list without deleting the unit.
    void ReleaseFromUnitList();
    // Whether the unit counts as held out of the world (no live brigade, brigade in a container,
    // or flag 0x2).
    bool IsOutOfWorld() const;
    // The game clock's day count; 0.0 without a game.
    float GameDay() const;
    // SetRegion's rules; where neither carrier nor container gives the region, a found region
    // (known true: holding, null for none) stands for the grid's look-up.
    void AssignRegion(bool known, RMPathRegion* holding);
    // Calls visit for each unit of the 7 x 7 cells around the unit that is a touching enemy ship
    // of another side than side, until visit answers false.
    template <class Visit> void ScanTouchingEnemyShips(int32_t side, Visit visit);

    bool m_beingDestroyed = false;

    // The parts of the fighting (RMEntityUnitAttacks.cpp).
    // The throw starts: AttackRange asked for, the cooldown 0.1 to 0.2 days plus half the handicap.
    void StartThrow(float handicap);
    // Tries the blow in step with the target's defence or death; false when the pair cannot
    // synchronise, and nothing is then recorded.
    bool SyncBlow(const RMUnitAction& blow, RMEntityUnit& target, const RMBrigade& targetBrigade);
    // A throw at the command's map point: siege damage to the targeted city or fort, a stone for
    // the eye when the thrower or the target is on display.
    void ThrowAtPoint(const RMEntityCommand& command, const VX5Vector3D& point);
    // A throw at the unit: warning, damage or kill, the combat record and a missile for the eye.
    void ThrowAtUnit(RMEntityUnit& target, float dt);
    // A missile of the type's missile reference, in the game's missile list. Raises "Unable to
    // create unit missile: %s, %s" when none can be made.
    RMEntityMissile& MakeMissile();
};
