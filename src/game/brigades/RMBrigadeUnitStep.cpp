// RMBrigadeUnitStep: the unit step of the brigade's think: each unit updated, the centre and radius, the combat timers and flags, the units held at an exit, deaths, the combat stance and the sound layers.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/sound/RMObjectSound.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMRecordPrefetch.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace
{
using Action = RMUnitAction::ActionType;

constexpr float TimerCap = 10.0f;
// Near the end of the way: the distance left, for a brigade and for a group member (its root's).
constexpr float NearEnd = 3.0f;
constexpr float NearEndInGroup = 5.0f;
// A unit facing off the brigade's facing by more than this (a dot product) counts as turned away.
constexpr float FacingAwayDot = 0.707f;
// The unit timers that count: recent melee contact for the sounds, melee and missile fire for the
// counts and the combat sign.
constexpr float MeleeNow = 0.05f;
constexpr float InMelee = 0.1f;
constexpr float UnderFire = 0.2f;
constexpr float SignMelee = 1.0f;
constexpr float SignMissile = 0.1f;
constexpr float SignTargetDistance = 9.0f;
// Share of the units above which a combat flag is set.
constexpr float FlagShare = 0.2f;
// An attacker within its action's range plus this margin has reached its enemy.
constexpr float EngageMargin = 0.05f;
// A dead unit's brigade loses this share of its stores, spread over its units.
constexpr float CargoLossShare = 0.5f;
// A dying unit goes straight to Dead below this draw of 100.
constexpr int32_t StraightToDead = 76;
// Combat stance is wanted within this many days of a fight.
constexpr float StanceDays = 0.5f;
// The listener hears a brigade within this distance (squared).
constexpr float HearingSquared = 900.0f;
// The sound layers of the unit step.
constexpr uint32_t LayerIdle = 0;
constexpr uint32_t LayerWaterWalk = 18;
constexpr uint32_t LayerDeepWater = 19;
constexpr uint32_t LayerShallowRun = 20;
constexpr uint32_t LayerShallowWalk = 21;
constexpr uint32_t LayerShallow = 22;
constexpr uint32_t LayerMelee = 23;
constexpr uint32_t LayerTaunt = 27;
constexpr uint32_t LayerWork = 28;
// Idle units are heard when more than this share of the brigade stands idle.
constexpr float IdleShare = 0.66f;
// The movement-state flags of stateFlags.
constexpr uint32_t StateFlagOne = 0x40;
constexpr uint32_t StateFlagTwo = 0x80;
constexpr uint32_t StateFlagThree = 0x100;
// The status kind of rough water.
constexpr uint32_t RoughWaterStatus = 20;

// The three layers a sound style gives the runners, walkers and shufflers.
struct SoundStyleLayers
{
    uint32_t runners;
    uint32_t walkers;
    uint32_t shufflers;
    // Catapults and carts make no wading sounds of their own.
    bool noWading;
};

SoundStyleLayers LayersOfStyle(int32_t style)
{
    switch (style)
    {
    case RMBrigadeType::SoundCavalry:
        return {9, 8, 10, false};
    case RMBrigadeType::SoundSheep:
        return {12, 11, 13, false};
    case RMBrigadeType::SoundCatapult:
        return {6, 6, 6, true};
    case RMBrigadeType::SoundCart:
        return {4, 4, 5, true};
    default:
        return {1, 2, 3, false};
    }
}

int32_t ActionOf(const RMUnitAction* action)
{
    return action != nullptr ? action->type : Action::None;
}

// The weight of a unit in the centre sums: near 1 for a unit keeping up, 0.5 at a straggle of
// 1.75, near 0 from 3 on.
float StraggleWeight(float straggle)
{
    return 1.0f / (1.0f + std::exp(((0.5f - straggle) / -2.5f) * 10.0f - 5.0f));
}

// How far a unit lags behind its place: its distance from its formation slot now.
float StraggleOf(const RMEntityUnit& unit)
{
    return unit.targetDistance[0];
}

// The unit's movement state is the kind of ground it stands on (1 short grass to 5 deep water),
// whose sound bits are the flags 0x40 to 0x400.
uint32_t MovementStateOf(const RMEntityUnit& unit)
{
    return unit.groundKind > 0 ? static_cast<uint32_t>(unit.groundKind) : 0u;
}

// The object-sound condition bits the unit's current action plays under: those of its mode.
uint32_t ActionFlagsOf(const RMEntityUnit& unit)
{
    const RMUnitMode* mode = unit.GetCurrentMode();
    return mode != nullptr ? mode->soundlayerflags : 0u;
}

// A unit stepping out or left behind stands still where it is put.
void PlaceAtRest(RMEntityUnit& unit, const VX5Vector& point, const VX5Vector& facing)
{
    unit.SetPosition(point);
    unit.facing = facing;
    unit.moveDirection = VX5Vector();
    unit.moveMagnitude = 0.0f;
    unit.SetFlag(RMEntityUnit::FlagOutOfWorld, false);
}

// What the pass over the units counts.
struct UnitCounts
{
    uint32_t runners = 0;
    uint32_t walkers = 0;
    uint32_t shufflers = 0;
    uint32_t meleeNow = 0;
    uint32_t taunting = 0;
    uint32_t working = 0;
    std::array<uint32_t, 6> states{};
    uint32_t inMelee = 0;
    uint32_t underFire = 0;
    uint32_t facingAway = 0;
    uint32_t frontRow = 0;
    uint32_t frontRowBacking = 0;
    uint32_t backing = 0;
    float weight = 0.0f;
    float weightX = 0.0f;
    float weightY = 0.0f;
    float weightHeight = 0.0f;
    bool combatSign = false;
    bool waiting = false;
    bool died = false;
};

const char* CaptiveStateName(RMBrigade::BrigadeCaptiveState state)
{
    switch (state)
    {
    case RMBrigade::CaptiveRouting:
        return "routing";
    case RMBrigade::CaptiveSurrendered:
        return "surrendered";
    case RMBrigade::CaptiveSlave:
        return "slave";
    case RMBrigade::CaptiveRebel:
        return "rebel";
    default:
        return "normal";
    }
}
} // namespace

void RMBrigade::StartDeathAction(RMEntityUnit& unit)
{
    const bool dying = unit.ModeHasAction(Action::Dying) && VX5Rand() % 100 >= StraightToDead;
    const int32_t action = dying ? Action::Dying : Action::Dead;
    if (unit.ModeHasAction(action))
        unit.SetAction(action);
}

bool RMBrigade::IsWithinHearing(const VX5Vector3D& listener) const
{
    // The listener stands in world x and z, the brigade's centre in its y and x.
    const float dx = listener.z - centre.x;
    const float dy = listener.x - centre.y;
    return dx * dx + dy * dy < HearingSquared;
}

void RMBrigade::UpdateUnits()
{
    RMGame* game = GetGame();
    const float days = GetDaysSinceUpdate();
    RMBrigade* root = GetGroupLeader(0);
    if (root == nullptr)
        root = this;
    RMEntityCommand* rootCommand = root->currentCommand;
    const bool attackApproach = rootCommand != nullptr && rootCommand->GetTarget().Get() != nullptr &&
                                rootCommand->GetCommand() == RMEntityCommandType::CommandAttack &&
                                !rootCommand->GetVariables().contains(RMEntityCommandType::VariableEngagedEnemy);
    const bool nearEnd = root != this ? root->GetDistanceToTarget() < NearEndInGroup : GetDistanceToTarget() < NearEnd;

    const uint32_t count = static_cast<uint32_t>(units.size());
    underFireFraction = 0.0f;
    meleeTimer = std::min(TimerCap, meleeTimer + days);
    missileTimer = std::min(TimerCap, missileTimer + days);
    stateFlags = 0;

    int32_t packDelta = 0;
    if ((m_type->carrycargo || captiveState == CaptiveSlave) && IsCached())
    {
        const float perUnit = m_type->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit);
        const float capacity = perUnit * static_cast<float>(count);
        if (capacity > 0.0f)
        {
            const float stores = cargo[CargoSupplies].amount + cargo[CargoOre].amount;
            packDelta = static_cast<int32_t>(std::ceil(static_cast<float>(count) * (stores - perUnit / 2.1f) / capacity)) -
                        static_cast<int32_t>(CountPackUnits());
        }
    }

    // The formation in force: the current one, else the target of its own or of its group.
    const RMEntityFormation* formation = GetFormation(CurrentFormation);
    if (formation == nullptr)
        formation = GetFormation(RMFormationManager::LocalTarget);
    if (formation == nullptr)
        formation = GetFormation(RMFormationManager::GroupTarget);
    const RMCmdObject* exitContainer = containerExit != nullptr ? containerExit->container.Get() : nullptr;
    const bool exitBlocked = containerExit != nullptr &&
                             (exitContainer == nullptr || exitContainer->GetControllingFaction() != GetControllingFaction());
    // Units that stepped clear of the exit make room for the ones still inside.
    if (containerExit != nullptr)
        containerExit->FreeLeftSlots();
    const bool debugAction = g_debugActionOverride.actionType != -1;

    UnitCounts counts;
    for (auto entry = units.begin(); entry != units.end();)
    {
        RMEntityUnit* unit = entry->Live();
        if (unit == nullptr)
        {
            ++entry;
            continue;
        }
        // The next unit's record and its node in the game's unit list (which the entry reads
        // first) come in from memory while this unit updates.
        if (const auto following = std::next(entry); following != units.end())
        {
            RMPrefetchRecord(following->unit);
            __builtin_prefetch(following->listLink.GetNode());
        }
        unit->Update();
        unit->StampUpdateTime();
        const bool held = unit->HasFlag(RMEntityUnit::FlagOutOfWorld);
        if (!held)
        {
            const float weight = StraggleWeight(StraggleOf(*unit));
            counts.weight += weight;
            counts.weightX += weight * unit->position.x;
            counts.weightY += weight * unit->position.y;
            counts.weightHeight += weight * unit->height;
        }
        meleeTimer = std::min(meleeTimer, unit->sinceHit);
        missileTimer = std::min(missileTimer, unit->sinceMissileHit);
        if (unit->sinceHit < SignMelee || unit->sinceMissileHit < SignMissile ||
            (unit->meleeTarget.Get() != nullptr && unit->meleeDistance < SignTargetDistance))
            counts.combatSign = true;
        if (nearEnd && unit->facing.Dot(dir) < FacingAwayDot)
            ++counts.facingAway;

        if (held)
        {
            if (exitBlocked)
            {
                if (unit->GetType() != nullptr && unit->GetType()->general)
                {
                    // A general is never left behind a closed gate: he stands with his brigade.
                    PlaceAtRest(*unit, pos, dir);
                }
                else
                {
                    // Dropped with the units linked to it, so that nothing in the unit list still
                    // names this brigade.
                    entry = units.erase(entry);
                    DestroyUnitEntity(unit);
                    continue;
                }
            }
            else if (const ExitSlot* slot = containerExit != nullptr ? containerExit->TakeFreeSlot(*unit) : nullptr)
            {
                PlaceAtRest(*unit, slot->position, containerExit->exitDirection);
                unit->SetFade(3, 0.0f);
            }
            else
                counts.waiting = true;
        }

        stateFlags |= ActionFlagsOf(*unit);
        if (unit->sinceHit < InMelee)
            ++counts.inMelee;
        if (unit->sinceMissileHit < UnderFire)
            ++counts.underFire;
        const bool backing = unit->HasFlag(RMEntityUnit::FlagAgainstThreat);
        if (backing)
            ++counts.backing;
        if (formation != nullptr && unit->formationSlot < formation->GetNumPositions() &&
            formation->GetPos(unit->formationSlot).row == 0)
        {
            ++counts.frontRow;
            if (backing)
                ++counts.frontRowBacking;
        }

        if (packDelta > 0 && !unit->HasFlag(RMEntityUnit::FlagCarriesCargo))
        {
            unit->SetFlag(RMEntityUnit::FlagCarriesCargo, true);
            --packDelta;
        }
        else if (packDelta < 0 && unit->HasFlag(RMEntityUnit::FlagCarriesCargo))
        {
            unit->SetFlag(RMEntityUnit::FlagCarriesCargo, false);
            ++packDelta;
        }

        if (attackApproach)
            if (const RMBrigade* targetBrigade = unit->meleeBrigadeLink.Get();
                targetBrigade != nullptr && targetBrigade == rootCommand->GetTarget().Get() &&
                !targetBrigade->HasFlag(FlagInvulnerable) && unit->currentAction != nullptr &&
                unit->meleeDistance < unit->currentAction->mindist + EngageMargin)
                rootCommand->SetVariable(RMEntityCommandType::VariableEngagedEnemy,
                                         RMEntityCommandType::RMCommandVariableData::FromInt(1));

        const int32_t action = ActionOf(unit->currentAction);
        const bool dead = (action == Action::Dying || action == Action::Dead || ActionOf(unit->nextAction) == Action::Dead) &&
                          !(debugAction && unit->PassesActionDebugFilter());
        if (dead)
        {
            OnCasualty(*unit);
            if (unit->GetType() != nullptr && unit->GetType()->general)
                if (RMBrigade* general = FindSubgroupByUnit(*unit))
                {
                    RemoveUnitFromSubgroups(*unit);
                    if (general->units.empty())
                    {
                        const bool selected = IsSelected() || general->IsSelected();
                        RemoveGeneral(general->GetID());
                        general->Destroy(LostOnLand, RMCmdObject::Link());
                        if (selected)
                            g_GUIUpdateFlags |= RefreshAll;
                    }
                }
            if (GetSubclass() != RMBrigadeType::SubclassCaravan && !m_type->waterunit && count > 0)
                LoseCargoFraction(CargoLossShare / static_cast<float>(count));
            for (RMLinkedUnit& linked : unit->linkedUnits)
                if (RMEntityUnit* other = linked.unit.Get())
                {
                    if (game != nullptr)
                        game->GetFreeUnits().push_back(linked.unit);
                    other->hitPoints = RMEntityUnit::CutDownHitPoints;
                    const int32_t own = ActionOf(other->currentAction);
                    if (own != Action::Dying && own != Action::Dead && ActionOf(other->nextAction) != Action::Dead)
                        StartDeathAction(*other);
                }
            unit->linkedUnits.clear();
            // A body on the ground lies there until it has decayed; one outside the world goes.
            if (unit->region != nullptr && game != nullptr && unit->unitListLink.IsValid())
                game->GetFreeUnits().push_back(unit->unitListLink);
            else
                DestroyUnitEntity(unit);
            entry = units.erase(entry);
            counts.died = true;
            continue;
        }

        if (action == Action::Run || action == Action::RunCombat || action == Action::RunAttackMelee)
            ++counts.runners;
        else if (action == Action::Walk || action == Action::WalkCombat || action == Action::WalkDefend)
            ++counts.walkers;
        else if (action == Action::Shuffle || action == Action::ShuffleCombat)
            ++counts.shufflers;
        if (unit->sinceHit < MeleeNow)
            ++counts.meleeNow;
        if (action == Action::Taunt)
            ++counts.taunting;
        if (action == Action::Work)
            ++counts.working;
        if (!m_type->waterunit)
        {
            const uint32_t state = MovementStateOf(*unit);
            ++counts.states[state >= 1 && state <= 5 ? state : 0];
        }
        ++entry;
    }

    // Centre and radius.
    radius = 0.0f;
    if (IsCached() && counts.weight > 0.0f)
    {
        centre = VX5Vector(counts.weightX / counts.weight, counts.weightY / counts.weight);
        centreHeight = counts.weightHeight / counts.weight;
        underFireFraction = count > 0 ? static_cast<float>(counts.underFire) / static_cast<float>(count) : 0.0f;
        for (const UnitEntry& entry : units)
            if (const RMEntityUnit* unit = entry.Live();
                unit != nullptr && !unit->HasFlag(RMEntityUnit::FlagOutOfWorld) && unit->path == nullptr &&
                unit->pendingRequests.empty())
                radius = std::max(radius, StraggleWeight(StraggleOf(*unit)) * VX5Vector::Distance(centre, unit->position));
    }
    else
    {
        centre = pos;
        centreHeight = 0.0f;
        const float width = formation != nullptr ? formation->GetWidth() : 0.0f;
        const float depth = formation != nullptr ? formation->GetLength() : 0.0f;
        radius = std::sqrt((width / 2.0f) * (width / 2.0f) + (depth / 2.0f) * (depth / 2.0f));
    }

    // Units turning: most of them face away as the brigade nears the end of its way.
    const RMEntityCommandType::RMCommand rootKind =
        root->currentCommand != nullptr ? root->currentCommand->GetCommand() : RMEntityCommandType::CommandUnknown;
    const bool turning = count > 0 && nearEnd &&
                         (rootKind == RMEntityCommandType::CommandUnknown || rootKind == RMEntityCommandType::CommandMove) &&
                         static_cast<float>(counts.facingAway) / static_cast<float>(count) > FlagShare;
    SetFlag(FlagUnitsTurning, turning);
    if (turning && followGroupCurrent && root != this && !root->followGroupCurrent)
    {
        const VX5Vector rootGoal = root->goalPos;
        const VX5Vector rootFacing = root->goalDir;
        root->SetPosition(rootGoal);
        root->SetDirection(rootFacing, true, false);
    }
    if (!counts.waiting)
        containerExit.reset();
    SetFlag(FlagInMelee, count > 0 && static_cast<float>(counts.inMelee) / static_cast<float>(count) > FlagShare);
    if (running)
        SetFlag(FlagUnitsBacking, counts.frontRow > 0 && static_cast<float>(counts.frontRowBacking) /
                                                                 static_cast<float>(counts.frontRow) >
                                                             FlagShare);
    else
        SetFlag(FlagUnitsBacking, counts.backing > 0);

    // Combat stance.
    const uint32_t subclass = GetSubclass();
    const bool neverFights = !CanFight() || IsRoutingOrSurrendered() || captiveState == CaptiveSlave ||
                             subclass == RMBrigadeType::SubclassCaravan || subclass == RMBrigadeType::SubclassCatapult ||
                             subclass == RMBrigadeType::SubclassSheep || subclass == RMBrigadeType::SubclassMigrant ||
                             m_type->waterunit;
    bool wanted = false;
    if (neverFights)
    {
        if (stance)
            SetStance(false);
    }
    else
    {
        wanted = enemy.Get() != nullptr || counts.combatSign || rootKind == RMEntityCommandType::CommandAttack ||
                 rootKind == RMEntityCommandType::CommandSwarm || rootKind == RMEntityCommandType::CommandAttackRange ||
                 ((rootKind == RMEntityCommandType::CommandSiege || rootKind == RMEntityCommandType::CommandCapture) &&
                  !followGroupCurrent) ||
                 missileTimer < StanceDays || meleeTimer < StanceDays;
        if (wanted && !CanFight())
            VX5_THROW(VX5Exception,
                      VX5FormatWString(L"Cannot set non-combat brigade to combat stance. Type: %s, CaptiveState: %s",
                                       VX5ToWide(GetTypeName()).c_str(), VX5ToWide(CaptiveStateName(captiveState)).c_str()));
        if (g_debugUnitStance == 2)
            wanted = false;
        else if (g_debugUnitStance == 1)
            wanted = true;
        if (wanted != stance)
            SetStance(wanted);
    }

    // Sound layers.
    const VX5SoundManager* sounds = GetApplication() != nullptr ? GetApplication()->GetSoundManager() : nullptr;
    bool heard = RMSoundDesigner::GetInstance() != nullptr && !IsInContainer() && !hidden && count > 0 && sounds != nullptr;
    if (heard)
        heard = IsWithinHearing(sounds->GetListenerPosition());
    if (!heard)
        soundLayers.fill(0.0f);
    else
    {
        const SoundStyleLayers style = LayersOfStyle(m_type->soundstyle);
        const int32_t s4 = static_cast<int32_t>(counts.states[4]);
        const int32_t s5 = static_cast<int32_t>(counts.states[5]);
        const int32_t runners = static_cast<int32_t>(counts.runners);
        const int32_t walkers = static_cast<int32_t>(counts.walkers);
        const int32_t a = std::max(0, runners - s5 - s4);
        const int32_t b = std::max(0, walkers - s5 - s4);
        const int32_t c = std::max(0, static_cast<int32_t>(count) - runners - walkers -
                                          static_cast<int32_t>(counts.shufflers) - static_cast<int32_t>(counts.meleeNow));
        soundLayers[style.runners] = static_cast<float>(a);
        soundLayers[style.walkers] = static_cast<float>(b);
        soundLayers[style.shufflers] =
            std::fabs(static_cast<float>(a) - soundLayers[style.runners]) + static_cast<float>(counts.shufflers);
        soundLayers[LayerIdle] =
            static_cast<float>(c) > std::ceil(IdleShare * static_cast<float>(count)) ? static_cast<float>(c) : 0.0f;
        const int32_t wadeDeep = style.noWading ? 0 : s5;
        const int32_t wadeShallow = style.noWading ? 0 : s4;
        soundLayers[LayerWaterWalk] = static_cast<float>(std::min(wadeDeep, walkers));
        soundLayers[LayerDeepWater] = static_cast<float>(wadeDeep);
        soundLayers[LayerShallowRun] = wadeDeep < 5 ? static_cast<float>(std::min(wadeShallow, runners)) : 0.0f;
        soundLayers[LayerShallowWalk] = wadeDeep < 5 ? static_cast<float>(std::min(wadeShallow, walkers)) : 0.0f;
        soundLayers[LayerShallow] = static_cast<float>(wadeShallow);
        soundLayers[LayerMelee] = static_cast<float>(counts.meleeNow);
        soundLayers[LayerTaunt] = static_cast<float>(counts.taunting);
        soundLayers[LayerWork] = static_cast<float>(counts.working);
        for (uint32_t layer = 0; layer < SoundLayerCount; ++layer)
            if (soundLayers[layer] > 0.0f)
                RMObjectSound::PlayLayer(static_cast<int32_t>(layer), this, soundLayers[layer], stateFlags);
    }

    // Movement-state flags.
    const uint32_t s1 = counts.states[1];
    const uint32_t s2 = counts.states[2];
    const uint32_t s3 = counts.states[3];
    if (s3 + s1 < 2 * s2)
        stateFlags |= StateFlagTwo;
    else if (s1 < 2 * s3)
        stateFlags |= StateFlagThree;
    else if (counts.states[0] < 2 * s1)
        stateFlags |= StateFlagOne;

    // Loss of the brigade.
    if (counts.died && units.empty())
    {
        uint32_t reason = LostOnLand;
        if (m_type->waterunit)
            reason = HasTypeFlag(RoughWaterStatus) && meleeTimer >= RecentFightDays ? LostToWeather : LostInBattle;
        Destroy(reason, RMCmdObject::Link());
    }
}
