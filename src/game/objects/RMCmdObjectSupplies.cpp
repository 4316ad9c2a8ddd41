// RMCmdObject: the held brigades' food use and the holdings' supply step over their trade routes and drawers.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// How long a supply request stays without being renewed, in game days.
constexpr float RequestLifetime = 0.25f;
constexpr uint32_t AllSupplyReductions = 0xFF;

// The live brigade of a contents entry, or null.
RMBrigade* HeldBrigade(const RMCmdObject::Link& link)
{
    RMCmdObject* object = link.IsValid() ? link.Get() : nullptr;
    return object != nullptr && object->IsKindOf(RMWorldObject::KindBrigade) ? dynamic_cast<RMBrigade*>(object)
                                                                            : nullptr;
}

// How one trade route stands towards the holding whose supply step runs. A positive rate runs
// from the route's start to its end.
struct RouteView
{
    RMTradeRoute& route;
    bool atStart;
    // Taken once: neither changes during the step.
    bool running;
    bool eligible;

    // The rate's sign that points toward the holding.
    float Inward() const { return atStart ? -1.0f : 1.0f; }
    bool BringsIn() const { return route.requestedsupply * Inward() > 0.0f; }
    bool SendsOut() const { return route.requestedsupply != 0.0f && !BringsIn(); }
    float InboundCurrent() const { return std::max(0.0f, route.transferrate * Inward()); }
    float OutboundTarget() const { return SendsOut() ? std::fabs(route.requestedsupply) : 0.0f; }
    bool Fixed() const { return !route.autosupply; }
    RouteView(RMTradeRoute& tradeRoute, uint32_t holdingId, bool storm)
        : route(tradeRoute), atStart(tradeRoute.GetStartObjId() == holdingId),
          running(tradeRoute.GetState() == RMTradeRoute::StateActive && !tradeRoute.IsInterrupted()),
          eligible(running && !(tradeRoute.waterroute && storm))
    {
    }
};

bool IsMineOrFarm(const RMCmdObject& object)
{
    return object.IsKindOf(RMWorldObject::KindMine) || object.IsKindOf(RMWorldObject::KindFarm);
}
} // namespace

float RMCmdObject::GetContentsSupplyUse() const
{
    const RMGame* game = GetGame();
    if (game == nullptr || game->GetGamePhase() < RMGame::GamePhase::Prelude)
        return 0.0f;
    float use = 0.0f;
    for (const Link& link : contents)
    {
        const RMBrigade* brigade = HeldBrigade(link);
        if (brigade == nullptr || brigade->GetDefeated() || brigade->GetNewRecruit() ||
            !brigade->GetType()->consumesupplies)
            continue;
        use += static_cast<float>(brigade->GetUnitCount()) * brigade->GetSupplyConsumption(AllSupplyReductions);
    }
    return use;
}

void RMCmdObject::DistributeSupplies(float reserve, float consumption, float production, RMTradeRoute* const* routes,
                                     uint32_t count)
{
    const RMGame* game = GetGame();
    const float day = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    const float elapsed = GetDaysSinceUpdate();
    const uint32_t id = GetID();

    // 1. Drawers that stopped asking are forgotten.
    float requested = 0.0f;
    float requestedPlain = 0.0f;
    for (auto entry = supplyRequests.begin(); entry != supplyRequests.end();)
    {
        if (entry->second.time < day - RequestLifetime)
        {
            entry = supplyRequests.erase(entry);
            continue;
        }
        requested += entry->second.requested;
        if (entry->second.flag == 0)
            requestedPlain += entry->second.requested;
        ++entry;
    }
    const float requestedFlagged = requested - requestedPlain;

    // 2. What the routes bring and take.
    std::vector<RouteView> views;
    std::vector<RMCmdObject*> others;
    views.reserve(count);
    others.reserve(count);
    float inflow = production;
    float inflowFixed = production;
    float outflow = 0.0f;
    float outflowFixed = 0.0f;
    const bool storm = game != nullptr && game->GetGameTime().RMSeasonOfTime() > 0.0f;
    for (uint32_t k = 0; k < count; ++k)
    {
        RMTradeRoute* route = routes[k];
        if (route == nullptr)
            continue;
        RMCmdObject* other = route->GetOtherEnd(id);
        const RouteView& view = views.emplace_back(*route, id, storm);
        others.push_back(other);
        // Active, not blocked, and not on water in the storm season.
        if (!view.running || other->IsKindOf(KindMine))
        {
            route->requestedsupply = 0.0f;
            route->transferrate = 0.0f;
        }
        else if (other->IsKindOf(KindFarm))
            // A farm sends all it can; its route counts nowhere else.
            route->SetRequestedSupply(id, route->GetCapacity());
        else if (view.BringsIn())
        {
            inflow += view.InboundCurrent();
            if (view.Fixed())
                inflowFixed += view.InboundCurrent();
        }
        else if (view.SendsOut())
        {
            outflow += view.OutboundTarget();
            if (view.Fixed())
                outflowFixed += view.OutboundTarget();
        }
    }
    const float inflowAuto = inflow - inflowFixed;
    const float outflowAuto = outflow - outflowFixed;

    // 3. The daily demand, and whether the stock covers a quarter day of it beyond the reserve.
    const float stock = cargo[CargoSupplies].amount;
    const float demand = requested + consumption + outflow;
    const bool surplus = stock > reserve + 0.25f * demand;

    // 4. What the holding asks of the routes that bring food in.
    auto automaticImport = [&](size_t k) {
        return views[k].eligible && !views[k].Fixed() && !IsMineOrFarm(*others[k]);
    };
    if (surplus)
    {
        for (size_t k = 0; k < views.size(); ++k)
            if (automaticImport(k) && views[k].BringsIn())
                views[k].route.SetRequestedSupply(id, 0.0f);
    }
    else if (stock < reserve)
    {
        // Far short of the reserve for the inflow it has: every route is asked for all it carries.
        const bool everyRoute = inflow <= 0.0f || (reserve - stock) / inflow > 0.5f;
        for (RouteView& view : views)
            if (everyRoute || view.BringsIn())
                view.route.SetRequestedSupply(id, view.route.GetCapacity());
    }
    else if (inflow > demand && inflowAuto > 0.0f)
    {
        const float q = std::min((inflow - demand) / inflowAuto, 1.0f);
        for (size_t k = 0; k < views.size(); ++k)
            if (automaticImport(k) && views[k].BringsIn())
                views[k].route.SetRequestedSupply(id, views[k].InboundCurrent() * (1.0f - q));
    }
    else if (inflow < demand && !IsKindOf(KindFarm))
    {
        for (size_t k = 0; k < views.size(); ++k)
            if (automaticImport(k) && !views[k].SendsOut())
                views[k].route.SetRequestedSupply(
                    id, std::min(views[k].InboundCurrent() + (demand - inflow), views[k].route.GetCapacity()));
    }

    // 5. With nothing coming in and nothing to spare, the grants and outgoing rates stay.
    if (surplus || inflow > 0.0f)
    {
        // 6. The shares granted: the holding's own use first, then fixed routes and plain
        // requests (f), then automatic routes and flagged requests (g). Short of the reserve it
        // keeps back twice the shortfall.
        const float available = stock >= reserve ? inflow : std::max(inflow - 2.0f * (reserve - stock), 0.0f);
        float f = 1.0f;
        float g = 1.0f;
        if (!surplus)
        {
            if (outflowFixed + consumption + requestedPlain < available)
            {
                const float rest = requestedFlagged + outflowAuto;
                if (rest > 0.0f)
                    g = std::min((available - consumption - outflowFixed - requestedPlain) / rest, 1.0f);
            }
            else
            {
                g = 0.0f;
                const float first = outflowFixed + requestedPlain;
                if (first > 0.0f)
                    f = std::clamp((available - consumption) / first, 0.0f, 1.0f);
            }
        }
        // 7. Outgoing routes run at their granted share, pointing away from the holding.
        for (RouteView& view : views)
            if (view.eligible && view.SendsOut())
                view.route.transferrate = -view.Inward() * view.OutboundTarget() * (view.Fixed() ? f : g);
        for (auto& [drawer, request] : supplyRequests)
            request.granted = request.requested * (request.flag != 0 ? g : f);
    }

    // 8. Each route moves its food in the step of the holding it brings food to.
    for (RouteView& view : views)
        if (view.BringsIn())
            view.route.TransferSupplies(elapsed);
}
