// RMTradeRoute: the update by state, the path's set-up, building, blocking, the grid records and the threat scan.
#include "game/settlements/RMTradeRoute.h"

#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/types/VX5NumericHelpers.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>

using RMTradeRouteSupport::CurrentDay;
using RMTradeRouteSupport::RuleConstant;

namespace
{
constexpr const char* CompletedEntry = "MessageLogTradeRouteCompleted";
constexpr const char* MineCompletedEntry = "MessageLogTradeRouteMineCompleted";
// The path finder's options of a route's own request: refine, build segments, sub-searches.
constexpr bool RequestRefine = true;
constexpr bool RequestBuildSegments = true;
constexpr bool RequestSubSearches = true;

std::wstring NumberText(float value)
{
    return VX5LexicalCast<std::wstring>(value);
}

// The form that the gotopos attribute of a log message gets: x, one blank, y.
std::wstring PositionText(const VX5Vector& point)
{
    return NumberText(point.x) + L" " + NumberText(point.y);
}

// The squared distance from the point to the route's stretches in the patch.
float DistanceInPatch(const RMWorldPatch& patch, uint32_t routeId, const VX5Vector& point)
{
    return patch.GetTradeRouteDistanceSq(routeId, point);
}
} // namespace

// The request maker used unless s_pathRequestMaker names another. Null means that no request could
// be made; UpdateInitializing then leaves its list empty and asks again at the next update.
RMPathRequest* RMTradeRoute::RequestFromGameFinder(RMTradeRoute& route, const VX5Vector& from, const VX5Vector& to,
                                                   bool water)
{
    RMGame* game = route.GetGame();
    RMPathFinder* finder = game != nullptr ? game->GetPathFinder() : nullptr;
    if (finder == nullptr)
        return nullptr;
    return finder->CreatePath(from, to, water, PathRequestDistance, RequestRefine, RequestBuildSegments,
                              RequestSubSearches, RMPathRequest::LabelTradeRouteDebug);
}

// One step of the route's life. The switch runs the handler of one state only, so a state that a
// handler sets is acted on at the next update: a route completed by UpdateBuilding sends its first
// caravan from a later call.
void RMTradeRoute::Update()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // Read at the start, before StampUpdateTime below marks this update as the last one; read
    // after it, the elapsed time would be lost to building and to the caravans.
    const float days = GetDaysSinceUpdate();
    RMCmdObject::Update();
    // A route joins holdings of one faction: once its ends belong to two, it comes down as a
    // capture takes it down.
    if (HaveEndsParted())
        Detach();
    switch (state)
    {
    case StateInitializing:
        UpdateInitializing();
        break;
    case StateBuilding:
        UpdateBuilding(days);
        break;
    case StateActive:
        UpdateActive(days);
        break;
    case StateDetaching:
        UpdateDetaching();
        break;
    case StateDelete:
        break;
    }
    StampUpdateTime();
}

// Works over several updates: the first asks for the path, later ones wait for the requests and
// collect their segments, and the one after that finishes the path. A route loaded with its path
// but still initializing goes straight to FinishPath.
void RMTradeRoute::UpdateInitializing()
{
    if (!pathrequests.empty())
    {
        while (!pathrequests.empty())
        {
            RMPathRequest* request = pathrequests.front();
            // Only the front request is looked at, so the pieces join in the order they were asked
            // for, even if a later one is done sooner. The waiting request stays in the list for
            // the next update.
            if (request->GetState() != RMPathRequest::StateDone)
                return;
            // A request that is done but brings no segments counts as failed too.
            std::unique_ptr<VX5PathSegment> segments = request->IsFailed() ? nullptr : request->TakeSegments();
            if (segments != nullptr)
            {
                // The first piece becomes the path; further ones are hung behind its last segment.
                if (path == nullptr)
                    path = std::move(segments);
                else
                    path->GetLast()->InsertAfter(std::move(segments));
            }
            else if (state != StateDetaching)
            {
                Detach();
                if (IsPlayerRoute())
                    ShowPathNotFound();
                // With this state set, another failed request in the same loop neither detaches
                // the route nor shows the caption a second time. The loop still runs on, so that
                // the remaining requests are released.
                state = StateDetaching;
            }
            // Gives back the use that the route holds. The pointer is not used after this, only
            // taken out of the list.
            request->Release();
            pathrequests.erase(pathrequests.begin());
        }
        return;
    }
    if (state != StateInitializing)
        return;
    if (path == nullptr)
    {
        PathRequestMaker maker = s_pathRequestMaker != nullptr ? s_pathRequestMaker : &RequestFromGameFinder;
        // The request comes with the one use the route holds.
        if (RMPathRequest* request = maker(*this, startpos, endpos, waterroute))
            pathrequests.push_back(request);
        return;
    }
    FinishPath();
}

// Takes the finished path into use; path must not be null. The length has to come first, since the
// length class and the grid walk read it, and the grid cells have to be there before the threat
// scan starts.
void RMTradeRoute::FinishPath()
{
    pathlength = path->GetChainLength();
    lengthclass = GetLengthClass(pathlength);
    // The ends move to where the path really begins and stops, which need not be the points that
    // were asked for.
    path->PointAtDistance(0.0f, startpos);
    path->GetLast()->GetEndPoint(endpos);
    RegisterGridCells();
    StartThreatScan();
    // A route that already has its full build value becomes active at once. One loaded at 0.4
    // without its path goes on building from 0.4.
    state = build >= 1.0f ? StateActive : StateBuilding;
    NotifyEnds();
    const RMCmdObject* end = m_endHolding.Get();
    // False only if the end holding is a farm or a mine; without an end holding it is true.
    // UpdateActive overrides it as soon as there is a transfer rate.
    fwrd = !(end != nullptr && (end->IsKindOf(KindFarm) || end->IsKindOf(KindMine)));
    waterroute = IsStartNodeWater();
    BuildMarkers();
}

void RMTradeRoute::ShowPathNotFound()
{
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return;
    scene->GetCaptionManager().ShowPathNotFoundCaption();
}

void RMTradeRoute::UpdateBuilding(float days)
{
    // The rate is a length per day, so the share gained is speed / pathlength * days. With a speed
    // of 10, a path of 40 and half a day that is 10 / 40 * 0.5 = 0.125. The sum stops at 1.0, and
    // a path without length is complete at once, which also avoids a division by zero.
    const float speed = RuleConstant("consttraderoutebuildkmperday");
    if (pathlength > 0.0f)
        build = std::min(1.0f, build + speed / pathlength * days);
    else
        build = 1.0f;
    NotifyEnds();
    // The scan already advances during building, so some or all of the threats are known when the
    // route becomes active.
    ScanThreatStep();
    KeepRibbon();
    if (build < 1.0f)
        return;
    // The state changes first, so that UpdateIncome finds the route active.
    state = StateActive;
    if (RMEntityFaction* owner = GetControllingFactionEntity())
        owner->UpdateIncome();
    if (IsPlayerRoute())
        PostCompletedMessage();
}

// Fills the message's template from the language table by looking up its elements by id. Without a
// game scene nothing is posted; without the template only a line goes to the log.
void RMTradeRoute::PostCompletedMessage()
{
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return;
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t index = 0;
    VX5UTF8String text;
    if (!strings.TryFindIndex(HasMineOrVillaEnd() ? MineCompletedEntry : CompletedEntry, index) ||
        !strings.TryGetString(index, text))
    {
        VX5WriteLog("The log message of a completed trade route is missing.");
        return;
    }
    auto message = std::make_unique<VX5XMLTree>(text, true);
    // An id that the template does not have is passed over, so a translated text may leave out any
    // of them.
    auto fill = [&message](const wchar_t* id, const std::wstring& value)
    {
        if (VX5XMLTree* element = message->FindChildByAttribute(id, true))
            element->AddChild(new VX5XMLCData(value));
    };
    auto anchor = [&message](const wchar_t* id, const VX5Vector& point)
    {
        if (VX5XMLTree* element = message->FindChildByAttribute(id, true))
            element->SetAttribute(L"gotopos", new VX5XMLCData(PositionText(point)));
    };
    // A missing holding leaves only its name blank; the anchor below still gets its position from
    // the route itself.
    if (RMCmdObject* start = m_startHolding.Get())
        fill(L"start", start->GetDisplayName().Expand());
    anchor(L"gotoanchorstart", startpos);
    if (RMCmdObject* end = m_endHolding.Get())
        fill(L"end", end->GetDisplayName().Expand());
    anchor(L"gotoanchorend", endpos);
    fill(L"income", std::to_wstring(GetIncome()));
    fill(L"capacity", std::to_wstring(VX5IRound(GetCapacity() * DaysInWeek)));
    scene->AddLogMessage(std::move(message), LogKindTradeRoute, false);
}

void RMTradeRoute::UpdateActive(float days)
{
    // The sign of the transfer rate gives the direction; a rate of zero keeps the last one.
    if (transferrate != 0.0f)
        fwrd = transferrate > 0.0f;
    KeepRibbon();
    ScanThreatStep();
    const float today = CurrentDay(GetGame());
    // The check comes before the caravans are sent out, so a block found now already stops a new
    // caravan in this update.
    if (today - lastthreatcheck > ThreatCheckInterval)
        CheckThreats();
    // The starting values stand for an empty road, lowest at the far end and highest at the near
    // one, so that both tests for room below succeed when no caravan is there.
    float lowest = pathlength;
    float highest = 0.0f;
    RunCaravanPass(days, lowest, highest);
    if (caravans.size() < GetMaxCaravans() && !IsInterrupted() && !(waterroute && GetStormySeason() > 0.0f))
    {
        const float spacing = GetCaravanSpacing();
        // With length 100 and spacing 30, a forward route waits until its rearmost caravan is past
        // 30, and a backward one until the highest is below 70. The limits of 1 from either end
        // serve paths shorter than the spacing: with length 20 the forward limit is 19, so an
        // empty road still gets a caravan.
        const bool room = fwrd ? std::min(spacing, pathlength - 1.0f) < lowest
                               : std::max(1.0f, pathlength - spacing) > highest;
        if (room)
            SpawnCaravan();
    }
    // Goes on for one day longer than the block itself, so that the observers are also refreshed
    // after it has ended.
    if (today - lastinterupt < RuleConstant("consttraderouteblockdays") + 1.0f)
        NotifyEnds();
}

// Halts the caravans and frees their brigades before the route is marked for deletion, so that no
// brigade still reached through a caravan keeps a link to it.
void RMTradeRoute::UpdateDetaching()
{
    for (RMTradeCaravan& caravan : caravans)
    {
        HaltCaravan(caravan);
        if (RMBrigade* brigade = caravan.brigade.Get())
            RMTradeRouteSupport::UntieBrigade(*brigade);
    }
    state = StateDelete;
}

bool RMTradeRoute::IsInterrupted() const
{
    // The key's place in the table is found once: every holding's supply step asks each of its
    // routes.
    static const int32_t BlockDays = RMRuleConstantIndex("consttraderouteblockdays");
    // Only the index is kept between calls; the value is read afresh each time.
    const float block = RMRuleConstantAt(BlockDays);
    return CurrentDay(GetGame()) - lastinterupt < block;
}

// Each call restarts the block from today, so a threat that CheckThreats keeps finding prolongs
// it. A detaching route keeps its old mark.
void RMTradeRoute::MarkInterrupted(const VX5Vector&)
{
    if (state != StateDetaching)
        lastinterupt = CurrentDay(GetGame());
}

// Rises from 0 to 1 over the block: 0 for the first half day, then evenly up to 1 at its end. With
// 5 block days and 2.75 days gone it is 2.25 / 4.5 = 0.5. A constant of half a day or less gives
// 1.0 at once, which keeps the division and the clamp's bounds valid.
float RMTradeRoute::GetInterruptionFactor() const
{
    const float elapsed = CurrentDay(GetGame()) - lastinterupt - 0.5f;
    const float block = RuleConstant("consttraderouteblockdays") - 0.5f;
    if (!(block > 0.0f))
        return 1.0f;
    return std::clamp(elapsed, 0.0f, block) / block;
}

// A value above 0.0 keeps UpdateActive from sending new caravans on a water route. Without a game
// it is 0.0.
float RMTradeRoute::GetStormySeason() const
{
    const RMGame* game = GetGame();
    return game != nullptr ? game->GetGameTime().RMSeasonOfTime() : 0.0f;
}

void RMTradeRoute::NotifyEnds()
{
    for (RMCmdObject* holding : {m_startHolding.Get(), m_endHolding.Get()})
    {
        if (holding != nullptr)
            RMRefreshObservers(*holding);
    }
}

// Walks the path in steps of GridSampleStep and records, for each run of samples in one cell, the
// stretch from its first distance to the next run's. If the cell changes at the sample at 30, the
// old stretch ends at 30 and the new one begins there, so no gap is left.
void RMTradeRoute::RegisterGridCells()
{
    // Done before the test for a path, so that a second call does not double the records and a
    // route without a path loses its old ones.
    RemoveGridRecords();
    RMGame* game = GetGame();
    if (path == nullptr || game == nullptr)
        return;
    // Turned inside out, so that the first sample replaces all four values.
    bounds = {9.0e9f, 9.0e9f, -9.0e9f, -9.0e9f};
    RMWorldPatch* cell = nullptr;
    float cellStart = 0.0f;
    float d = 0.0f;
    auto close = [this, &cell, &cellStart](float to)
    {
        // A stretch where the game has no cell leaves no record. A cell that the path enters twice
        // gets two stretches and stands in gridcells twice.
        if (cell == nullptr)
            return;
        cell->AddRouteSegment(m_gameListLink, cellStart, to);
        gridcells.push_back(cell);
    };
    // A distance so large that the step no longer adds to it ends the walk.
    for (; d < pathlength && d + GridSampleStep > d; d += GridSampleStep)
    {
        VX5Vector point;
        if (path->FindPointAtDistance(d, point) == 0)
            break;
        bounds[0] = std::min(bounds[0], point.x);
        bounds[1] = std::min(bounds[1], point.y);
        bounds[2] = std::max(bounds[2], point.x);
        bounds[3] = std::max(bounds[3], point.y);
        RMWorldPatch* here = game->GetCellAt(point);
        if (here == cell)
            continue;
        // The old stretch has to be closed before cell and cellStart are overwritten, as the
        // closing reads both.
        close(d);
        cell = here;
        cellStart = d;
    }
    close(d);
    bounds[0] -= BoundsMargin;
    bounds[1] -= BoundsMargin;
    bounds[2] += BoundsMargin;
    bounds[3] += BoundsMargin;
}

// Two passes put the patch's cities ahead of its forts in the queue. Villas are left out even if
// they count as forts.
void RMTradeRoute::QueueThreatCandidates(const RMWorldPatch& patch)
{
    for (RMCmdObject* object : patch.GetCmdObjects())
    {
        if (object->IsKindOf(KindCity) && object->GetListLink().IsValid())
            scanqueue.push_back(object->GetListLink());
    }
    for (RMCmdObject* object : patch.GetCmdObjects())
    {
        if (object->IsKindOf(KindFort) && !object->IsKindOf(KindVilla) && object->GetListLink().IsValid())
            scanqueue.push_back(object->GetListLink());
    }
}

// Starts over at the first cell. The queue holds the candidates of the cell at scancursor, a rule
// that ScanThreatStep keeps. Without cells the cursor is already at the end and the scan does
// nothing.
void RMTradeRoute::StartThreatScan()
{
    threats.clear();
    scanqueue.clear();
    scancursor = 0;
    if (!gridcells.empty())
        QueueThreatCandidates(*gridcells.front());
}

// Tests at most one candidate per call, which spreads the work over many updates. A cell with
// three candidates takes three calls, the third also moving on to the next cell; a cell with none
// takes one.
void RMTradeRoute::ScanThreatStep()
{
    if (scancursor >= gridcells.size())
        return;
    if (!scanqueue.empty())
    {
        // Copied, since pop_front destroys the element in the queue.
        const CmdObjectLink candidate = scanqueue.front();
        scanqueue.pop_front();
        const RMCmdObject* object = candidate.Get();
        // A holding that has gone counts as known and is skipped. The comparison by id keeps one
        // listed by several cells from entering the threats twice.
        const bool known = object == nullptr ||
                           std::any_of(threats.begin(), threats.end(), [object](const CmdObjectLink& threat)
                                       { return threat.IsValid() && threat->GetID() == object->GetID(); });
        if (!known)
        {
            VX5Vector position;
            object->GetPosition(position);
            const float distance = DistanceInPatch(*gridcells[scancursor], GetID(), position);
            const bool city = object->IsKindOf(KindCity);
            // Both sides are compared as squares, as the patch gives a squared distance. With a
            // range of 2 and a constant of 4 the reach is 5.5, squared 30.25: a route 5 away (25)
            // is threatened, one 6 away (36) is not.
            const float reach = object->GetRangeValue() +
                                RuleConstant(city ? "constcitycatapultrange" : "constfortcatapultrange") - 0.5f;
            if (reach * reach > distance)
                threats.push_back(candidate);
        }
        if (!scanqueue.empty())
            return;
    }
    ++scancursor;
    if (scancursor < gridcells.size())
        QueueThreatCandidates(*gridcells[scancursor]);
}

// Factions are compared here and not during the scan, so a holding that changes hands counts
// differently at the next check without a new scan.
void RMTradeRoute::CheckThreats()
{
    RMGame* game = GetGame();
    const int32_t own = GetControllingFaction();
    const auto player = static_cast<int32_t>(game != nullptr ? game->GetPlayerFaction() : 0);
    for (const CmdObjectLink& link : threats)
    {
        RMCmdObject* holding = link.Get();
        if (holding == nullptr || holding->GetControllingFaction() == own)
            continue;
        // Computer factions do not block each other's routes this way.
        if (own != player && holding->GetControllingFaction() != player)
            continue;
        if (holding->IsKindOf(KindCity))
        {
            const auto* city = dynamic_cast<const RMCity*>(holding);
            // A city blocks only with walls of at least 1 and with hit points no lower than the
            // two wall values together.
            const float needed = RuleConstant("constwall1defenseval") + RuleConstant("constwall2defenseval");
            if (city != nullptr && city->GetWalls() >= 1.0f && city->GetHitPoints() >= needed)
                MarkInterrupted(VX5Vector());
        }
        else if (holding->IsKindOf(KindFort))
        {
            const auto* fort = dynamic_cast<const RMEntityBuilding*>(holding);
            const RMEntityBuildingType* type = fort != nullptr ? fort->GetBuildingType() : nullptr;
            // Without a fort the type is null as well, so this one test covers both before the
            // stage is read.
            if (type == nullptr || fort->GetStage() < 1.0f)
                continue;
            // The part of the current stage that is built; a whole number means a finished stage
            // and counts as 1. With 400 hit points for the type, stage 2.5 needs 0.75 * 400 * 0.5
            // = 150 to block, and stage 2.0 needs 300.
            float fraction = fort->GetStage() - std::floor(fort->GetStage());
            if (fraction == 0.0f)
                fraction = 1.0f;
            if (fort->GetHitPoints() >= 0.75f * type->consthitpoints * fraction)
                MarkInterrupted(VX5Vector());
        }
    }
    // Stamped whether or not a threat was found, so UpdateActive waits the full interval before
    // the next check.
    lastthreatcheck = CurrentDay(game);
}
