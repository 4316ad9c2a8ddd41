// RMBrigade: its side of commands and containers: the execute think, clearing its orders, the boarding test, when its units may go, crowding, camping and the small shares its update asks.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/brigades/RMRegionBrigadeWalk.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"

#include <algorithm>
#include <cmath>

namespace
{
// Command errors of the boarding test.
constexpr uint32_t ErrorNone = 0;
constexpr uint32_t ErrorNotSupported = 6;
constexpr uint32_t ErrorNewRecruit = 16;
constexpr uint32_t ErrorRecentlyDefeated = 17;
constexpr uint32_t ErrorShipFull = 46;
constexpr uint32_t ErrorExitBusy = 47;
// A transport carries one brigade.
constexpr size_t TransportLoad = 1;
// A sheep herd loses this much of its food per day while it is executed.
constexpr float SheepLossPerDay = 5.0f;
constexpr float ExecuteShare = 0.5f;
constexpr uint32_t PanelStatusLines = 0x8;
// How long units stay after caching: at least, for new recruits and the defeated, while held.
constexpr float HoldDays = 3.0f;
constexpr float ShortHoldDays = 0.25f;
constexpr float HeldHoldDays = 5.0f;
constexpr uint32_t CrowdedBuff = 30;
constexpr float CrowdedScore = 0.5f;
constexpr float CrowdedOverlap = 0.75f;
constexpr float StruckRecently = 0.075f;

constexpr uint32_t CampFormation = 14;

RMEntityCommandType::RMCommandVariableData NoWork()
{
    return RMEntityCommandType::RMCommandVariableData::FromFloats(0.0f);
}

// Tests both validity and the object behind the link, so callers may dereference it after a true
// answer.
bool IsLive(const RMCmdObject::Link& link)
{
    return link.IsValid() && link.Get() != nullptr;
}
} // namespace

// Works on pendingCommand, the order carried out on this brigade, and leaves all but execution to
// the base class. A sheep herd loses food; other brigades lose units one after another.
void RMBrigade::ThinkCommand(float amount, RMCmdObject* issuer)
{
    if (pendingCommand == nullptr)
        return;
    if (pendingCommand->GetCommand() != RMEntityCommandType::CommandExecute)
    {
        RMCmdObject::ThinkCommand(amount, issuer);
        return;
    }
    if (GetSubclass() == RMBrigadeType::SubclassSheep)
    {
        TakeCargo(CargoSupplies, SheepLossPerDay * amount);
        if (IsSelected())
            RaiseRefreshMask(PanelStatusLines);
        return;
    }
    // With a rate of 40 and an amount of 0.5 this is 10. Units of 4, 4 and 8 hit points then leave
    // the first two cut down and the third with 6.
    float toKill = GetCityRateA() * amount * ExecuteShare;
    for (const UnitEntry& entry : units)
    {
        RMEntityUnit* unit = entry.Live();
        if (unit == nullptr || unit->hitPoints <= 0.0f)
            continue;
        // A remainder equal to the unit's hit points cuts it down; only a smaller one leaves it
        // standing and ends the step.
        if (toKill < unit->hitPoints)
        {
            pendingCommand->AddToVariable(RMEntityCommandType::VariableWorkDone, toKill, NoWork());
            unit->hitPoints -= toKill;
            return;
        }
        // The hit points are counted as work before they are overwritten below.
        pendingCommand->AddToVariable(RMEntityCommandType::VariableWorkDone, unit->hitPoints, NoWork());
        toKill -= unit->hitPoints;
        unit->hitPoints = RMEntityUnit::CutDownHitPoints;
    }
}

void RMBrigade::ClearCommands()
{
    running = false;
    SetCurrentCommand(nullptr);
    ClearPath();
    // The list holds plain pointers, so each request is released before the list forgets it.
    for (RMPathRequest* request : pendingRequests)
        request->Release();
    pendingRequests.clear();
    ClearCommandQueue();
}

// Answers whether the candidates may board this transport: ErrorNone if so, otherwise the error of
// the first test that fails. The transport's own state is tested before the candidates are.
uint32_t RMBrigade::GetTargetCommandCode(const std::vector<RMBrigade*>& candidates) const
{
    if (!m_type->carrytroops)
        return ErrorNotSupported;
    if (HasFlag(FlagDefeated))
        return ErrorRecentlyDefeated;
    if (HasFlag(FlagNewRecruit))
        return ErrorNewRecruit;
    const RMBrigade* exiting = exitLink.IsValid() ? exitLink.Get() : nullptr;
    bool exitEntering = false;
    if (exiting != nullptr)
    {
        exitEntering = exiting->IsCommandTargeting(GetID());
        const bool exitLeaving = exiting->containerExit != nullptr && exiting->containerExit->container.Get() == this;
        // While one brigade is entering or leaving, the exit is taken. Only that same brigade,
        // asking alone, gets past this test.
        if ((exitEntering || exitLeaving) &&
            (candidates.size() > 1 || (candidates.size() == 1 && candidates.front() != exiting)))
            return ErrorExitBusy;
    }
    // Links that no longer lead to an object take up no room.
    const auto carried = static_cast<size_t>(std::count_if(contents.begin(), contents.end(), IsLive));
    size_t newcomers = 0;
    for (const RMBrigade* candidate : candidates)
    {
        // Dummies, generals and escorts are neither checked nor counted against the load.
        if (candidate == nullptr || candidate->dummy || candidate->GetSubclass() == RMBrigadeType::SubclassGeneral ||
            candidate->GetSubclass() == RMBrigadeType::SubclassEscort)
            continue;
        if (candidate->m_type->carrytroops || candidate == this || candidate->IsRoutingOrSurrendered())
            return ErrorNotSupported;
        if (candidate->HasFlag(FlagNewRecruit) || candidate->HasFlag(FlagDefeated))
            return ErrorNewRecruit;
        const bool aboard = std::any_of(contents.begin(), contents.end(), [candidate](const RMCmdObject::Link& link) {
            return IsLive(link) && link.Get() == candidate;
        });
        // A brigade already aboard or on its way in is no newcomer, so repeating its order does
        // not fill the ship.
        if ((candidate == exiting && exitEntering) || aboard)
            continue;
        if (++newcomers > TransportLoad)
            return ErrorShipFull;
    }
    // With a load of 1, one brigade aboard and one newcomer make 2, which is too many.
    return carried + newcomers > TransportLoad ? ErrorShipFull : ErrorNone;
}

// True when the head of the group has no order, stands in a front line, or has a move order whose
// target direction is of unit length. The conditions on the brigade itself are tested first and
// rule it out whatever the head is doing.
bool RMBrigade::CheckLeaderCommand() const
{
    if (frontLine != nullptr || IsLive(containerLink) || GetSubclass() == RMBrigadeType::SubclassCaravan ||
        IsRoutingOrSurrendered() || GetCapacity() == 1)
        return false;
    const RMBrigade* top = GetGroupLeader(0);
    if (top == nullptr)
        top = this;
    const RMEntityCommand* order = top->currentCommand;
    if (order == nullptr || top->frontLine != nullptr)
        return true;
    return order->GetCommand() == RMEntityCommandType::CommandMove && order->GetTargetDir().IsUnitLength();
}

// Each test below is a reason to keep the units; they may go only if none applies.
bool RMBrigade::CanReleaseUnits() const
{
    const bool held = IsLive(containerLink);
    float hold = HoldDays;
    // This comes before the test for being held, so a new recruit in a container still waits only
    // 0.25 days. A plain brigade cached on day 10 may let its units go from day 13.
    if (HasFlag(FlagNewRecruit) || HasFlag(FlagDefeated))
        hold = ShortHoldDays;
    else if (held)
        hold = HeldHoldDays;
    const RMGame* game = GetGame();
    // Without a game no time counts as passed, so the hold is never over and the units stay.
    const float today = game != nullptr ? game->GetGameTime().GetDay() : cacheTime;
    if (today - cacheTime < hold || containerExit != nullptr)
        return false;
    // What the player may be looking at keeps its units: the world scene marks what it placed this
    // frame with view state 2 and what it showed before with 1, and the terrain marks the patches it
    // draws; a brigade on such a patch may come into view at any moment.
    const VX5EntityTerrainPatch* ground = m_terrainCell != nullptr ? m_terrainCell->GetTerrainPatch() : nullptr;
    // A held brigade skips the view test altogether.
    if (!held && (IsSelected() || ((viewLevel == 1 || viewLevel == 2) && (viewState == 1 || viewState == 2)) ||
                  (ground != nullptr && ground->IsVisible())))
        return false;
    if (IsAttachedGeneral() || pendingCommand != nullptr)
        return false;
    // Units carried by another brigade stay; being held by some other kind of container does not
    // by itself keep them.
    if (held && containerLink.Get()->IsKindOf(KindBrigade))
        return false;
    if (GetSubclass() == RMBrigadeType::SubclassTrireme && game != nullptr &&
        game->GetGameTime().RMSeasonOfTime() > 0.0f)
        return false;
    // GetTotalHitPoints counts the units of an uncached brigade as whole, so letting a lone
    // wounded unit go would hide its wounds.
    if (units.size() == 1)
        if (const RMEntityUnit* unit = units.front().Live();
            unit != nullptr && unit->hitPoints < m_type->GetConstant(RMBrigadeType::ConstHitPoints))
            return false;
    return !enemyNear;
}

// Adds up how far brigades of the same side but of other groups cover this one, and sets or
// removes the crowded buff. Only fighting brigades of the player's, outside containers, are
// tested; the others get a score of 0 and lose the buff.
void RMBrigade::UpdateCrowding()
{
    const RMGame* game = GetGame();
    crowdScore = 0.0f;
    crowdStamp = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    const int32_t side = GetControllingFaction();
    const bool tested = game != nullptr && CanFight() && !IsRoutingOrSurrendered() &&
                        side == static_cast<int32_t>(game->GetPlayerFaction()) && !IsLive(containerLink);
    if (tested)
    {
        const RMBrigade* ownLeader = GetGroupLeader(0);
        const float r = radius;
        for (RMPathRegion* near : nearRegions)
            RMForEachRegionBrigade(*near, [&](const RMBrigade& other)
            {
                if (&other == this || other.GetID() == GetID() || other.GetControllingFaction() != side ||
                    other.GetGroupLeader(0) == ownLeader)
                    return;
                const float reach = r + other.radius;
                const float squared = VX5Vector::DistanceSquared(centre, other.centre);
                // Circles that do not touch are dropped here, before the square root is needed.
                if (squared > reach * reach)
                    return;
                const float d = std::sqrt(squared);
                // This is the length shared by both circles along the line between their centres.
                // With both radii 2 and a distance of 2.2 it is 1.8, and 3.24 / 4 = 0.81 is added.
                // At a distance of 2.5 the share is 0.5625, below the limit, and nothing is added.
                const float overlap = std::min(r, d + other.radius) - std::max(d - other.radius, -r);
                // A radius of 0 would divide by zero below, so any brigade in reach counts in
                // full.
                if (r == 0.0f)
                    crowdScore += 1.0f;
                else if (overlap * overlap / (r * r) > CrowdedOverlap)
                    crowdScore += std::min(1.0f, overlap * overlap / (r * r));
            });
        // Each neighbour that counts adds more than 0.75, so a single one is enough for the buff.
        if (crowdScore > CrowdedScore)
        {
            AddBuff(CrowdedBuff, 1.0f);
            return;
        }
    }
    RemoveBuff(CrowdedBuff);
}

// Camping is read from the group leader's order, or the brigade's own if it has no leader, and
// needs a type that has the camp formation.
bool RMBrigade::IsCamped() const
{
    if (m_type->formation[CampFormation] == nullptr)
        return false;
    const RMBrigade* leader = GetGroupLeader(0);
    if (leader == nullptr)
        leader = this;
    return leader->currentCommand != nullptr &&
           leader->currentCommand->GetCommand() == RMEntityCommandType::CommandCamp && leader->followGroupCurrent;
}

// Never returns null: whenever no single unit can be picked, the brigade itself is the target.
RMWorldObject* RMBrigade::ResolveTarget(const RMEntityUnit* requester)
{
    // A thrower from that far off aims at the brigade as a whole, not at one man in it.
    constexpr float WholeBrigadeRange = 10.0f;
    const RMBrigade* thrower = requester != nullptr ? requester->GetBrigade() : nullptr;
    if (thrower != nullptr && thrower->GetType()->GetConstant(RMBrigadeType::ConstMissileRange) > WholeBrigadeRange)
        return this;
    if (units.empty() || !IsCached())
        return this;
    RMEntityUnit* unit = GetRandomUnit();
    return unit != nullptr ? static_cast<RMWorldObject*>(unit) : this;
}

void RMBrigade::RefreshGroupLeader()
{
    // The steps below are done only for a dummy; other brigades are left as they are.
    if (!dummy)
        return;
    CalcGroupSpeeds();
    UpdateMiniature();
    CountContents();
}

// Gives the share of live units that have settled, and on request their mean distance to the
// target. Settled units add 0 but still count: with 3 of 4 settled and the last 8 away, the ratio
// is 0.75 and the mean 2.
float RMBrigade::GetArrivalRatio(float* meanDistance) const
{
    // An uncached brigade counts as arrived, and meanDistance is not written, so a caller must
    // give it a starting value.
    if (!IsCached())
        return 1.0f;
    if (meanDistance != nullptr)
        *meanDistance = 0.0f;
    uint32_t all = 0;
    uint32_t placed = 0;
    for (const UnitEntry& entry : units)
    {
        const RMEntityUnit* unit = entry.Live();
        if (unit == nullptr)
            continue;
        ++all;
        if (unit->settled != 0)
            ++placed;
        else if (meanDistance != nullptr)
            *meanDistance += unit->targetDistance[std::min<size_t>(static_cast<size_t>(std::max(unit->modeIndex, 0)),
                                                                   unit->targetDistance.size() - 1)];
    }
    // With no live units the brigade counts as arrived, which also avoids dividing by zero below.
    if (all == 0)
        return 1.0f;
    if (meanDistance != nullptr)
        *meanDistance /= static_cast<float>(all);
    return static_cast<float>(placed) / static_cast<float>(all);
}

// The share is taken of all entries, including those with no live unit: 5 units struck recently
// out of 20 entries give 0.25.
float RMBrigade::GetMeleeShare() const
{
    if (!IsCached() || units.empty())
        return 0.0f;
    const auto struck = std::count_if(units.begin(), units.end(), [](const UnitEntry& entry) {
        const RMEntityUnit* unit = entry.Live();
        return unit != nullptr && unit->sinceHit < StruckRecently;
    });
    return static_cast<float>(struck) / static_cast<float>(units.size());
}

float RMBrigade::GetTotalHitPoints() const
{
    // Without cached units there are no wounds to read, so each entry counts with the full hit
    // points of its type.
    if (!IsCached())
        return static_cast<float>(units.size()) * m_type->GetConstant(RMBrigadeType::ConstHitPoints);
    float total = 0.0f;
    for (const UnitEntry& entry : units)
        if (const RMEntityUnit* unit = entry.Live(); unit != nullptr && unit->hitPoints > 0.0f)
            total += unit->hitPoints;
    return total;
}
