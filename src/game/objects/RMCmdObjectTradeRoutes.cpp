// RMCmdObject: the base handling of executed commands and the command preview: the player's trade-route
// plotting, leg by leg.
#include "game/objects/RMCmdObject.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>

namespace
{
using Command = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

constexpr uint32_t NoError = 0;
constexpr uint32_t TerrainBlocked = 1;
// Not set on a command by the preview, only reported to the scene when a plotted leg has failed.
constexpr uint32_t PathNotFound = 4;
constexpr uint32_t TradeUnavailable = 40;
// Shared by the preview and the plotted leg, so both are searched with the same weight.
constexpr float PathWeight = 1.0f;
// The preview path is asked for again only after the pointer moved this far (squared) and the
// scene's pointer measure rose above its floor.
constexpr float PreviewMoveSquared = 1.0f;
constexpr float PreviewPointerFloor = 0.1f;

// Accepts null, so callers can pass currentCommand without testing it first.
bool IsTradeRouteCommand(const RMEntityCommand* command)
{
    return command != nullptr && command->GetCommand() == Command::CommandCreateTradeRoute;
}

// Ground that a route may cross: land or water, neither a city nor closed.
bool IsOpenGround(const RMPathRegion* region)
{
    // A point without a region, or a lookup without a game, counts as closed ground.
    if (region == nullptr)
        return false;
    const uint32_t flags = region->GetFlags();
    return (flags & RMPathRegion::MediumBits) != 0 &&
           (flags & (RMPathRegion::FlagCity | RMPathRegion::FlagClosed)) == 0;
}

RMPathRegion* RegionAt(const RMGame* game, const VX5Vector& point)
{
    return game != nullptr ? game->FindPathRegionAt(point) : nullptr;
}

// Gives null without a game, so a caller that gets a node back also knows that the game exists.
RMTradeNode* NodeNamedBy(const RMGame* game, const RMEntityCommand& command)
{
    const VariableData id = command.GetVariableValue(Variable::VariableStartNodeId, VariableData{});
    return game != nullptr ? game->FindTradeNode(id.words[0]) : nullptr;
}

// Throws instead of returning null, which is why callers use the result directly.
RMPathFinder& PathFinderOf(const RMGame* game)
{
    RMPathFinder* finder = game != nullptr ? game->GetPathFinder() : nullptr;
    if (finder == nullptr)
        VX5_THROW(VX5Exception, "No path finder to plot the trade route with.");
    return *finder;
}

void SetNodeVariable(RMEntityCommand& command, Variable variable, const RMTradeNode& node)
{
    // The id goes into the first word, the one NodeNamedBy and PreviewLaterLeg read back.
    command.SetVariable(variable, VariableData{{node.GetID(), 0, 0}});
}

// The references of a list that nobody took over go back.
void ReleaseRequests(RMEntityCommand::PathRequestList& requests)
{
    for (RMPathRequest* request : requests)
        request->Release();
    // Emptied so that no released pointer stays behind to be released twice.
    requests.clear();
}
} // namespace

// Handles only trade-route commands and returns false for the rest. A target holding completes the
// route, a waypoint adds to it, and a command with neither succeeds without effect.
bool RMCmdObject::ExecuteCommand(RMEntityCommand* command)
{
    if (command == nullptr)
        return false;
    if (selected != 0)
        RaiseRefreshMask(RefreshAll);
    if (!IsTradeRouteCommand(command))
        return false;
    // From here on a current command, if there is one, is a route being plotted;
    // CompleteTradeRoute and AddTradeRouteWaypoint rely on this.
    if (currentCommand != nullptr && !IsTradeRouteCommand(currentCommand))
        SetCurrentCommand(nullptr);
    // Tested before the waypoint, so a command that carries both completes the route.
    if (command->GetTarget().Get() != nullptr)
        return CompleteTradeRoute(*command);
    RMEntityCommand::VariableData waypoint;
    if (command->FindVariable(Variable::VariableWaypoint, waypoint))
        return AddTradeRouteWaypoint(*command);
    return true;
}

// Expects a command whose target resolves, as ExecuteCommand has checked. While a route is being
// plotted the start node comes from the current command, otherwise from the command itself, which
// then holds the whole route as a single leg.
bool RMCmdObject::CompleteTradeRoute(RMEntityCommand& command)
{
    RMGame* game = GetGame();
    const RMCmdObject* holding = command.GetTarget().Get();
    RMTradeNode* start = NodeNamedBy(game, currentCommand != nullptr ? *currentCommand : command);
    if (start == nullptr)
        return false;
    // The end node is asked for in the start node's medium, so a route never begins on water and
    // ends on land.
    RMTradeNode* end = holding->GetTradeNode(start->GetNodePosition(), start->IsWaterNode());
    if (end == nullptr)
        return false;
    // Only this object's own posts are joined, and never a post with itself: the old routes of
    // the two posts are taken down first, so a route that cannot be made must be refused here.
    const int32_t owner = GetControllingFaction();
    const RMCmdObject* startHolding = start->GetHolding();
    // Refusing here leaves both posts' old routes and the legs plotted so far untouched.
    if (end == start || startHolding == nullptr || startHolding->GetControllingFaction() != owner ||
        holding->GetControllingFaction() != owner)
        return false;
    start->TakeDownRoute();
    end->TakeDownRoute();
    const auto key = static_cast<int32_t>(GetID());
    // The list now holds the references, so every way out from here must either hand them to the
    // route or release them.
    RMEntityCommand::PathRequestList requests = command.TakePathRequests(key);
    if (currentCommand != nullptr)
    {
        // The last leg joins the legs plotted so far.
        RMEntityCommand::PathRequestList plotted = currentCommand->TakePathRequests(key);
        // The order is that of travel: plotted legs A and B with a last leg C give A, B, C.
        plotted.insert(plotted.end(), requests.begin(), requests.end());
        requests = std::move(plotted);
    }
    try
    {
        game->AdoptTradeRoute(
            std::make_unique<RMTradeRoute>(GetApplication(), start->GetID(), end->GetID(), requests, true));
    }
    catch (...)
    {
        // Releases what the list holds before the exception goes on to the caller.
        ReleaseRequests(requests);
        throw;
    }
    // Ends the plotting, so the next trade-route command starts a new route.
    if (currentCommand != nullptr)
        SetCurrentCommand(nullptr);
    return true;
}

// The current command carries the plot between clicks: its start node, its legs and, as target
// point, the last waypoint. After waypoints P1 and P2 it holds P2 as its point, and the leg asked
// for runs from P1 to P2.
bool RMCmdObject::AddTradeRouteWaypoint(RMEntityCommand& command)
{
    // The first waypoint asks for no path here; a clone of the command becomes the current
    // command, and its point is where the next leg begins.
    if (currentCommand == nullptr)
    {
        SetCurrentCommand(command.Clone());
        return true;
    }
    const RMGame* game = GetGame();
    // Tests the previous waypoint, where the new leg would begin, not the new one. If it is no
    // longer open ground the whole plot is dropped.
    if (!IsOpenGround(RegionAt(game, currentCommand->GetTargetPoint())))
    {
        SetCurrentCommand(nullptr);
        return false;
    }
    const auto key = static_cast<int32_t>(GetID());
    if (command.HasPathRequests(key))
    {
        const RMTradeNode* start = NodeNamedBy(game, *currentCommand);
        if (start == nullptr)
            return false;
        // A path with its own label is asked for here, running from the last waypoint to the new
        // one in the start node's medium.
        RMPathRequest* leg = PathFinderOf(game).CreatePath(
            currentCommand->GetTargetPoint(), command.GetTargetPoint(), start->IsWaterNode(), PathWeight,
            true, true, false, RMPathRequest::LabelPlayerCreateTradeRoute);
        currentCommand->AddPathRequest(key, leg);
    }
    else
    {
        RMEntityCommand::PathRequestList& legs = currentCommand->GetPathRequests(key);
        const RMEntityCommand::PathRequestList none = command.TakePathRequests(key);
        legs.insert(legs.end(), none.begin(), none.end());
    }
    // The point moves on only after the leg was asked for, because CreatePath above takes the old
    // point as the leg's start.
    currentCommand->SetTarget(RMEntityCommand::TargetLink());
    currentCommand->SetTargetOffset(command.GetTargetPoint());
    return true;
}

// Works out the leg's ends first, then its path; PreviewLegPath depends on the error and the leg
// that the first step leaves behind. Problems are told through the command's error, not the return
// value, which is true in every case.
bool RMCmdObject::PreviewCommand(uint32_t, RMEntityCommand* command, float pointerMove)
{
    if (command == nullptr || command->HasError() || !IsTradeRouteCommand(command))
        return true;
    TradeRouteLeg leg;
    if (IsTradeRouteCommand(currentCommand))
        PreviewLaterLeg(*command, leg);
    else
        PreviewFirstLeg(*command, leg);
    PreviewLegPath(*command, leg, pointerMove);
    return true;
}

// Chooses the start node as well as the leg's ends, as no waypoint has fixed the medium yet. On a
// holding it tries water before land; on open ground the region under the point decides.
void RMCmdObject::PreviewFirstLeg(RMEntityCommand& command, TradeRouteLeg& leg)
{
    const RMGame* game = GetGame();
    uint32_t error = NoError;
    if (const RMCmdObject* holding = command.GetTarget().Get())
    {
        const VX5Vector own = GetWorldPosition();
        const VX5Vector far = holding->GetWorldPosition();
        leg.start = GetTradeNode(far, true);
        RMTradeNode* end = holding->GetTradeNode(own, true);
        // Falls back to land both when a water node is missing and when the two water nodes refuse
        // each other. The null tests must come first, as the last test uses both nodes.
        if (leg.start == nullptr || end == nullptr || leg.start->GetTradeRouteError(*end) != NoError)
        {
            // No water route: the land nodes, then.
            leg.start = GetTradeNode(far, false);
            end = holding->GetTradeNode(own, false);
            // Only the land pair's error reaches the player; the reason the water pair failed is
            // dropped.
            error = leg.start == nullptr || end == nullptr ? TradeUnavailable
                                                           : leg.start->GetTradeRouteError(*end);
        }
        if (error == NoError)
        {
            leg.from = leg.start->GetNodePosition();
            leg.to = end->GetNodePosition();
            SetNodeVariable(command, Variable::VariableStartNodeId, *leg.start);
            SetNodeVariable(command, Variable::VariableEndNodeId, *end);
        }
    }
    else
    {
        const VX5Vector point = command.GetTargetPoint();
        const RMPathRegion* region = RegionAt(game, point);
        if (!IsOpenGround(region))
            error = TerrainBlocked;
        else
        {
            // A region flagged as both land and water counts as water here.
            leg.start = GetTradeNode(point, (region->GetFlags() & RMPathRegion::FlagWater) != 0);
            if (leg.start == nullptr)
                error = TradeUnavailable;
            else
            {
                leg.from = leg.start->GetNodePosition();
                leg.to = point;
                SetNodeVariable(command, Variable::VariableStartNodeId, *leg.start);
            }
        }
    }
    command.SetError(error);
    if (error != NoError)
    {
        // The node ids go with the error, so a refused command does not keep naming nodes from an
        // earlier attempt.
        command.RemoveVariable(Variable::VariableStartNodeId);
        command.RemoveVariable(Variable::VariableEndNodeId);
    }
}

// The start node was fixed by the first waypoint, and its medium binds the rest of the route:
// unlike in the first leg, there is no second try on the other medium.
void RMCmdObject::PreviewLaterLeg(RMEntityCommand& command, TradeRouteLeg& leg)
{
    const RMGame* game = GetGame();
    const VariableData startId = currentCommand->GetVariableValue(Variable::VariableStartNodeId);
    leg.start = game != nullptr ? game->FindTradeNode(startId.words[0]) : nullptr;
    if (leg.start == nullptr)
        VX5_THROW(VX5Exception, L"Error plotting trade route way point. Start node is not defined.");
    const auto key = static_cast<int32_t>(GetID());
    // Must run before leg.from is read, because the repair moves the current command's target
    // point back.
    if (currentCommand->HasPathRequests(key) && currentCommand->HasFailedPathRequest())
        RepairFailedLeg();
    leg.from = currentCommand->GetTargetPoint();
    const bool water = leg.start->IsWaterNode();
    uint32_t error = NoError;
    if (const RMCmdObject* holding = command.GetTarget().Get())
    {
        const RMTradeNode* end = holding->GetTradeNode(leg.from, water);
        error = end == nullptr ? TradeUnavailable : leg.start->GetTradeRouteError(*end);
        if (error == NoError)
        {
            SetNodeVariable(command, Variable::VariableEndNodeId, *end);
            leg.to = end->GetNodePosition();
        }
    }
    else
    {
        const VX5Vector point = command.GetTargetPoint();
        const RMPathRegion* region = RegionAt(game, point);
        // With a water start node, a waypoint on land is refused as TerrainBlocked even where the
        // ground is open.
        const uint32_t medium = water ? RMPathRegion::FlagWater : RMPathRegion::FlagLand;
        if (IsOpenGround(region) && (region->GetFlags() & medium) != 0)
            leg.to = point;
        else
            error = TerrainBlocked;
    }
    command.SetError(error);
    // Only the end is removed; the start node stays named in the current command.
    if (error != NoError)
        command.RemoveVariable(Variable::VariableEndNodeId);
}

// Needs a current command with at least one path request, which the caller has checked, since
// front() is taken without a test.
void RMCmdObject::RepairFailedLeg()
{
    RMGame* game = GetGame();
    // Without a scene only the messages are left out; the plot is still taken back.
    if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr)
    {
        scene->GetCaptionManager().ShowPathNotFoundCaption();
        scene->ReportCommandError(PathNotFound);
    }
    // The failed leg is taken back: the route goes on from where that leg began.
    const auto key = static_cast<int32_t>(GetID());
    const RMEntityCommand::PathRequestList& legs = currentCommand->GetPathRequests(key);
    currentCommand->SetTarget(RMEntityCommand::TargetLink());
    // The start point has to be read before the requests are released, as legs refers to the
    // command's own list.
    currentCommand->SetTargetOffset(legs.front()->GetStartPoint());
    currentCommand->ReleasePathRequests(key);
}

// Keeps the command's path in step with the leg and asks for a new one only when none is left, so
// a resting pointer does not start a search on every call.
void RMCmdObject::PreviewLegPath(RMEntityCommand& command, const TradeRouteLeg& leg, float pointerMove)
{
    const auto key = static_cast<int32_t>(GetID());
    const bool player = IsPlayerControlled();
    // An existing path survives only for the player, without an error, and while it still ends
    // exactly at leg.to; otherwise it is released here and may be asked for again below.
    if (command.HasPathRequests(key) &&
        !(player && !command.HasError() && command.GetPathEndPoint(key) == leg.to))
        command.ReleasePathRequests(key);
    if (command.HasPathRequests(key) || !player || command.HasError() || leg.start == nullptr)
        return;
    // A chosen target skips both limits. The squared distance is the one between the leg's two
    // ends: at 0.8 apart it is 0.64 and no path is asked for, at 1.5 it is 2.25 and passes.
    if (!command.IsTargetChosen() && !(pointerMove > PreviewPointerFloor &&
                                       VX5Vector::DistanceSquared(leg.to, leg.from) > PreviewMoveSquared))
        return;
    RMPathRequest* path =
        PathFinderOf(GetGame()).CreatePath(leg.from, leg.to, leg.start->IsWaterNode(), PathWeight, true, true,
                                           true, RMPathRequest::LabelTradeRoutePreview);
    command.AddPathRequest(key, path);
}
