// RMEntityTurret: construction and placement, the owner's step, the target choice, the aim, the transforms
// and the shot.
#include "game/settlements/RMEntityTurret.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMEntityTurretType.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/sound/RMObjectSound.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/sound/RMSoundPlacement.h"
#include "game/units/RMEntityMissile.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5AnimationVariables.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Runs a catapult from placement to shot. The owner calls Place first, since range, arc and home
// direction come from there, then Update at each step and Fire when a shot is due. Update measures
// and perhaps replaces the target, turns the bow while in view, and settles readyToFire; Fire
// tests the same state again, deals the damage at once and only then adds animation, sounds and a
// missile. Target choice, aim and shot share targetDistance and targetDir, which hold only after
// MeasureTarget has run for the current target.
constexpr float Pi = std::numbers::pi_v<float>;
// A target is chosen afresh at most this often (game days), and the bow rests this long after
// losing one.
constexpr float RetargetDays = 0.5f;
// Counted on retargetTimer, which a search sets back to 0, so it must stay below RetargetDays for
// the bow to come to rest between two fruitless searches.
constexpr float RestDays = 0.3f;
// A target is kept and shot at up to this far beyond the range.
constexpr float RangeSlack = 1.0f;
// Brigades are looked at when their circle reaches within the range less this.
constexpr float SearchInset = 0.5f;
// The best distance is three quarters of the range; a unit scoring below StopScore ends the search.
constexpr float BestRangeShare = 0.75f;
constexpr float StopScore = 0.5f;
// Units below this health are dead; a kill leaves the unit here.
constexpr float DeadHealth = -50.0f;
// Must stay below DeadHealth, or CanKeepTarget would hold on to a unit that has just been killed.
constexpr float KilledHealth = -51.0f;
// The bow must face the target this closely to be ready, and to fire in view.
constexpr float ReadyFacing = 0.95f;
// As angles, 0.95 is about 18 degrees off the target and 0.99 about 8, so in view a turret can
// report itself ready while Fire still answers false.
constexpr float FireFacing = 0.99f;
// The idle bow's tilt (0.4 pi).
constexpr float IdlePitch = 1.2566371f;
constexpr float MinimumTurnRate = Pi / 4.0f;
// In radians, a little under 0.6 degrees; below it the bow counts as still and its creak falls
// silent.
constexpr float PivotTolerance = 0.01f;
// The shot's sounds are heard within 15 units: their delays after the sound clock's now.
constexpr float HearingDistanceSquared = 225.0f;
constexpr uint32_t FireSoundDelay = 100;
constexpr uint32_t RewindSoundDelay = 500;
// The missile's aim: a scatter of up to 0.05 on each ground axis, 0.2 above the unit.
constexpr float AimScatter = 0.05f;
constexpr float AimHeight = 0.2f;
// The closest-unit search of a general's brigade, and of any other.
constexpr uint32_t SearchFlagsGeneral = 1;
constexpr uint32_t SearchFlagsOther = 5;
// The class holds its meshes in arrays of this same size: index 0 is the normal mesh, index 1 the
// "low" one. Both must change together.
constexpr uint32_t BaseMeshDetails = 2;

RMApp* ApplicationOf(const RMEntityTurretType* type)
{
    // Called while the bases are being built, before m_type is set, so it works from the
    // constructor's argument. Null when the type's application is no RMApp.
    return type != nullptr ? dynamic_cast<RMApp*>(type->GetApplication()) : nullptr;
}

// A new entity of the reference's type, which must be of the class id; null when there is none.
template <class T>
std::unique_ptr<T> MakePart(const RMEntityTurretType& type, const VX5EntitySpec& spec, uint32_t classId)
{
    VX5EntityManager* entities =
        type.GetApplication() != nullptr ? type.GetApplication()->GetEntityManager() : nullptr;
    VX5EntityBaseType* found = entities != nullptr ? entities->FindType(spec, classId) : nullptr;
    std::unique_ptr<VX5EntityBase> made(found != nullptr ? entities->CreateFromType(found) : nullptr);
    // The cast is tested while the pointer is still owned, so an entity of the wrong class is
    // destroyed here and not leaked.
    if (dynamic_cast<T*>(made.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(made.release()));
}

// Refuses the turret. Its entity part gives its use of the type back as the construction unwinds,
// and whoever made the turret gives back the use it counted for it: the use is taken once more
// first, so that the type's count stays true.
[[noreturn]] void ThrowPart(RMEntityTurretType& type, const char* part, const VX5EntitySpec& spec)
{
    type.IncrementUseCount();
    VX5_THROW(VX5Exception, VX5FormatString("Unable to create turret %s (%s, %s)", part,
                                            spec.className.c_str(), spec.typeName.c_str()));
}

// Moves value toward goal by at most step, never past it.
float StepToward(float value, float goal, float step)
{
    // The clamp matters on long frames: from 0 toward 1 with a step of 1.5 the result is 1, not an
    // overshoot that would swing back on the next frame.
    return value < goal ? std::min(value + step, goal) : std::max(value - step, goal);
}

float CurrentDay(const RMGame* game)
{
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}
} // namespace

RMEntityTurret::RMEntityTurret(RMEntityTurretType* type)
    : RMWorldObject(ApplicationOf(type)), VX5EntityBase(type), m_type(type)
{
    const std::array<const VX5EntitySpec*, BaseMeshDetails> baseSpecs{&type->basemeshent,
                                                                      &type->basemeshlowent};
    const std::array<const VX5EntitySpec*, BaseMeshDetails> bowSpecs{&type->bowmeshent, &type->bowmeshlowent};
    for (uint32_t detail = 0; detail < BaseMeshDetails; ++detail)
    {
        // An empty type name means that the mesh is not wanted and leaves a null entry, which
        // later loops skip. A name that is given but cannot be made refuses the whole turret; the
        // parts made so far are freed by their unique_ptrs.
        if (!baseSpecs[detail]->typeName.empty() &&
            (baseMeshes[detail] = MakePart<VX5EntityMesh>(*type, *baseSpecs[detail],
                                                          VX5EntityObjectMeshType::ClassId)) == nullptr)
            ThrowPart(*type, "base mesh", *baseSpecs[detail]);
        if (!bowSpecs[detail]->typeName.empty() &&
            (bowMeshes[detail] = MakePart<VX5EntityMesh>(*type, *bowSpecs[detail],
                                                         VX5EntityObjectMeshType::ClassId)) == nullptr)
            ThrowPart(*type, "bow mesh", *bowSpecs[detail]);
    }
    // Unlike the meshes, the skeleton is required: an empty reference is not skipped.
    skeleton = MakePart<VX5EntitySkeleton>(*type, type->skeletonent, VX5EntitySkeletonType::ClassId);
    if (skeleton == nullptr)
        ThrowPart(*type, "skeleton", type->skeletonent);
    skeleton->SetPlayMode(VX5EntitySkeleton::Stopped);
}

RMEntityTurret::Link RMEntityTurret::Create(RMGame& game, const VX5EntitySpec& spec)
{
    RMApp* application = game.GetApp();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    VX5EntityBaseType* type =
        entities != nullptr ? entities->FindType(spec, RMEntityTurretType::ClassId) : nullptr;
    std::unique_ptr<VX5EntityBase> made(type != nullptr ? entities->CreateFromType(type) : nullptr);
    auto* turret = dynamic_cast<RMEntityTurret*>(made.get());
    if (turret == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Turret entity not found: %s, %s", spec.typeName.c_str(),
                                                spec.className.c_str()));
    // From here the game's list owns the turret, so the local pointer must let go or it would be
    // deleted twice.
    made.release();
    return game.AddTurret(turret);
}

RMEntityTurret::~RMEntityTurret()
{
    owner = OwnerLink();
    target = UnitLink();
    listLink = {};
}

VX5Vector3D& RMEntityTurret::GetPosition3D(VX5Vector3D& out, uint32_t) const
{
    // Map axes are swapped for the 3-D world: position (3, 7) at height 2 gives (7, 2, 3).
    out = VX5Vector3D(position.y, height, position.x);
    return out;
}

bool RMEntityTurret::PositionSound(VX5SoundHandleBase& sound)
{
    VX5Vector3D point;
    return RMPlaceSound(sound, GetPosition3D(point, 0));
}

float RMEntityTurret::GetSoundLayerLevel(uint32_t layer) const
{
    if (layer == LayerBattleActions)
    {
        const int32_t play = skeleton != nullptr ? skeleton->GetPlayMode() : VX5EntitySkeleton::Stopped;
        return play == VX5EntitySkeleton::PlayOnce || play == VX5EntitySkeleton::Loop ? 1.0f : 0.0f;
    }
    if (layer == LayerTurretPivot)
        return IsPivoting() ? 1.0f : 0.0f;
    return 0.0f;
}

bool RMEntityTurret::Place(const OwnerLink& ownerLink, const VX5Vector& groundPosition, float heightOffset,
                           float halfArc, const VX5Vector& home)
{
    owner = ownerLink;
    position = groundPosition;
    height = m_type->baseheight + heightOffset;
    // The arc is kept as a cosine so that a dot product can test it: a half arc of 60 degrees
    // gives 0.5, and directions whose dot product with home is at least 0.5 lie inside. This needs
    // home to be of unit length.
    arcCos = std::cos(halfArc);
    homeDir = home;
    baseAngle = std::atan2(home.y, home.x);
    const RMCmdObject* holder = owner.Get();
    const bool city = holder != nullptr && holder->IsKindOf(KindCity);
    range = RMTradeRouteSupport::RuleConstant(city ? "constcitycatapultrange" : "constfortcatapultrange");
    transformDirty = true;
    return true;
}

void RMEntityTurret::SetHeightOffset(float offset)
{
    const float wanted = m_type->baseheight + offset;
    if (wanted == height)
        return;
    height = wanted;
    transformDirty = true;
}

float RMEntityTurret::GetHeightOffset() const
{
    return height - m_type->baseheight;
}

void RMEntityTurret::Update(float days)
{
    // Runs before Aim, so the matrices show the angles left by the previous step. Out of view the
    // flag simply stays set, and the first step back in view rebuilds them.
    if (transformDirty && inView)
        UpdateTransform();
    if (inView)
    {
        const RMGame* game = GetGame();
        const float milliseconds = days * (game != nullptr ? game->GetGameTime().GetMsecInDay() : 0.0f);
        if (skeleton != nullptr)
            skeleton->Think(milliseconds);
        for (auto* meshes : {&baseMeshes, &bowMeshes})
            for (const std::unique_ptr<VX5EntityMesh>& mesh : *meshes)
                if (mesh != nullptr)
                    mesh->Think(milliseconds);
    }
    // Time runs on while a good target is kept, so once that target becomes unfit the next search
    // need not wait. The cap stops the timer from growing without end.
    retargetTimer = std::min(retargetTimer + days, MaxRetargetDays);
    AcquireTarget();
    if (inView)
        Aim();
    // AcquireTarget has already set readiness, but Aim may have changed facing since, so it is
    // worked out again.
    UpdateReadiness();
}

void RMEntityTurret::AcquireTarget()
{
    if (mode != Armed)
    {
        DropTarget();
        readyToFire = false;
        return;
    }
    // Must come before CanKeepTarget, which reads the distance and direction stored here;
    // otherwise the unit would be judged by where it stood a step ago.
    MeasureTarget(target.Get());
    // Both conditions are needed: an unfit target at timer 0.4 stays until the timer passes 0.5,
    // and a fit one at 2.0 is not exchanged for a better.
    if (retargetTimer > RetargetDays && !CanKeepTarget())
    {
        RMEntityUnit* found = FindTarget();
        target = found != nullptr ? found->unitListLink : UnitLink();
        MeasureTarget(target.Get());
        // Reset even when nothing was found, so that a turret with no enemy near does not search
        // its patches on each update.
        retargetTimer = 0.0f;
    }
    UpdateReadiness();
}

bool RMEntityTurret::CanKeepTarget() const
{
    const RMEntityUnit* unit = target.Get();
    if (unit == nullptr || unit->hitPoints < DeadHealth)
        return false;
    if (unit->currentAction != nullptr &&
        (unit->currentAction->type == RMUnitAction::Dying || unit->currentAction->type == RMUnitAction::Dead))
        return false;
    const RMBrigade* brigade = unit->GetBrigade();
    const RMCmdObject* holder = owner.Get();
    if (brigade == nullptr || brigade->GetCaptiveState() == RMBrigade::CaptiveSurrendered)
        return false;
    if (holder != nullptr && brigade->GetControllingFaction() == holder->GetControllingFaction())
        return false;
    // Wider than the limit for a new target: with range 5 a unit is picked only below 5 but kept
    // until 6, so one walking along the edge is not dropped and picked by turns.
    return targetDistance < range + RangeSlack && targetDir.Dot(homeDir) >= arcCos;
}

bool RMEntityTurret::IsHostileInTheOpen(const RMBrigade& brigade, int32_t ownerFaction) const
{
    if (brigade.hidden || brigade.GetCaptiveState() == RMBrigade::CaptiveSurrendered ||
        brigade.GetCaptiveState() == RMBrigade::CaptiveSlave || brigade.containerLink.Get() != nullptr)
        return false;
    const int32_t faction = brigade.GetControllingFaction();
    // Faction 0 is never a target, whoever owns the turret.
    return faction != 0 && faction != ownerFaction && brigade.GetSubclass() != RMBrigadeType::SubclassCaravan;
}

RMEntityUnit* RMEntityTurret::FindTarget() const
{
    const RMCmdObject* holder = owner.Get();
    if (holder == nullptr)
        return nullptr;
    const int32_t ownerFaction = holder->GetControllingFaction();
    RMEntityUnit* best = nullptr;
    float bestScore = 0.0f;
    for (const RMWorldPatch* patch : holder->worldPatches)
        for (RMCmdObject* object : patch->GetCmdObjects())
        {
            auto* brigade = object->IsKindOf(KindBrigade) ? dynamic_cast<RMBrigade*>(object) : nullptr;
            if (brigade == nullptr || !IsHostileInTheOpen(*brigade, ownerFaction))
                continue;
            // A rough test by circle before the units are searched: radius 2 and range 5 give a
            // reach of 6.5, compared as squares to spare the root.
            const float reach = brigade->radius + range - SearchInset;
            if (!(VX5Vector::DistanceSquared(brigade->centre, position) < reach * reach))
                continue;
            brigade->Cache();
            float squared = 0.0f;
            // Each brigade offers only its closest unit. If that one fails the range or arc test
            // below, the brigade is passed over, even if another of its units would fit.
            RMEntityUnit* unit =
                brigade->FindClosestUnit(position, VX5Vector(), &squared,
                                         brigade->IsTypeState1() ? SearchFlagsGeneral : SearchFlagsOther);
            // The target is stored as a tracked link, so a unit without a valid one cannot be
            // chosen.
            if (unit == nullptr || !unit->unitListLink.IsValid())
                continue;
            const float d = std::sqrt(squared);
            // A distance of 0 has no direction and must be refused before the division by d.
            if (!(d < range) || d <= 0.0f || ((unit->position - position) * (1.0f / d)).Dot(homeDir) < arcCos)
                continue;
            // With range 5 the ideal is 3.75: a unit at 2 scores 1.75, while one at 3.4 scores
            // 0.35 and ends the search. The result can therefore be the first good unit in patch
            // order and not the best of all.
            const float score = std::fabs(d - BestRangeShare * range);
            if (best == nullptr || score < bestScore)
            {
                best = unit;
                bestScore = score;
                if (bestScore < StopScore)
                    return best;
            }
        }
    return best;
}

void RMEntityTurret::MeasureTarget(const RMEntityUnit* unit)
{
    if (unit == nullptr)
    {
        targetDistance = 0.0f;
        targetDir = VX5Vector(0.0f, 0.0f);
        return;
    }
    const VX5Vector offset = unit->position - position;
    targetDistance = offset.Length();
    // A unit on the very spot gets a zero direction instead of a division by 0; its dot product
    // with facing is 0, so in view the turret is not ready for it.
    targetDir = targetDistance > 0.0f ? offset * (1.0f / targetDistance) : VX5Vector(0.0f, 0.0f);
}

void RMEntityTurret::DropTarget()
{
    target = UnitLink();
    MeasureTarget(nullptr);
}

bool RMEntityTurret::IsArmedWithinRange() const
{
    // The null test cannot be dropped: with no target the distance is 0, which would pass as in
    // range.
    return mode == Armed && target.Get() != nullptr && targetDistance <= range + RangeSlack;
}

void RMEntityTurret::UpdateReadiness()
{
    // Facing changes only in Aim, which runs only in view, so out of view it is stale and left out
    // of the test.
    readyToFire = IsArmedWithinRange() && (!inView || facing.Dot(targetDir) > ReadyFacing);
}

float RMEntityTurret::PivotHeight() const
{
    // The offset is in the mesh's own units and needs the scale: height 2, offset 1.5 and scale
    // 0.5 give 2.75. UpdateTransform puts the bow at the same height, so keep the two in step.
    return height + m_type->pivotoffset * m_type->scale;
}

void RMEntityTurret::Aim()
{
    const RMGame* game = GetGame();
    // Turning goes by frame time in seconds, not by the game days passed to Update.
    const float seconds = game != nullptr ? game->GetGameTime().GetScaledFrameTime() / 1000.0f : 0.0f;
    if (mode == Idle)
        targetPitch = IdlePitch;
    else if (const RMEntityUnit* unit = target.Get())
    {
        // The side on which the bow turns: facing is homeDir turned by yaw (x' = cos x - sin z,
        // z' = cos z + sin x), so a target that lies that way round takes a positive yaw.
        const float cross = homeDir.x * targetDir.y - homeDir.y * targetDir.x;
        // A target straight ahead or straight behind gives a cross product of 0 and takes the
        // positive side.
        const float side = cross < 0.0f ? -1.0f : 1.0f;
        // Rounding can push the dot product just past 1, where acos gives NaN; hence the clamp.
        // With home (1, 0) and the target at (0, -1), the cross product is -1 and the yaw -pi/2,
        // which turns facing to (0, -1).
        targetYaw = side * std::acos(std::clamp(homeDir.Dot(targetDir), -1.0f, 1.0f));
        // Negative pitch points down. For a unit 4 away and 3 below the pivot, atan2(4, -3) is
        // about 2.21, giving -0.64. A unit above the pivot would give a positive value, which is
        // cut to 0.
        targetPitch = std::min(0.0f, Pi / 2.0f - std::atan2(targetDistance, unit->height - PivotHeight()));
    }
    else if (retargetTimer > RestDays)
    {
        targetYaw = 0.0f;
        targetPitch = 0.0f;
    }
    // The speed equals the angle left, but not less than pi/4 a second: 2 radians off, a 0.1
    // second frame turns by 0.2; at 0.5 off it turns by about 0.08. The minimum lets the bow
    // arrive instead of creeping ever closer.
    yaw = StepToward(yaw, targetYaw, seconds * std::max(MinimumTurnRate, std::fabs(yaw - targetYaw)));
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    facing = VX5Vector(c * homeDir.x - s * homeDir.y, c * homeDir.y + s * homeDir.x);
    pitch =
        StepToward(pitch, targetPitch, seconds * std::max(MinimumTurnRate, std::fabs(pitch - targetPitch)));
    if (IsPivoting())
        RMObjectSound::PlayLayer(static_cast<int32_t>(LayerTurretPivot), this, 1.0f, 0);
    transformDirty = true;
}

bool RMEntityTurret::IsPivoting() const
{
    return std::fabs(pitch - targetPitch) > PivotTolerance || std::fabs(yaw - targetYaw) > PivotTolerance;
}

void RMEntityTurret::UpdateTransform()
{
    const float s = m_type->scale;
    VX5Matrix base = VX5Matrix::Scaling(s, s, s);
    // Translation sits in the fourth row, with the same swap of map axes as in GetPosition3D.
    base.m[3][0] = position.y;
    base.m[3][1] = height;
    base.m[3][2] = position.x;
    for (const std::unique_ptr<VX5EntityMesh>& mesh : baseMeshes)
        if (mesh != nullptr)
            mesh->SetWorldMatrix(base);
    // Yaw is relative to the home direction, so the home angle is added to get the bow's direction
    // on the map.
    const float turn = baseAngle + yaw;
    bowLightMatrix = VX5Matrix::RotationYawPitchRoll(-turn - Pi, -pitch, 0.0f);
    VX5Matrix bow = VX5Matrix::Multiply(VX5Matrix::RotationYawPitchRoll(turn + Pi, pitch, 0.0f),
                                        VX5Matrix::Scaling(s, s, s));
    bow.m[3][0] = position.y;
    bow.m[3][1] = height + m_type->pivotoffset * s;
    bow.m[3][2] = position.x;
    for (const std::unique_ptr<VX5EntityMesh>& mesh : bowMeshes)
        if (mesh != nullptr)
            mesh->SetWorldMatrix(bow);
    transformDirty = false;
}

bool RMEntityTurret::Fire()
{
    RMEntityUnit* unit = target.Get();
    // The range test comes first because it also proves that the target is not null; facing and
    // the dereference below rely on that.
    if (!IsArmedWithinRange() || (inView && facing.Dot(targetDir) < FireFacing))
        return false;
    // The unit stays in a local pointer because a kill makes DealDamage choose a new target, while
    // the missile must still go to the old one.
    const bool killed = DealDamage(*unit);
    if (skeleton != nullptr)
    {
        // State, time and playing flag are all set, so a shot fired during an earlier animation
        // starts it again from the beginning.
        skeleton->SetIntProperty(VX5AnimationVariableCurrentState, 0);
        skeleton->SetFloatProperty(VX5AnimationVariableStateTime, 0.0f);
        skeleton->SetIntProperty(VX5AnimationVariablePlaying, 1);
    }
    PlayShotSounds();
    // The missile is for show, as the damage is already done; it is left out when neither turret
    // nor unit can be seen.
    if (inView || unit->visible != 0)
        LaunchMissile(*unit, killed);
    lastShotDay = CurrentDay(GetGame());
    UpdateReadiness();
    return true;
}

bool RMEntityTurret::DealDamage(RMEntityUnit& unit)
{
    const float damage = RMTradeRouteSupport::RuleConstant("constcatapultunitdamage");
    const RMUnitMode* unitMode = unit.GetCurrentMode();
    if (unitMode != nullptr && unitMode->movestyle == RMUnitMode::MoveShip)
    {
        // Ships take the full damage, with no defence and no warning, and are never reported as
        // killed from here.
        unit.hitPoints -= damage;
        return false;
    }
    const VX5Vector toTurret = position - unit.position;
    const float length = toTurret.Length();
    unit.RegisterMissileWarning(0.0f, length > 0.0f ? toTurret * (1.0f / length) : VX5Vector(),
                                RMBrigade::BrigadeLink());
    const RMBrigade* brigade = unit.GetBrigade();
    const float defence =
        brigade != nullptr ? brigade->GetType()->GetConstant(RMBrigadeType::ConstMissileDefence) : 0.0f;
    const float reduced = damage * (1.0f - defence);
    // With damage 40 and defence 0.25 the loss is 30: a unit with 30 is left at 0 and counts as
    // alive, one with 29 is killed.
    if (unit.hitPoints >= reduced)
    {
        unit.hitPoints -= reduced;
        return false;
    }
    unit.hitPoints = KilledHealth;
    // Filling the timer makes AcquireTarget search at once, as the dead unit is no longer fit to
    // keep; otherwise the turret could stay on it for up to half a day.
    retargetTimer = MaxRetargetDays;
    AcquireTarget();
    return true;
}

void RMEntityTurret::PlayShotSounds()
{
    const RMApp* application = GetApplication();
    const VX5SoundManager* sounds = application != nullptr ? application->GetSoundManager() : nullptr;
    const RMSoundDesigner* designer = RMSoundDesigner::GetInstance();
    if (sounds == nullptr || designer == nullptr)
        return;
    VX5Vector3D point;
    if (!(VX5Vector3D::DistanceSquared(sounds->GetListenerPosition(), GetPosition3D(point, 0)) <
          HearingDistanceSquared))
        return;
    // Both sounds are booked at absolute times on the sound clock, so the rewind follows the shot
    // by 400 without anything having to wait for it.
    const uint32_t now = sounds->GetTime();
    for (const auto& [name, delay] :
         {std::pair{&m_type->firesound, FireSoundDelay}, std::pair{&m_type->rewindsound, RewindSoundDelay}})
        if (!name->empty())
            if (RMSoundGroup* group = designer->FindSoundGroup(*name).Get())
                RMObjectSound::PlayLayerAt(static_cast<int32_t>(LayerBattleActions), this, now + delay,
                                           group);
}

bool RMEntityTurret::LaunchMissile(RMEntityUnit& unit, bool killed)
{
    RMApp* application = GetApplication();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    RMGame* game = GetGame();
    // No game means no missile, since the game's list has to own it.
    VX5EntityBaseType* type = entities != nullptr && game != nullptr
                                  ? entities->FindType(m_type->missileent, RMEntityMissileType::ClassId)
                                  : nullptr;
    std::unique_ptr<VX5EntityBase> made(type != nullptr ? entities->CreateFromType(type) : nullptr);
    auto* missile = dynamic_cast<RMEntityMissile*>(made.get());
    if (missile == nullptr)
        return false;
    made.release();
    missile->listLink = game->AddMissile(missile);
    const RMCmdObject* holder = owner.Get();
    RMPathRegion* region = holder != nullptr ? holder->region : nullptr;
    // Here points stay in map order with height last, unlike GetPosition3D; mixing the two would
    // send the missile to a mirrored place.
    const VX5Vector3D from(position.x, position.y, PivotHeight());
    const auto scatter = [] { return static_cast<float>(VX5Rand() % 2000 - 1000) / 1000.0f * AimScatter; };
    // Two statements fix the order of the random draws, which would be unspecified if both calls
    // stood as arguments of one constructor. A remainder of 1500 gives 500 / 1000 * 0.05 = 0.025.
    const float dx = scatter();
    const float dy = scatter();
    const VX5Vector3D to(unit.position.x + dx, unit.position.y + dy, unit.height + AimHeight);
    const bool aimed = missile->Launch(from, region, to, MissileSpeed,
                                       killed ? RMEntityMissile::Timed : RMEntityMissile::Contact);
    // When no aimed flight is possible the missile still leaves, along the bow's present facing
    // and pitch.
    if (!aimed)
        missile->LaunchDirect(from, region, facing, pitch, MissileSpeed);
    const RMUnitMode* unitMode = unit.GetCurrentMode();
    // Set only after Launch, whose aim uses the unit's position and height, and only for a kill
    // with an aimed missile.
    if (killed && aimed && (unitMode == nullptr || unitMode->movestyle != RMUnitMode::MoveShip))
        unit.SetAction(RMUnitAction::Dead);
    return true;
}

bool RMEntityTurret::PrepareMeshTypes(VX5Shader* shader)
{
    // Detail levels without a mesh, and meshes without a type, are passed over, so the answer is
    // true even when nothing was cached.
    for (auto* meshes : {&baseMeshes, &bowMeshes})
        for (const std::unique_ptr<VX5EntityMesh>& mesh : *meshes)
            if (mesh != nullptr && mesh->GetMeshType() != nullptr)
                mesh->GetMeshType()->CacheShaderResources(false, shader);
    return true;
}
