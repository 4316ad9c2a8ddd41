// RMTradeRoute: the route between two trade nodes, its end, its fixed answers, its food and its income.
#include "game/settlements/RMTradeRoute.h"

#include "game/hud/ContextCommandRecord.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMPathMesh.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRouteNodeRef.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5NumericHelpers.h"

#include <algorithm>

namespace
{
// The land capacities of the length classes, and the lengths up to which each class reaches.
constexpr std::array<float, RMTradeRoute::LengthClassCount> LandCapacities = {20.0f, 10.0f, 5.0f, 3.0f};
constexpr std::array<float, RMTradeRoute::LengthClassCount> ClassLengths = {15.0f, 30.0f, 45.0f, 60.0f};
constexpr const char* DisplayNameEntry = "CategoryTrade_Routes::NAME";
// A route entering the game's list takes an id in this space.
constexpr uint32_t ListIdAndMask = 0xffff;
constexpr uint32_t ListIdOrMask = 0x10000;
} // namespace

// Keeps the holding either by its tracked list link or, when it has no valid one, by plain
// pointer. The reset comes first so that nothing of the previous holding stays behind; a null
// holding just leaves the link empty.
void RMTradeRoute::HoldingLink::Set(RMCmdObject* holding)
{
    Reset();
    if (holding == nullptr)
        return;
    if (holding->GetListLink().IsValid())
        link = holding->GetListLink();
    else
        unlisted = holding;
}

// Resolves a node id to a listed building or, failing that, to a registered trade node. Id 0, or
// no running game, gives an empty reference, which callers test before using it.
RMTradeRoute::NodeRef RMTradeRoute::FindNode(uint32_t id) const
{
    NodeRef node;
    const RMGame* game = GetGame();
    if (game == nullptr || id == 0)
        return node;
    // Through the id registry, not a walk of the buildings: the saved game asks for both ends of
    // every route. Only a building the game lists is a node.
    const auto entry = game->GetIDRegistry().find(id);
    // The registry holds objects of other classes too, so the cast yields null for an id that is
    // no building. Such an id, like that of an unlisted building, falls through to the trade node
    // lookup below.
    auto* building =
        entry != game->GetIDRegistry().end() ? dynamic_cast<RMEntityBuilding*>(entry->second) : nullptr;
    if (building != nullptr && building->GetListLink().IsValid())
    {
        node.building = building;
        return node;
    }
    node.post = game->FindTradeNode(id);
    return node;
}

bool RMTradeRoute::IsStartNodeWater() const
{
    // A start node that can no longer be found counts as not being on water.
    const NodeRef start = FindNode(m_startNodeId);
    return start && start.IsWater();
}

RMTradeRoute::RMTradeRoute(RMApp* application, bool fromSavedGame)
    : RMWorldObject(application), RMCmdObject(application)
{
    // Without a running game the route is neither listed nor given an id, and its list link stays
    // unset; the destructor tests for that.
    if (RMGame* game = GetGame())
    {
        // The link to the route's own list entry is kept because the destructor erases by it.
        m_gameListLink = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>(game->GetTradeRoutes().push_back(this));
        if (!fromSavedGame)
            AssignID(ListIdAndMask, ListIdOrMask);
        StampUpdateTime();
    }
}

RMTradeRoute::RMTradeRoute(RMApp* application, uint32_t startNodeId, uint32_t endNodeId,
                           PathRequestList& pathRequests, bool playerPlotted)
    : RMWorldObject(application), RMCmdObject(application)
{
    // All the checks stand before the route enters the game's list. A constructor that throws
    // never runs its own destructor, so a refusal after that point would leave a pointer to a dead
    // route in the list. A refusal also leaves the path requests with the caller.
    if (startNodeId == endNodeId)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error creating trade route. Start node and node cannot be the same. (%d)",
                                  static_cast<int32_t>(startNodeId)));
    // Both nodes and the factions are checked before the route enters anything, so that a refused
    // route leaves every node with the route it had.
    const NodeRef start = FindNode(startNodeId);
    if (!start)
        VX5_THROW(VX5Exception, VX5FormatString("Can't create trade route, start node not found (%d)",
                                                static_cast<int32_t>(startNodeId)));
    const NodeRef end = FindNode(endNodeId);
    if (!end)
        VX5_THROW(VX5Exception, VX5FormatString("Can't create trade route, end node not found (%d)",
                                                static_cast<int32_t>(endNodeId)));
    RMCmdObject* startHolding = start.GetHolding();
    RMCmdObject* endHolding = end.GetHolding();
    if (startHolding == nullptr || endHolding == nullptr ||
        startHolding->GetControllingFaction() != endHolding->GetControllingFaction())
        VX5_THROW(VX5Exception, "Error setting trade route faction. Start/End object factions don't match.");

    // Not null here: without a game the start node would not have been found, and the route would
    // have been refused above.
    RMGame* game = GetGame();
    m_gameListLink = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>(game->GetTradeRoutes().push_back(this));
    AssignID(ListIdAndMask, ListIdOrMask);
    m_startNodeId = startNodeId;
    m_startHolding.Set(startHolding);
    m_endNodeId = endNodeId;
    m_endHolding.Set(endHolding);
    // The nodes receive the link into the game's list, so the route has to be listed first. It has
    // its id by now as well, which Detach compares before it clears a node.
    start.SetRoute(m_gameListLink);
    end.SetRoute(m_gameListLink);
    if (endHolding->IsKindOf(KindMine) || startHolding->IsKindOf(KindMine))
        hasmineend = 1;
    // The route takes over the requests and releases them in its destructor. A list that was moved
    // from is not guaranteed to be empty, so it is cleared to keep the caller from holding the
    // same requests.
    pathrequests = std::move(pathRequests);
    pathRequests.clear();
    // Both holdings were found to have the same controlling faction, so either one would give this
    // value.
    faction = startHolding->GetControllingFaction();
    m_playerPlotted = playerPlotted;
    StampUpdateTime();
}

RMTradeRoute::~RMTradeRoute()
{
    pathmesh.reset();
    for (RMPathRequest* request : pathrequests)
        request->Release();
    pathrequests.clear();
    path.reset();
    ReleaseLineGeometry();
    RemoveGridRecords();
    threats.clear();
    scanqueue.clear();
    caravans.clear();
    m_startHolding.Reset();
    m_endHolding.Reset();
    RMGame* game = GetGame();
    // The list entry goes last, after the route has let go of its requests, grid records and
    // holdings. The link is valid only if a game was running when the route was made.
    if (game != nullptr && m_gameListLink.IsValid())
        game->GetTradeRoutes().erase(m_gameListLink);
}

// Unties the route from its nodes, holdings, brigades and map patches but does not destroy the
// object, so a caller can still use it afterwards. A second call finds no nodes, since both ids
// are 0 by then.
void RMTradeRoute::Detach()
{
    state = StateDetaching;
    // The ends are notified while the holding links and node ids are still set; both are cleared
    // further down.
    NotifyEnds();
    for (const uint32_t id : {m_startNodeId, m_endNodeId})
    {
        const NodeRef node = FindNode(id);
        const RMTradeRoute* route = node ? node.GetRoute() : nullptr;
        // A node that has meanwhile been given another route keeps it; only a link to this route
        // is cleared.
        if (route != nullptr && route->GetID() == GetID())
            node.ClearRoute();
    }
    m_startHolding.Reset();
    m_startNodeId = 0;
    m_endHolding.Reset();
    m_endNodeId = 0;
    for (RMTradeCaravan& caravan : caravans)
    {
        // A caravan whose brigade has gone has an empty link and is passed over. The records
        // themselves stay in the list.
        if (RMBrigade* brigade = caravan.brigade.Get())
            RMTradeRouteSupport::UntieBrigade(*brigade);
    }
    RemoveGridRecords();
    if (IsSelected())
    {
        if (RMGame* game = GetGame())
            game->ClearSelection();
    }
}

// True only when both holdings are still there and their controlling factions differ. A missing
// end is not a parting, and a route already being taken down answers false, so it is not reported
// again.
bool RMTradeRoute::HaveEndsParted() const
{
    if (state == StateDetaching || state == StateDelete)
        return false;
    const RMCmdObject* start = m_startHolding.Get();
    const RMCmdObject* end = m_endHolding.Get();
    return start != nullptr && end != nullptr && start->GetControllingFaction() != end->GetControllingFaction();
}

void RMTradeRoute::RemoveGridRecords()
{
    // The route remembers which patches hold its record, so it need not search the map. Clearing
    // the list makes a repeated call harmless, as when the destructor follows Detach.
    for (RMWorldPatch* patch : gridcells)
        patch->RemoveTradeRoute(GetID());
    gridcells.clear();
}

// Both ends must exist, even though only one is returned; a missing end or an id that belongs to
// neither holding raises an error.
RMCmdObject* RMTradeRoute::GetOtherEnd(uint32_t objectId) const
{
    RMCmdObject* start = m_startHolding.Get();
    RMCmdObject* end = m_endHolding.Get();
    if (start == nullptr || end == nullptr)
        VX5_THROW(VX5Exception, "Error finding trade route object. Trade route objects not valid.");
    if (objectId == start->GetID())
        return end;
    if (objectId == end->GetID())
        return start;
    VX5_THROW(VX5Exception, "Error finding trade route object. Given id doesn't match start or end object.");
}

uint32_t RMTradeRoute::GetStartNodeId() const
{
    // The stored id is looked up instead of returned, so a node that has gone answers 0 and not a
    // stale id.
    const NodeRef node = FindNode(m_startNodeId);
    return node ? node.GetID() : 0;
}

uint32_t RMTradeRoute::GetEndNodeId() const
{
    const NodeRef node = FindNode(m_endNodeId);
    return node ? node.GetID() : 0;
}

uint32_t RMTradeRoute::GetStartObjId() const
{
    const RMCmdObject* holding = m_startHolding.Get();
    return holding != nullptr ? holding->GetID() : 0;
}

uint32_t RMTradeRoute::GetEndObjId() const
{
    const RMCmdObject* holding = m_endHolding.Get();
    return holding != nullptr ? holding->GetID() : 0;
}

bool RMTradeRoute::HasMineOrVillaEnd() const
{
    // An end that has gone is skipped, so the remaining holding alone can decide the answer.
    for (const RMCmdObject* holding : {m_startHolding.Get(), m_endHolding.Get()})
    {
        if (holding != nullptr && (holding->IsKindOf(KindMine) || holding->IsKindOf(KindVilla)))
            return true;
    }
    return false;
}

bool RMTradeRoute::IsPlayerRoute() const
{
    const RMGame* game = GetGame();
    return game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}

void RMTradeRoute::BuildCommandMenu(RMCommandMenu& menu)
{
    // A route offers one command, always open to the player: closing it.
    menu.Set(MenuSlot, MenuKeyword, 0);
}

VX5MacroString& RMTradeRoute::GetDisplayName()
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    nameText.SetString(strings.FindIndex(DisplayNameEntry), VX5LanguageGameTable);
    return nameText;
}

// Picks the first class whose limit reaches the length, which relies on the limits rising. A
// length of 30 is class 1, with a land capacity of 10; 30.5 is class 2, with 5. Anything above 60
// stays in the last class.
uint32_t RMTradeRoute::GetLengthClass(float length)
{
    for (uint32_t i = 0; i < LengthClassCount; ++i)
    {
        if (ClassLengths[i] >= length)
            return i;
    }
    return LengthClassCount - 1;
}

float RMTradeRoute::GetCapacity() const
{
    // Length plays no part on water. On land the index is capped, so a class beyond the table
    // reads its last entry.
    return waterroute ? WaterCapacity : LandCapacities[std::min(lengthclass, LengthClassCount - 1)];
}

// The amount comes unsigned and the requester gives it its sign: positive supplies flow from start
// to end, negative ones from end to start. Any id other than the start holding's counts as the
// end.
void RMTradeRoute::SetRequestedSupply(uint32_t requesterId, float amount)
{
    if (amount < 0.0f)
        VX5_THROW(VX5Exception, "Requested input supply must be greater than zero.");
    if (amount == 0.0f)
    {
        requestedsupply = 0.0f;
        transferrate = 0.0f;
        return;
    }
    if (requesterId == GetStartObjId())
    {
        requestedsupply = -amount;
        // The current rate is only cut back to the new request, never raised toward it. If the
        // start asks for 4, a rate of -6 becomes -4, and a rate of 2.5, which ran the other way,
        // becomes 0. The negative check above keeps the clamp's bounds in order.
        transferrate = std::clamp(transferrate, -amount, 0.0f);
    }
    else
    {
        requestedsupply = amount;
        transferrate = std::clamp(transferrate, 0.0f, amount);
    }
}

void RMTradeRoute::TransferSupplies(float days)
{
    // Both holdings are tested: a route whose end has gone moves nothing.
    RMCmdObject* start = m_startHolding.Get();
    RMCmdObject* end = m_endHolding.Get();
    if (start == nullptr || end == nullptr || transferrate == 0.0f)
        return;
    // The sign of the rate picks the giver. At a rate of -3 over half a day the end gives 1.5 to
    // the start, or just 1 if that is all it has.
    RMCmdObject* giver = transferrate > 0.0f ? start : end;
    RMCmdObject* taker = transferrate > 0.0f ? end : start;
    const float amount = std::abs(days * transferrate);
    const float moved = std::min(amount, giver->cargo[CargoSupplies].amount);
    if (moved > 0.0f)
    {
        // The taker gains what TakeCargo reports as taken, not the amount asked for.
        taker->cargo[CargoSupplies].amount += giver->TakeCargo(CargoSupplies, moved);
        RMRefreshObservers(*taker);
    }
}

int32_t RMTradeRoute::GetIncome() const
{
    // A route earns the same whatever its length or load, but nothing while it is interrupted or
    // in any state other than active.
    if (state != StateActive || IsInterrupted())
        return 0;
    return VX5IRound(RMTradeRouteSupport::RuleConstant("consttraderouteincomeperday"));
}

bool RMTradeRoute::ExecuteCommand(RMEntityCommand* command)
{
    // The base class gets the command first; the route's own commands are tried only when it
    // declines.
    if (RMCmdObject::ExecuteCommand(command))
        return true;
    return command != nullptr && ExecuteRouteCommand(static_cast<uint32_t>(command->GetCommand()));
}

bool RMTradeRoute::ExecuteRouteCommand(uint32_t commandId)
{
    using Command = RMEntityCommandType::RMCommand;
    switch (static_cast<Command>(commandId))
    {
    case Command::CommandDeleteTradeRoute:
        // The selection is dropped before the route comes apart. Detach makes the same test, which
        // then finds nothing selected.
        if (IsSelected())
        {
            if (RMGame* game = GetGame())
                game->ClearSelection();
        }
        Detach();
        RaiseRefreshMask(RefreshAll);
        return true;
    case Command::CommandToggleTradeRouteAuto:
        // Switching in either direction starts from zero, so an amount set in one mode does not
        // carry over into the other.
        transferrate = 0.0f;
        requestedsupply = 0.0f;
        autosupply = !autosupply;
        return true;
    case Command::CommandIncTradeRoute:
    case Command::CommandDecTradeRoute:
        // Each command moves the request by 1 within plus or minus the capacity. With a capacity
        // of 5, a request of 4.5 rises to 5 and stops there; lowering it from 0 gives -1, a
        // request in the opposite direction.
        if (static_cast<Command>(commandId) == Command::CommandIncTradeRoute)
            requestedsupply = std::min(requestedsupply + 1.0f, GetCapacity());
        else
            requestedsupply = std::max(requestedsupply - 1.0f, -GetCapacity());
        transferrate = requestedsupply > 0.0f ? std::min(transferrate, requestedsupply)
                                              : std::max(transferrate, requestedsupply);
        return true;
    default:
        return false;
    }
}

// Takes ownership of the chain and derives the length and class from it, so a path set any other
// way would leave the capacity out of step. A null chain gives length 0 and therefore class 0.
void RMTradeRoute::SetPath(std::unique_ptr<VX5PathSegment> chain)
{
    path = std::move(chain);
    pathlength = path != nullptr ? path->GetChainLength() : 0.0f;
    lengthclass = GetLengthClass(pathlength);
}

bool RMTradeRoute::GetPathPosition(float distance, VX5Vector& out) const
{
    // False without a path or when the chain finds no point at that distance, so the result has to
    // be checked before out is used.
    return path != nullptr && path->FindPointAtDistance(distance, out) != 0;
}

bool RMTradeRoute::GetPathDirection(float distance, VX5Vector& out) const
{
    return path != nullptr && path->FindDirectionAtDistance(distance, out) != 0;
}

void RMTradeRoute::HidePortraitPillars(RMEntityGameScene& scene)
{
    for (const auto slot : {RMEntityGameScene::HudTradeRouteStartText, RMEntityGameScene::HudTradeRouteEndText,
                            RMEntityGameScene::HudTradeRouteStatusText})
        if (VX5EntityGUIWindow* text = scene.GetHudWindow(slot))
        {
            // The texts are disabled as well as hidden; a slot without a window is passed over.
            text->SetVisible(false);
            text->SetDisabled(true);
        }
}
