// RMPathRequestForests: the forest stretches of a request's route, their local meshes, child requests and spliced routes.
#include "game/units/RMPathRequest.h"

#include "game/app/RMApp.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"

#include <algorithm>
#include <functional>

namespace
{
// A stretch of fewer regions than this is no stretch: the route keeps its crossings there.
constexpr size_t MinimumAreaRegions = 2;
// Regions this many corner steps away from the route are not gathered.
constexpr uint32_t GatherDepthLimit = 2;
// How far off their edges the child's end points are looked up in the cells.
constexpr float EdgeOffset = 0.1f;

bool IsForest(const RMPathRegion& region)
{
    return (region.GetFlags() & RMPathRegion::FlagForest) != 0;
}

bool IsCity(const RMPathRegion& region)
{
    return (region.GetFlags() & RMPathRegion::FlagCity) != 0;
}
} // namespace

bool RMPathRequest::AvoidsForests() const
{
    const RMApp* application = m_finder != nullptr ? m_finder->GetApplication() : nullptr;
    return application != nullptr && application->GetSettings().avoidForestPaths;
}

bool RMPathRequest::IsCrossedFromBehind(const RMPathEdge& edge)
{
    const RMPathRegion* across = edge.GetNeighbour();
    return across != nullptr && across->FindEdgeTo(edge.GetRegion()) == nullptr;
}

RMPathRegion* RMPathRequest::EnteredRegion(const RMPathEdge& edge)
{
    return IsCrossedFromBehind(edge) ? edge.GetNeighbour() : edge.GetRegion();
}

bool RMPathRequest::Qualifies(const RMPathRegion& region) const
{
    if (IsCity(region) || m_route.empty())
        return false;
    if (IsForest(region))
        return true;
    const bool avoid = AvoidsForests();
    if (avoid && m_startForest == 0)
        return false;
    for (RMPathEdge* edge : region.GetEdges())
    {
        const RMPathRegion* neighbour = edge->GetNeighbour();
        if (neighbour == nullptr || !IsForest(*neighbour))
            continue;
        if (!avoid || neighbour->GetForestGroup() == m_startForest || neighbour->GetForestGroup() == m_endForest)
            return true;
    }
    return false;
}

RMPathRequest::RouteRegions::RouteRegions(const std::vector<RMPathEdge*>& route)
{
    m_sorted.reserve(route.size());
    for (const RMPathEdge* edge : route)
        m_sorted.push_back(EnteredRegion(*edge));
    std::sort(m_sorted.begin(), m_sorted.end(), std::less<const RMPathRegion*>());
}

bool RMPathRequest::RouteRegions::Holds(const RMPathRegion* region) const
{
    return std::binary_search(m_sorted.begin(), m_sorted.end(), region, std::less<const RMPathRegion*>());
}

void RMPathRequest::GatherStretch(RMPathRegion* region, RMPathSubSearch& subSearch) const
{
    Gather(region, 0, subSearch, RouteRegions(m_route));
}

void RMPathRequest::Gather(RMPathRegion* region, uint32_t depth, RMPathSubSearch& subSearch, const RouteRegions& route) const
{
    if (route.Holds(region))
        depth = 0;
    else if (depth >= GatherDepthLimit)
        return;
    subSearch.area.push_back(region);
    std::vector<RMPathRegion*> candidates;
    std::vector<RMPathRegion*> met;
    for (RMPathEdge* edge : region->GetEdges())
    {
        met.clear();
        if (edge->SameMediumFanReaches(RMPathEdge::Corner::End, region, nullptr, &met))
            candidates.insert(candidates.end(), met.begin(), met.end());
    }
    const bool avoid = AvoidsForests();
    for (RMPathRegion* candidate : candidates)
    {
        // A region the search would not enter (a city among them) stays out of the area: its
        // outline becomes part of the stretch's, so the local mesh opens no way through it either.
        if (!IsOpenToMover(candidate))
            continue;
        bool admitted = !avoid || (IsForest(*region) && !IsForest(*candidate));
        if (!admitted && IsForest(*candidate))
            admitted = candidate->GetForestGroup() == m_startForest || candidate->GetForestGroup() == m_endForest ||
                       (IsForest(*region) && candidate->GetForestGroup() == region->GetForestGroup());
        if (!admitted && IsForest(*region))
            admitted = route.Holds(candidate);
        if (admitted && !subSearch.InArea(candidate))
            Gather(candidate, depth + 1, subSearch, route);
    }
}

void RMPathRequest::CollectSubSearches()
{
    // The stretch at the start point.
    if (m_startRegion != nullptr && Qualifies(*m_startRegion))
    {
        auto subSearch = std::make_unique<RMPathSubSearch>();
        GatherStretch(m_startRegion, *subSearch);
        if (subSearch->area.size() >= MinimumAreaRegions)
        {
            subSearch->entryPoint = m_startPoint;
            // The exit: the first route edge out of the area, or the last one when the end point
            // does not lie in its region; the edges before it are the stretch's.
            size_t exit = m_route.size();
            for (size_t k = 0; k < m_route.size() && exit == m_route.size(); ++k)
            {
                const RMPathRegion* region = EnteredRegion(*m_route[k]);
                if (!subSearch->InArea(region) || (k + 1 == m_route.size() && !region->ContainsPoint(m_endPoint)))
                    exit = k;
            }
            const bool exitFound = exit < m_route.size();
            m_route.erase(m_route.begin(), m_route.begin() + static_cast<std::ptrdiff_t>(exit));
            subSearch->exitEdge = exitFound ? m_route.front() : nullptr;
            subSearch->exitPoint = exitFound ? subSearch->exitEdge->GetMidpoint() : m_endPoint;
            m_subSearches.push_back(std::move(subSearch));
        }
    }
    // The stretches along the route.
    for (size_t k = 0; k < m_route.size();)
    {
        RMPathRegion* region = EnteredRegion(*m_route[k]);
        if (!Qualifies(*region))
        {
            ++k;
            continue;
        }
        auto subSearch = std::make_unique<RMPathSubSearch>();
        GatherStretch(region, *subSearch);
        if (subSearch->area.size() < MinimumAreaRegions)
        {
            ++k;
            continue;
        }
        // The entry: the start point, or the first route edge into the area.
        ptrdiff_t entry = -1;
        if (!subSearch->InArea(m_startRegion))
            for (size_t e = 0; e < m_route.size() && entry < 0; ++e)
                if (subSearch->InArea(EnteredRegion(*m_route[e])))
                    entry = static_cast<ptrdiff_t>(e);
        // The exit: the edge after the last route edge in the area, none when that is the last.
        size_t exit = m_route.size();
        for (size_t e = m_route.size(); e-- > 0;)
            if (subSearch->InArea(EnteredRegion(*m_route[e])))
            {
                exit = e + 1;
                break;
            }
        const size_t firstRemoved = static_cast<size_t>(entry + 1);
        if (exit <= k || exit < firstRemoved)
        {
            // No way on beyond this edge: nothing to mesh that would move the walk forward.
            ++k;
            continue;
        }
        subSearch->entryEdge = entry >= 0 ? m_route[static_cast<size_t>(entry)] : nullptr;
        subSearch->entryPoint = entry >= 0 ? subSearch->entryEdge->GetMidpoint() : m_startPoint;
        subSearch->exitEdge = exit < m_route.size() ? m_route[exit] : nullptr;
        subSearch->exitPoint = subSearch->exitEdge != nullptr ? subSearch->exitEdge->GetMidpoint() : m_endPoint;
        m_route.erase(m_route.begin() + static_cast<std::ptrdiff_t>(firstRemoved),
                      m_route.begin() + static_cast<std::ptrdiff_t>(exit));
        m_subSearches.push_back(std::move(subSearch));
        // On at the exit edge, which now follows the entry.
        k = firstRemoved;
        if (m_subSearches.back()->exitEdge == nullptr)
            break;
    }
}

void RMPathRequest::BuildLocalMesh(RMPathSubSearch& subSearch)
{
    subSearch.Triangulate(m_finder);
    subSearch.InsertOutline();
    subSearch.DropOutsideCells();
    subSearch.MergeConvexCells();
    subSearch.KeepMapLinkDirections();
}

void RMPathRequest::StartChildRequest(RMPathSubSearch& subSearch)
{
    if (subSearch.child != nullptr || m_finder == nullptr)
        return;
    VX5Vector end = subSearch.exitPoint;
    VX5Vector endProbe = end;
    if (subSearch.exitEdge != nullptr)
    {
        // Just off the edge on the stretch's side: the edge is the next region's, or, crossed
        // over a one-sided link, the stretch's own.
        const VX5Vector& u = subSearch.exitEdge->GetDirection();
        const float side = IsCrossedFromBehind(*subSearch.exitEdge) ? -1.0f : 1.0f;
        end = subSearch.exitEdge->GetMidpoint();
        endProbe = end + VX5Vector(u.y, -u.x) * (EdgeOffset * side);
    }
    VX5Vector start = subSearch.entryPoint;
    VX5Vector startProbe = start;
    if (subSearch.entryEdge != nullptr)
    {
        const VX5Vector& u = subSearch.entryEdge->GetDirection();
        const float side = IsCrossedFromBehind(*subSearch.entryEdge) ? -1.0f : 1.0f;
        start = subSearch.entryEdge->GetMidpoint();
        startProbe = start + VX5Vector(-u.y, u.x) * (EdgeOffset * side);
    }
    RMPathRegion* endCell = subSearch.FindCell(endProbe);
    RMPathRegion* startCell = subSearch.FindCell(startProbe);
    if (endCell == nullptr || startCell == nullptr)
        return;
    auto child = std::make_unique<RMPathRequest>(m_finder);
    child->Begin(start, end, startCell, endCell, false, m_width, false, false, false);
    child->m_startForest = m_startForest;
    child->m_endForest = m_endForest;
    child->m_allowRestricted = m_allowRestricted;
    child->AddRef();
    subSearch.child = m_finder->AdoptRequest(std::move(child));
}

void RMPathRequest::SpliceChildRoutes()
{
    for (const std::unique_ptr<RMPathSubSearch>& subSearch : m_subSearches)
    {
        if (subSearch->child == nullptr)
            continue;
        const std::vector<RMPathEdge*>& childRoute = subSearch->child->m_route;
        if (subSearch->entryEdge == nullptr)
        {
            m_route.insert(m_route.begin(), childRoute.begin(), childRoute.end());
            continue;
        }
        if (childRoute.empty())
            continue;
        const RMPathRegion* entryRegion = EnteredRegion(*subSearch->entryEdge);
        const auto at = std::find_if(m_route.begin(), m_route.end(), [entryRegion](const RMPathEdge* edge) {
            return EnteredRegion(*edge) == entryRegion;
        });
        if (at != m_route.end())
            m_route.insert(at + 1, childRoute.begin(), childRoute.end());
    }
}
