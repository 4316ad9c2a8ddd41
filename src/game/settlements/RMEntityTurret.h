// RMEntityTurret: the catapult on a city's wall tower or in a fort: its target choice, its aim and its shots.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <array>
#include <cstdint>
#include <memory>

class RMBrigade;
class RMCmdObject;
class RMEntityTurretType;
class RMEntityUnit;
class RMGame;
struct VX5EntitySpec;
class VX5EntityMesh;
class VX5EntitySkeleton;
class VX5Shader;

/*
 A turret is no holding: it cannot be selected or commanded. Its owner (the city or the fort that
 made it) places it, tells it before each update whether the owner is in view, updates it with the
 game days since the owner's last update and, when the garrison's firing rate says a shot is due,
 asks it to fire. The turret picks its target among the units of hostile brigades listed in the
 world patches its owner keeps, turns its bow towards the target while in view, and deals damage
 when it fires, with a missile and sounds to show it.

 The game's turret list owns the turret (RMGame::AddTurret); owners keep tracked links. The
 turret does not draw itself: its owner hands the meshes, the skeleton and bowLightMatrix to the
 world scene. Ground positions are map points (p0, p1); the 3-D point is (p1, height, p0).
 Main thread only.
*/
class RMEntityTurret : public VX5EntityBase, public virtual RMWorldObject
{
public:
    using OwnerLink = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;
    using UnitLink = VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>;
    using Link = VX5PtrListIterTypes::tracked_iterator<RMEntityTurret>;

    enum Mode : int32_t
    {
        // Chooses targets and may fire.
        Armed = 1,
        // No target, bow raised.
        Idle = 2,
    };
    // Object-sound layers: the shot's sounds ("battleactions") and the bow's creak ("turretpivot").
    static constexpr uint32_t LayerBattleActions = 24;
    static constexpr uint32_t LayerTurretPivot = 7;
    static constexpr float MaxRetargetDays = 3.0f;
    static constexpr float MissileSpeed = 35.0f;

    // Builds the four meshes its type names and the skeleton (stopped). Raises "Unable to create
    // turret base mesh (%s, %s)", "... bow mesh ..." or "Unable to create turret skeleton (%s, %s)"
    // (the reference's class, then type) when a named mesh or the skeleton cannot be made.
    explicit RMEntityTurret(RMEntityTurretType* type);
    RMEntityTurret(const RMEntityTurret&) = delete;
    RMEntityTurret& operator=(const RMEntityTurret&) = delete;
    ~RMEntityTurret() override;

    // A new turret of the type that spec names (class id "TRET"), entered into the game's turret
    // list, which owns it. Raises "Turret entity not found: %s, %s" (type name, class name) when
    // no turret can be made of it; what the turret's construction raises passes.
    static Link Create(RMGame& game, const VX5EntitySpec& spec);

    const RMEntityTurretType* GetTurretType() const { return m_type; }

    // World-object answers.
    bool IsKindOf(uint32_t kind) const override { return kind == KindTurret; }
    uint32_t GetKind() const override { return KindTurret; }
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> GetWorldListLink() override { return listLink; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = position; }
    // The turret's 3-D point, for every layer.
    VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const override;
    // Places a 3-D sound at the turret's point; answers true.
    bool PositionSound(VX5SoundHandleBase& sound) override;
    // 24: 1 while the skeleton plays; 7: 1 while the bow still turns or tilts; 0 otherwise.
    float GetSoundLayerLevel(uint32_t layer) const override;
    // The scheduler does nothing with a turret: its owner updates it.
    using RMWorldObject::Update;

    // Placement by the owner: range by the owner's kind ("constcitycatapultrange" for a city, else
    // "constfortcatapultrange"), height "baseheight" + heightOffset, the arc's cosine and the home
    // direction. Answers true; owners treat any other answer as a failure to initialise.
    virtual bool Place(const OwnerLink& ownerLink, const VX5Vector& groundPosition, float heightOffset,
                       float halfArc, const VX5Vector& home);
    // Takes the new height "baseheight" + offset when it differs, marking the transforms dirty.
    void SetHeightOffset(float offset);
    // The height less the type's "baseheight": what the owner keeps in step with its own.
    float GetHeightOffset() const;

    // The owner's step (see RMEntityTurret.cpp for its order): animation and transforms in view,
    // the retarget timer, the target choice, the aim in view and readiness.
    virtual void Update(float days);
    // Rebuilds the base and bow world matrices and bowLightMatrix.
    virtual void UpdateTransform();
    // Keeps the target while it stays fit, or (at most every half day) searches the owner's
    // world patches for the unit nearest three quarters of the range within the arc.
    void AcquireTarget();
    // Turns the bow towards the target (raised while idle, at rest without a target).
    void Aim();
    // One shot when armed at a live target in range (and, in view, faced): damage, animation,
    // sounds and the missile. True once the damage is dealt, also when no missile can be made.
    virtual bool Fire();
    // Each existing mesh's type caches its shader resources for the owner's shader; true.
    bool PrepareMeshTypes(VX5Shader* shader);

    // What owners read.
    virtual bool HasLiveTarget() const { return target.Get() != nullptr; }
    virtual bool IsReadyToFire() const { return readyToFire; }
    virtual float GetLastShotDay() const { return lastShotDay; }
    RMEntityUnit* GetTarget() const { return target.Get(); }
    VX5EntityMesh* GetBaseMesh(uint32_t detail) const { return baseMeshes[detail].get(); }
    VX5EntityMesh* GetBowMesh(uint32_t detail) const { return bowMeshes[detail].get(); }
    VX5EntitySkeleton* GetSkeleton() const { return skeleton.get(); }

    // The fields, in their order.
    float range = 5.0f;
    float yaw = 0.0f;
    float targetYaw = 0.0f;
    VX5Vector facing{-1.0f, 0.0f};
    float pitch = 0.0f;
    float targetPitch = 0.0f;
    VX5Vector position{0.0f, 0.0f};
    float height = 0.0f;
    VX5Matrix bowLightMatrix;
    bool transformDirty = true;
    bool inView = false;
    float arcCos = -1.0f;
    VX5Vector homeDir{-1.0f, 0.0f};
    float baseAngle = 0.0f;
    bool readyToFire = false;
    float lastShotDay = 0.0f;
    std::array<std::unique_ptr<VX5EntityMesh>, 2> baseMeshes;
    std::array<std::unique_ptr<VX5EntityMesh>, 2> bowMeshes;
    std::unique_ptr<VX5EntitySkeleton> skeleton;
    OwnerLink owner;
    float retargetTimer = 0.0f;
    UnitLink target;
    float targetDistance = 0.0f;
    VX5Vector targetDir{0.0f, 0.0f};
    int32_t mode = Armed;
    // The turret's own entry in the game's turret list.
    VX5PtrListIterTypes::tracked_iterator<RMWorldObject> listLink;

private:
    // Whether the target is still fit to keep (alive, of a hostile brigade in the open, in range
    // and within the arc).
    bool CanKeepTarget() const;
    // The search over the owner's world patches; the best unit or null.
    RMEntityUnit* FindTarget() const;
    // Whether the brigade can be shot at: in the open, hostile, no caravan, not captive.
    bool IsHostileInTheOpen(const RMBrigade& brigade, int32_t ownerFaction) const;
    // targetDistance and targetDir from the ground position to the unit (all zero for none).
    void MeasureTarget(const RMEntityUnit* unit);
    void DropTarget();
    // Armed with a live target within range + 1.0.
    bool IsArmedWithinRange() const;
    // readyToFire: armed within range and, in view, facing the target more closely than 0.95.
    void UpdateReadiness();
    // The damage of a shot, with the kill's consequences; true when the unit was killed.
    bool DealDamage(RMEntityUnit& unit);
    // The fire and rewind sounds at +100 and +500 ms when the listener is within 15 units.
    void PlayShotSounds();
    // The missile to the unit; false when no missile of the type can be made.
    bool LaunchMissile(RMEntityUnit& unit, bool killed);
    // Still turning or tilting.
    bool IsPivoting() const;
    float PivotHeight() const;

    RMEntityTurretType* m_type;
};
