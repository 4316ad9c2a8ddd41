// RMBrigadeThink: the brigade's update in its seventeen steps, from its goal and placement through stamina, camp, conduct, supplies and units to its alerts and scheduler bin.
#include "game/brigades/RMBrigade.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/sound/RMObjectSound.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMRecordPrefetch.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;

// The path look-ahead: the way is sampled this far beyond where the brigade stands; the narrowing
// counts the markers this far behind, looks ahead at least the least distance (or a third of the
// speed) and scores this length of way.
constexpr float LookAheadReach = 20.0f;
constexpr float NarrowLookBehind = 2.0f;
constexpr float NarrowLeastAhead = 1.0f;
constexpr float NarrowScoringLength = 12.0f;
// Squared distances: facing the goal, a root standing at its goal.
constexpr float FacingGoalDistance = 0.1f;
constexpr float RootAtGoalDistance = 0.0025f;
// Formation repair: the melee share below which a formation is mended, and the fill below which a
// non-combat formation is laid out again.
constexpr float RepairMeleeShare = 0.05f;
constexpr float RepairFill = 0.8f;
// A sheep flock's wander interval, in game days.
constexpr float WanderDays = 1.5f;
// Sound layers of a ship: calm and rough water.
constexpr int32_t CalmWaterLayer = 32;
constexpr int32_t RoughWaterLayer = 33;
// Stamina recovery per game day while moving or fighting, and at rest.
constexpr float BusyRecovery = 0.1f;
constexpr float RestRecovery = 0.5f;
// What a run costs the group: the HUD's status and stock lines refresh.
constexpr uint32_t RunStopRefresh = 9;
// Camp: built up in this many days, struck down at this rate per day.
constexpr float CampBuildDays = 0.2f;
constexpr float CampStrikeRate = 0.5f;
// Quiet days after which the opponents are forgotten.
constexpr float OpponentsForgetDays = 3.0f;
// A neighbourhood refresh after this much movement (a sum of squared steps).
constexpr float NeighbourhoodMovement = 0.25f;
// Periods of the refreshes, in game days.
constexpr float CrowdPeriod = 0.1f;
constexpr float HoldFrontPeriod = 0.1f;
constexpr float TargetPeriod = 0.25f;
constexpr float StatusPeriod = 0.2f;
// Combat timers never grow beyond this.
constexpr float TimerCap = 10.0f;
// Recent attack on one of the player's brigades.
constexpr float UnderAttackDays = 0.1f;

// (rand() mod 1000) / 1000 of the process-wide generator.
float RandomFraction()
{
    return static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}

Command KindOf(const RMEntityCommand* command)
{
    return command != nullptr ? command->GetCommand() : RMEntityCommandType::CommandUnknown;
}
} // namespace

void RMBrigade::Update()
{
    RMGame* game = GetGame();
    const bool paused = game != nullptr && (game->GetGameTime().IsPaused() || game->GetGameTime().IsSystemPaused());
    // Read once: the steps below must all integrate over the same stretch of time.
    const float days = GetDaysSinceUpdate();
    const float seconds = GetSecondsSinceUpdate();
    const float now = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    // The unit step comes after the brigade's own think: its first unit's record is asked for now,
    // so that it is at hand by then (each unit's update asks for the next one's).
    if (!units.empty())
    {
        RMPrefetchRecord(units.front().unit);
        __builtin_prefetch(units.front().listLink.GetNode());
    }
    // So are the lists of near regions and of world patches, which the supply, enemy and fog steps
    // walk.
    __builtin_prefetch(nearRegions.data());
    __builtin_prefetch(worldPatches.data());

    ThinkStart();
    bool free = false;
    ThinkPlacement(paused, free);
    if (free)
    {
        ThinkPathLookAhead(paused);
        if (!paused)
            ThinkFacing();
        ThinkFormationRepair();
        ThinkFollowGroup();
    }
    // Region and collision link.
    if (region == nullptr && !IsInContainer())
        UpdateRegion();
    UpdateCollisionSystem();
    ThinkSheepAndSea(days);
    ThinkStamina(paused, days);
    ThinkCamp(days);
    if (!paused && !dummy)
        ThinkConduct(days, now);
    ThinkSuppliesAndBuffs(now, seconds);
    ThinkGroupState(paused, days);
    ThinkAlerts(now);
    ThinkEnd();
}

void RMBrigade::ThinkStart()
{
    RMGame* game = GetGame();
    if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr)
        scene->CountBrigadeUpdate();
    if (formationManager.IsGroupChanged())
    {
        if (dummy)
        {
            CalcGroupSpeeds();
            UpdateMiniature();
            // The recount only: the group's queued orders stay.
            CountContents();
        }
        formationManager.SetGroupChanged(false);
    }
    Animate();
    RMCmdObject::Update();
    UpdateGoal();
    UpdateFollowState();
}

void RMBrigade::ThinkPlacement(bool, bool& free)
{
    RMCmdObject* container = containerLink.Get();
    if (container != nullptr && currentCommand != nullptr && frontLine == nullptr)
    {
        // Filing out: it stands at the gate it leaves by.
        RMEntityCommandType::RMCommandVariableData value;
        pos = currentCommand->FindVariable(RMEntityCommandType::VariableExitPt, value)
                  ? VX5Vector(value.GetFloat(0), value.GetFloat(1))
                  : container->GetWorldPosition();
        dir = currentCommand->FindVariable(RMEntityCommandType::VariableExitDir, value)
                  ? VX5Vector(value.GetFloat(0), value.GetFloat(1))
                  : VX5Vector(1.0f, 0.0f);
        speed = 0.0f;
        UpdateMovement();
        return;
    }
    if (container != nullptr)
    {
        ClearPath();
        pos = container->GetWorldPosition();
        dir = goalDir;
        speed = 0.0f;
        UpdateRegion();
        return;
    }
    free = true;
    UpdateMovement();
}

void RMBrigade::ThinkPathLookAhead(bool paused)
{
    if (path == nullptr || !pendingRequests.empty() || !TestStateB() || containerExit != nullptr)
        return;
    if (!dummy && (units.size() <= 1 || (HasGroupParent(0) && hasGoal && followGroupCurrent)))
        return;
    float targetWidth = 0.0f;
    float currentWidth = 0.0f;
    RMEntityFormation* formation = nullptr;
    if (dummy)
    {
        float bounds[4] = {};
        CalcGroupBounds(bounds, RMFormationManager::GroupTarget, 0, 0);
        targetWidth = std::fabs(bounds[2] - bounds[0]);
        CalcGroupBounds(bounds, RMFormationManager::LocalTarget, 0, 0);
        currentWidth = std::fabs(bounds[2] - bounds[0]);
    }
    else
    {
        // A brigade drawn up in no formation has no width to fit to the way.
        if (formationManager.GetFormation(RMFormationManager::LocalTarget) == nullptr &&
            formationManager.GetFormation(RMFormationManager::GroupTarget) == nullptr)
            return;
        formation = GetFormation();
        targetWidth = GetTargetFormation()->GetWidth();
        currentWidth = formation->GetTargetWidth();
    }
    uint32_t medium = GetMovementFlags();
    if (dummy && m_type->waterunit && region != nullptr && (region->GetFlags() & 0x40) == 0)
        medium |= 0x10;
    BuildWidthMarkers(path.get(), pathDistance + LookAheadReach, targetWidth, medium);
    if (paused)
        return;
    float width = 0.0f;
    if (ChooseWidth(currentWidth, targetWidth, NarrowLookBehind, std::max(NarrowLeastAhead, speed / 3.0f),
                    NarrowScoringLength, width))
        NarrowFormation(width);
}

void RMBrigade::ThinkFacing()
{
    VX5Vector wanted = dir;
    const bool atGoal = VX5Vector::DistanceSquared(pos, goalPos) < FacingGoalDistance &&
                        (path == nullptr || pathDistance >= GetPathLength());
    if (atGoal)
        wanted = goalDir;
    else if (path != nullptr)
        path->DirectionAtDistance(pathDistance, wanted);
    SetDirection(wanted, false, false);
}

void RMBrigade::ThinkFormationRepair()
{
    if (dummy)
        return;
    const RMBrigade* root = GetGroupLeader(0);
    if (root != nullptr && root->frontLine != nullptr && followGroupCurrent)
        return;
    const RMEntityFormation* formation = GetFormation(CurrentFormation);
    if (formation == nullptr)
        return;
    const uint32_t count = formation->GetNumPositions();
    const bool wanted = CanFight() ? GetFormationSize() != count
                                   : count > 0 && static_cast<float>(GetFormationSize()) / static_cast<float>(count) <
                                                      RepairFill;
    // The melee share reads every unit, so it is asked only of a formation that wants repair.
    if (!wanted || KindOf(currentCommand) == RMEntityCommandType::CommandReturnHome ||
        GetMeleeShare() >= RepairMeleeShare)
        return;
    ArrangeFormation(false);
}

void RMBrigade::ThinkFollowGroup()
{
    RMBrigade* root = GetGroupLeader(0);
    if (HasGroupParent(0))
    {
        if (!followGroupCurrent)
            return;
        formationManager.SetFormation(RMFormationManager::Current, nullptr);
        if (root->followGroupCurrent && !root->formationManager.IsTargetBlocked())
        {
            formationManager.SetFormation(RMFormationManager::LocalTarget, nullptr);
            formationManager.SetGroupOffset(RMFormationManager::LocalTarget, VX5Vector(0.0f, 0.0f));
        }
        if (!root->TestStateB() && root->path == nullptr && root->pendingRequests.empty())
            ClearPath();
        return;
    }
    if (IsInContainer() || VX5Vector::DistanceSquared(pos, goalPos) >= RootAtGoalDistance)
        return;
    ClearPath();
    NarrowFormation(-1.0f);
    if (moveAmount > 0.0f)
    {
        if (region != nullptr)
            region->TouchOccupancy();
        UpdateCrowding();
        moveAmount = 0.0f;
    }
}

void RMBrigade::ThinkSheepAndSea(float days)
{
    if (GetSubclass() == RMBrigadeType::SubclassSheep && followGroupCurrent && IsOnScreen() && viewState == 1 &&
        IsCached())
    {
        wanderTimer -= days;
        if (wanderTimer <= 0.0f)
        {
            WanderFlock();
            wanderTimer = RandomFraction() * WanderDays;
        }
    }
    if (GetSubclass() != RMBrigadeType::SubclassTrireme || IsInContainer())
        return;
    if (GetWaterFactor() == 0.0f)
    {
        RMObjectSound::PlayLayer(CalmWaterLayer, this, 1.0f, 0);
        return;
    }
    Cache();
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        scene->GetAlertManager().TrackObjectNow(GetGameListLink());
    RMObjectSound::PlayLayer(RoughWaterLayer, this, 1.0f, 0);
}

void RMBrigade::ThinkStamina(bool paused, float days)
{
    if (IsInContainer() || (currentCommand == nullptr && followGroupCurrent))
        running = false;
    if (dummy)
    {
        if (!running)
            return;
        for (RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
             member = member->GetNextGroupMember(0, 0))
            if (member->stamina <= 0.0f || (member->hasGoal && !member->GetType()->cansprint))
            {
                running = false;
                g_GUIUpdateFlags |= RunStopRefresh;
                break;
            }
        return;
    }
    const RMBrigade* root = GetGroupLeader(0);
    if (root != nullptr && root != this && followGroupCurrent)
        running = root->running;
    if (paused)
        return;
    if (running)
    {
        if (speed > walkSpeed && runSpeed > walkSpeed)
        {
            const float share = std::min(1.0f, (speed - walkSpeed) / (runSpeed - walkSpeed));
            // Initiative lets a brigade run longer on the same breath.
            stamina = std::max(0.0f, stamina - share * days / (GetSkillBonus(0) + 1.0f));
        }
        if (stamina <= 0.0f)
            running = false;
    }
    else if (stamina < 1.0f)
    {
        const bool busy = TestStateB() || meleeTimer < RecentFightDays;
        stamina = std::min(1.0f, stamina + (busy ? BusyRecovery : RestRecovery) * days);
    }
}

void RMBrigade::ThinkCamp(float days)
{
    const bool camping = IsCamped();
    if (camping)
        campProgress = std::min(1.0f, campProgress + days / CampBuildDays);
    else if (campProgress > 0.0f)
        campProgress = std::max(0.0f, campProgress - days * CampStrikeRate);
    UpdateWorldPatches(pos.x, pos.y, true);
    // A struck camp's fire goes out.
    if (!camping)
        PutOutCampfire();
}

void RMBrigade::ThinkConduct(float days, float now)
{
    if (captiveState == CaptiveSlave)
        UpdateSlaveMorale();
    else if (captiveState != CaptiveSurrendered)
        UpdateMorale();

    if (ShouldRout())
        ExecuteCommandByName("rout");
    const uint32_t subclass = GetSubclass();

    if (meleeTimer >= OpponentsForgetDays && missileTimer >= OpponentsForgetDays)
        opponents.clear();

    if (subclass == RMBrigadeType::SubclassSheep)
    {
        const float perUnit = m_type->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit);
        if (perUnit <= 0.0f)
        {
            // A flock type that carries nothing per sheep cannot say how many sheep its food keeps.
            if (!m_badCargoTypeLogged)
                VX5WriteLog(VX5FormatString("Sheep brigade type %s has no cargo capacity per unit; no sheep culled.",
                                              GetTypeName().c_str()));
            m_badCargoTypeLogged = true;
        }
        else
        {
            const float wanted = std::ceil(cargo[CargoSupplies].amount / perUnit);
            if (wanted < static_cast<float>(units.size()) && CullUnits(static_cast<uint32_t>(std::max(0.0f, wanted))))
            {
                DetachFromAnyGroup();
                deleted = true;
            }
        }
    }
    // A caravan's home is its trade route, which it holds by its route link: the game's object
    // links do not reach the route list.
    else if (subclass == RMBrigadeType::SubclassCaravan && home.Get() == nullptr && tradeRouteLink.Get() == nullptr)
    {
        if (CullUnits(0))
            deleted = true;
    }
    else
        ThinkRecruitment(days, now);

    ShareSupplies();
    UpdateEnemy();

    // Its region learns that something moved in it, so that the brigades there weigh their
    // crowding again.
    if (moveAmount > NeighbourhoodMovement)
    {
        if (region != nullptr)
            region->TouchOccupancy();
        neighbourhoodTime = now;
        changeStamp = now;
        RunWatchers(CallbackMoved);
        RefreshRegions();
        UpdateCrowding();
        moveAmount = 0.0f;
    }
    if (now - crowdStamp > CrowdPeriod && region != nullptr && crowdStamp < region->GetLastOccupancyChange())
        UpdateCrowding();
    if (now - holdsFrontTime > HoldFrontPeriod)
        UpdateHoldFront();
    if (!IsInContainer() && CanFight() && !IsRoutingOrSurrendered() && now - targetTime > TargetPeriod)
        InterruptTradeRoutes();
}

bool RMBrigade::ShouldRout() const
{
    const uint32_t subclass = GetSubclass();
    const bool fighting = meleeTimer < RecentFightDays || missileTimer < RecentFightDays;
    // Workers, migrants and slaves never stand a fight; soldiers break when their morale is gone.
    const bool breaks = morale <= 0.0f || captiveState == CaptiveSlave || subclass == RMBrigadeType::SubclassWorker ||
                        subclass == RMBrigadeType::SubclassMigrant;
    return !IsRoutingOrSurrendered() && !IsInContainer() && breaks && !units.empty() && fighting &&
           !HasFlag(FlagEntering) && !HasFlag(FlagNoRout) && subclass != RMBrigadeType::SubclassSheep &&
           captiveState != CaptiveRebel;
}

bool RMBrigade::CullUnits(uint32_t keep)
{
    for (auto it = units.begin(); it != units.end() && units.size() > keep;)
    {
        RMEntityUnit* unit = it->Live();
        if (unit == nullptr)
        {
            it = units.erase(it);
            continue;
        }
        if (unit->opacity > 0.0f)
        {
            // It fades out first; the next updates take it once it is gone from sight.
            unit->SetFade(2, -1.0f);
            ++it;
            continue;
        }
        it = units.erase(it);
        DestroyUnitEntity(unit);
    }
    return units.empty();
}

void RMBrigade::ThinkSuppliesAndBuffs(float now, float seconds)
{
    if (now - statusStamp > StatusPeriod)
        UpdateStatusBuffs();
    RMCmdObject* outermost = GetOutermostContainer();
    if (IsOnScreen() || IsSelected() || (outermost != nullptr && outermost->IsSelected()))
        UpdateBuffs(seconds * 1000.0f);
    // A brigade in view updates every frame, so its icons stand over it in each one.
    RMGame* game = GetGame();
    if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr; scene != nullptr && IsOnScreen())
        QueueBuffIcons(*scene);
}

void RMBrigade::ThinkGroupState(bool paused, float days)
{
    if (!dummy && IsInContainer())
    {
        centre = pos;
        radius = 0.0f;
        centreHeight = 0.0f;
        underFireFraction = 0.0f;
        meleeTimer = TimerCap;
        missileTimer = TimerCap;
        SetFlag(FlagEntering | FlagInMelee | FlagUnitsBacking, false);
        if (currentCommand == nullptr)
            ClearExit();
        soundLayers.fill(0.0f);
        return;
    }
    if (!dummy)
    {
        if (!paused)
            UpdateUnits();
        else if (IsCached())
            for (const UnitEntry& entry : units)
                if (RMEntityUnit* unit = entry.Live())
                    unit->RefreshDisplayState();
        return;
    }
    centre = pos;
    meleeTimer = std::min(TimerCap, meleeTimer + days);
    missileTimer = std::min(TimerCap, missileTimer + days);
    if (frontLine != nullptr)
    {
        SetFlag(FlagInMelee | FlagUnitsBacking, false);
        return;
    }
    uint32_t combatBits = 0;
    for (const RMBrigade* member = GetNextGroupMember(0, 0); member != nullptr && member != this;
         member = member->GetNextGroupMember(0, 0))
    {
        if (member->GetControllingFaction() != GetControllingFaction())
            VX5_THROW(VX5Exception,
                      VX5FormatWString(L"Group member (%d, %d, %s) is not controlled by the same faction as leader (%d, %d).",
                                       member->GetID(), member->GetControllingFaction(),
                                       VX5ToWide(member->GetTypeName()).c_str(), GetID(), GetControllingFaction()));
        combatBits |= member->GetFlags() & (FlagInMelee | FlagUnitsBacking);
        meleeTimer = std::min(meleeTimer, member->meleeTimer);
        missileTimer = std::min(missileTimer, member->missileTimer);
    }
    SetFlag(FlagInMelee, (combatBits & FlagInMelee) != 0);
    SetFlag(FlagUnitsBacking, (combatBits & FlagUnitsBacking) != 0);
}

void RMBrigade::ThinkAlerts(float)
{
    RevealFog();
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    const bool player = game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
    if (scene != nullptr && !IsInContainer() && !IsRoutingOrSurrendered())
    {
        if (fogHidden == 0 && !player && CanFight())
            scene->GetAlertManager().TrackEnemyObject(GetGameListLink());
        else if (!dummy && player && (meleeTimer < UnderAttackDays || missileTimer < UnderAttackDays))
            scene->GetAlertManager().TrackObjectNow(GetGameListLink());
    }
    // A brigade in view stands on the ground the player sees.
    if (game != nullptr && scene != nullptr && !deleted && IsOnScreen())
        UpdateGroundHeight(*game);
}

void RMBrigade::UpdateGroundHeight(const RMGame& game)
{
    centreHeight = game.GetTerrainHeight(centre.x, centre.y, false);
}

void RMBrigade::ThinkEnd()
{
    if (IsCached() && CanReleaseUnits())
        ReleaseCache();
    UpdateMode();
    if (!hidden)
        prevCentre = centre;
}
