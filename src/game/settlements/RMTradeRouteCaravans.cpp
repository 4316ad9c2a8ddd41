// RMTradeRoute: its caravans: how many, when and with what cargo they leave, how they move, fade and go.
#include "game/settlements/RMTradeRoute.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
// The slots of the caravan brigade types among the special brigade types.
constexpr size_t LandCaravanSlot = 3;
// The route's waterroute flag picks between this slot and the land one when CacheCaravan makes the
// brigade.
constexpr size_t SeaCaravanSlot = 4;
// One factor for each 90-day quarter of the year, in order, so a caravan leaving in the last
// quarter carries the full load and one leaving in the first a twentieth of it.
constexpr std::array<float, 4> QuarterFactors = {0.05f, 0.15f, 0.33f, 1.0f};
constexpr float DaysInYear = 360.0f;
constexpr float DaysInQuarter = 90.0f;
// A caravan with unit entities has reached its target point within this squared distance, and
// its move command aims at the target point within the other.
constexpr float ReachedSquared = 1.0f;
// Both limits are compared with squared distances: 0.1 here means a target within about 0.32 of
// the old one counts as the same.
constexpr float SameTargetSquared = 0.1f;

// Path directions point from the route's start to its end, so a caravan on its way back must face
// the opposite way.
VX5Vector Reversed(const VX5Vector& direction, bool forward)
{
    return forward ? direction : VX5Vector(-direction.x, -direction.y);
}
} // namespace

// The quotient is rounded up and never falls below one: a length of 100 with a spacing of 40 gives
// 2.5 and so 3 caravans, and a length of 0 still gives 1.
uint32_t RMTradeRoute::GetMaxCaravans() const
{
    return std::max(1u, static_cast<uint32_t>(std::ceil(pathlength / GetCaravanSpacing())));
}

// The end is the one the caravan is heading for, so the same pathpos of 0 is the finish of a
// return trip and the beginning of a forward one.
bool RMTradeRoute::IsCaravanAtEnd(const RMTradeCaravan& caravan) const
{
    return caravan.fwd ? caravan.pathpos >= pathlength : caravan.pathpos <= 0.0f;
}

float RMTradeRoute::GetQuarterCargoFactor(float day)
{
    // Day 450 wraps to 90, which is quarter 1 and gives 0.15; day 200 is quarter 2 and gives 0.33.
    // A negative day counts as day 0. The min on the next line keeps the index inside the table.
    const auto quarter = static_cast<size_t>(std::floor(std::fmod(std::max(day, 0.0f), DaysInYear) / DaysInQuarter));
    return QuarterFactors[std::min(quarter, QuarterFactors.size() - 1)];
}

void RMTradeRoute::SpawnCaravan()
{
    RMTradeCaravan caravan;
    // The random part runs from 0.25 up to just under 1. A draw of 500 gives 0.625, and on day
    // 100, where the quarter factor is 0.15, the caravan carries 0.09375 of the full load.
    const float factor = 0.25f + 0.75f * static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    caravan.cargo = (waterroute ? WaterCargo : LandCargo) * factor *
                    GetQuarterCargoFactor(RMTradeRouteSupport::CurrentDay(GetGame()));
    if (!fwrd)
    {
        if (m_endHolding.Get() == nullptr)
            return;
        // The caravan starts one unit in from the end it leaves. On a route shorter than that the
        // position is held at 0, where a return trip already counts as finished.
        caravan.pathpos = std::max(pathlength - 1.0f, 0.0f);
        caravan.trgtpos = endpos;
        caravan.fwd = false;
    }
    else
    {
        if (m_startHolding.Get() == nullptr)
            return;
        caravan.pathpos = std::min(1.0f, pathlength);
        caravan.trgtpos = startpos;
        caravan.fwd = true;
    }
    // If this throws, the caravan never enters the list. If it returns false, the caravan is
    // listed without a brigade and the next RunCaravanPass removes it.
    CacheCaravan(caravan);
    caravans.push_back(caravan);
}

bool RMTradeRoute::CacheCaravan(RMTradeCaravan& caravan)
{
    if (caravan.brigade.IsValid())
        return true;
    // The path is checked before a brigade is made, so that a refused caravan leaves none behind.
    if (path == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error caching caravan. Trade route path does not exist. (%d)",
                                                static_cast<int32_t>(GetID())));
    // A tolerance of 0.1 at both ends lets small rounding errors through.
    if (caravan.pathpos < -0.1f || caravan.pathpos > pathlength + 0.1f)
        VX5_THROW(VX5Exception, VX5FormatString("Error caching caravan. Invalid path pos. (%d, %.2f)",
                                                static_cast<int32_t>(GetID()), static_cast<double>(caravan.pathpos)));
    RMGame* game = GetGame();
    RMBrigadeType* type = g_specialBrigadeTypes[waterroute ? SeaCaravanSlot : LandCaravanSlot];
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (game == nullptr || type == nullptr || entities == nullptr)
        return false;
    // The brigade enters the game's brigade list as it is made.
    std::unique_ptr<RMBrigade> made(static_cast<RMBrigade*>(entities->CreateFromType(type)));
    made->AssignID(CaravanIdAndMask, CaravanIdOrMask);
    VX5Vector point;
    path->PointAtDistance(caravan.pathpos, point);
    VX5Vector direction;
    path->DirectionAtDistance(caravan.pathpos, direction);
    // Ownership passes from the unique_ptr here; from now on a failure is handled by flagging the
    // brigade as deleted, as the catch block does.
    RMBrigade* brigade = made.release();
    // Placed, not moved: a new brigade has no place to step off from.
    brigade->SetPosition(point);
    brigade->UpdateRegion();
    brigade->SetDirection(Reversed(direction, caravan.fwd));
    brigade->tradeRouteLink = m_gameListLink;
    brigade->faction = GetControllingFaction();
    try
    {
        brigade->SetUpUnits(brigade->GetCapacity());
        // Its speeds follow the recruits, and it enters the scheduler's bin of its level.
        brigade->CalcSpeeds();
        brigade->UpdateMode();
    }
    catch (...)
    {
        // A caravan type the brigade cannot be made of leaves no brigade behind that nothing holds.
        RMTradeRouteSupport::UntieBrigade(*brigade);
        brigade->deleted = true;
        throw;
    }
    brigade->cargo[CargoSupplies].amount += caravan.cargo;
    RMRefreshObservers(*brigade);
    caravan.brigade = brigade->gameListLink;
    // The first target is the caravan's own place, replacing the holding position set by
    // SpawnCaravan. MoveCaravan then finds the target already reached and moves it one step along
    // the path.
    caravan.trgtpathpos = caravan.pathpos;
    brigade->GetPosition(caravan.trgtpos);
    // A caravan that leaves in sight of the 3-D view gets its units at once and fades in; one out
    // of sight shows fully whenever it is cached later.
    if (IsInThreeDView(point))
    {
        brigade->Cache();
        ShowCaravanUnits(*brigade, caravan.alpha);
    }
    else
        caravan.alpha = 1.0f;
    return true;
}

bool RMTradeRoute::IsInThreeDView(const VX5Vector& point) const
{
    const RMGame* game = GetGame();
    const RMEntityWorldScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr || scene->GetStrategyMapBlend() > CaravanCacheBlendLimit)
        return false;
    const RMEntityWorldScene::ViewPlanes& planes = scene->GetViewPlanes();
    // The point counts as visible until it lies more than CaravanFrustumRadius outside one of the
    // planes, so units standing around the centre are not missed at the screen's edge.
    return std::all_of(planes.begin(), planes.end(),
                       [&point](const RMWorldObject::Plane2D& plane)
                       { return plane.a * point.x + plane.b * point.y + plane.c >= -CaravanFrustumRadius; });
}

void RMTradeRoute::ShowCaravanUnits(RMBrigade& brigade, float alpha)
{
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        if (entry.unit != nullptr)
            entry.unit->opacity = alpha;
}

// The caller must set lowest and highest beforehand: they are only widened by the caravans'
// positions before this pass moves them, and stay unchanged when no caravan is left.
void RMTradeRoute::RunCaravanPass(float days, float& lowest, float& highest)
{
    for (auto entry = caravans.begin(); entry != caravans.end();)
    {
        RMTradeCaravan& caravan = *entry;
        RMBrigade* brigade = caravan.brigade.Get();
        if (brigade == nullptr || brigade->GetUnitCount() == 0)
        {
            ReleaseCaravan(caravan);
            entry = caravans.erase(entry);
            continue;
        }
        // Caravans under way take over the route's present direction, so a change of fwrd turns
        // them round in mid-path.
        caravan.fwd = fwrd;
        lowest = std::min(lowest, caravan.pathpos);
        highest = std::max(highest, caravan.pathpos);
        if (IsCaravanAtEnd(caravan))
        {
            caravan.state = RMTradeCaravan::StateEntering;
            // A caravan with unit entities fades out over several passes and arrives in the pass
            // after its alpha has reached 0. One without them has nothing to fade and arrives at
            // once.
            if (caravan.alpha > 0.0f && brigade->IsCached())
            {
                caravan.alpha = std::max(0.0f, caravan.alpha - days * CaravanFadePerDay);
                ShowCaravanUnits(*brigade, caravan.alpha);
            }
            else
            {
                CaravanArrived(caravan);
                entry = caravans.erase(entry);
                continue;
            }
        }
        else if (caravan.state == RMTradeCaravan::StateExiting)
        {
            if (caravan.alpha < 1.0f && brigade->IsCached())
            {
                caravan.alpha = std::min(1.0f, caravan.alpha + days * CaravanFadePerDay);
                ShowCaravanUnits(*brigade, caravan.alpha);
            }
            else
            {
                caravan.alpha = 1.0f;
                caravan.state = RMTradeCaravan::StateNormal;
            }
        }
        if (IsInterrupted())
            HaltCaravan(caravan);
        else
            MoveCaravan(caravan, days);
        ++entry;
    }
}

void RMTradeRoute::MoveCaravan(RMTradeCaravan& caravan, float days)
{
    RMBrigade* brigade = caravan.brigade.Get();
    if (brigade == nullptr)
        return;
    const float sign = caravan.fwd ? 1.0f : -1.0f;
    if (!brigade->IsCached())
    {
        brigade->ClearCommands();
        const float speed = waterroute ? WaterCaravanSpeed : LandCaravanSpeed;
        // Without unit entities the caravan is simply advanced by speed times days and held within
        // the path.
        caravan.pathpos = std::clamp(caravan.pathpos + speed * days * sign, 0.0f, pathlength);
        caravan.trgtpathpos = caravan.pathpos;
        VX5Vector point;
        VX5Vector direction;
        if (GetPathPosition(caravan.pathpos, point) && GetPathDirection(caravan.trgtpathpos, direction))
        {
            caravan.trgtpos = point;
            brigade->MoveTo(point);
            brigade->SetDirection(Reversed(direction, caravan.fwd));
        }
        return;
    }
    // A brigade with unit entities walks toward target points 3.0 apart along the path.
    VX5Vector position;
    brigade->GetPosition(position);
    // The position advances only when a target is reached. On a path of 10 starting at 1, the
    // targets are 4, 7 and 10, and pathpos becomes 10 only once the brigade is within 1.0 of the
    // last. The end check stops the loop there, where the target can advance no further.
    while (VX5Vector::DistanceSquared(position, caravan.trgtpos) < ReachedSquared && !IsCaravanAtEnd(caravan))
    {
        caravan.pathpos = caravan.trgtpathpos;
        caravan.trgtpathpos = std::clamp(caravan.trgtpathpos + CaravanTargetStep * sign, 0.0f, pathlength);
        if (!GetPathPosition(caravan.trgtpathpos, caravan.trgtpos))
            caravan.trgtpos = caravan.fwd ? endpos : startpos;
    }
    const RMEntityCommand* current = brigade->currentCommand;
    // A move already aimed at this target is left running instead of being started again in each
    // pass.
    if (current != nullptr && VX5Vector::DistanceSquared(current->GetTargetPoint(), caravan.trgtpos) <= SameTargetSquared)
        return;
    brigade->StartCommand("move", RMCmdObject::Link(), caravan.trgtpos, VX5Vector(), true);
}

// Pulling the target back to where the brigade stands lets MoveCaravan resume from the last
// position reached when the interruption ends.
void RMTradeRoute::HaltCaravan(RMTradeCaravan& caravan)
{
    caravan.trgtpathpos = caravan.pathpos;
    if (RMBrigade* brigade = caravan.brigade.Get())
    {
        brigade->GetPosition(caravan.trgtpos);
        brigade->ClearCommands();
    }
    else
        GetPathPosition(caravan.pathpos, caravan.trgtpos);
}

bool RMTradeRoute::ReleaseCaravan(RMTradeCaravan& caravan)
{
    if (RMBrigade* brigade = caravan.brigade.Get())
    {
        // The brigade is only flagged here, not destroyed, so its position can still be read
        // below.
        brigade->deleted = true;
        // The ground the caravan saw is given back to the fog where it stands.
        VX5Vector position;
        brigade->GetPosition(position);
        brigade->UpdateRevealedCells(position.x, position.y, IsPlayerRoute());
    }
    caravan.brigade = RMBrigade::Link();
    return true;
}
