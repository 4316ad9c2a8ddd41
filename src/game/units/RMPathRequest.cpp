// RMPathRequest: the request's set-up, the region search and the refinement of the route's crossings.
#include "game/units/RMPathRequest.h"

#include "game/app/RMApp.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "vx5/2d/VX5GeometryTests.h"

#include <algorithm>
#include <cmath>

RMPathRequest::RMPathRequest(RMPathFinder* finder) : m_finder(finder) {}

RMPathRequest::~RMPathRequest() = default;

bool RMPathRequest::BuildPathMesh(float width, const RMPathMesh::ColourGradient& gradient)
{
    if (m_segments == nullptr)
        return false;
    if (m_pathMesh == nullptr)
        m_pathMesh = std::make_unique<RMPathMesh>(m_finder != nullptr ? m_finder->GetApplication() : nullptr);
    m_pathMesh->Build(m_segments.get(), 0.0f, width, PathMeshStyle, gradient);
    return true;
}

bool RMPathRequest::DrawPath(VX5Shader* shader)
{
    if (m_pathMesh == nullptr)
        return false;
    m_pathMesh->Draw(shader);
    return true;
}

std::vector<const RMPathRegion*> RMPathRequest::CollectDebugCells() const
{
    std::vector<const RMPathRegion*> cells;
    for (const std::unique_ptr<RMPathSubSearch>& subSearch : m_subSearches)
        for (const std::unique_ptr<RMPathRegion>& cell : subSearch->cells)
        {
            if (cells.size() >= DebugCellLimit)
                return cells;
            cells.push_back(cell.get());
        }
    return cells;
}

void RMPathRequest::Begin(const VX5Vector& start, const VX5Vector& end, RMPathRegion* startRegion,
                          RMPathRegion* endRegion, bool waterborne, float width, bool refine, bool buildSegments,
                          bool useSubSearches)
{
    m_startRegion = startRegion;
    m_endRegion = endRegion;
    if (startRegion != nullptr)
    {
        RMPathNode& seed = m_space.nodes.Make(startRegion);
        seed.position = start;
        seed.entry = start;
        seed.estimate = VX5Vector::Distance(end, start);
        m_space.open.Push(seed);
    }
    m_startPoint = start;
    m_endPoint = end;
    m_width = width;
    m_refine = refine;
    m_buildSegments = buildSegments;
    m_useSubSearches = useSubSearches;
    m_state = StateCheck;
    m_mediumMask = waterborne ? RMPathRegion::FlagWater : RMPathRegion::FlagLand;
    m_forbiddenMedium = waterborne ? RMPathRegion::FlagLand : RMPathRegion::FlagWater;
    const auto restricted = [](const RMPathRegion* region) {
        return region != nullptr && (region->GetFlags() & RMPathRegion::FlagRestricted) != 0;
    };
    m_allowRestricted = restricted(startRegion) || restricted(endRegion);
    m_startForest = startRegion != nullptr ? startRegion->GetForestGroup() : 0;
    m_endForest = endRegion != nullptr ? endRegion->GetForestGroup() : 0;
}

float RMPathRequest::StepFactor(const RMPathRegion& region) const
{
    float factor = 1.0f;
    // The setting is read at every expansion, so a change applies to searches already running.
    const RMApp* application = m_finder != nullptr ? m_finder->GetApplication() : nullptr;
    const bool avoidForests = application != nullptr && application->GetSettings().avoidForestPaths;
    if (avoidForests && (region.GetFlags() & RMPathRegion::FlagForest) != 0 &&
        region.GetForestGroup() != m_startForest && region.GetForestGroup() != m_endForest)
        factor = ForestStepFactor;
    if ((region.GetFlags() & RMPathRegion::MediumBits) != m_mediumMask)
        factor = std::max(factor, OtherMediumStepFactor);
    return factor;
}

bool RMPathRequest::IsOpenToMover(const RMPathRegion* region) const
{
    if (region == nullptr || region->IsClosed())
        return false;
    const uint32_t flags = region->GetFlags();
    if ((flags & RMPathRegion::FlagDestinationOnly) != 0 && region != m_endRegion)
        return false;
    if ((flags & RMPathRegion::FlagCity) != 0 || (flags & m_mediumMask) == 0)
        return false;
    return (flags & RMPathRegion::FlagRestricted) == 0 || m_allowRestricted;
}

void RMPathRequest::Expand(RMPathNode& node)
{
    const RMPathRegion& region = *node.region;
    const float factor = StepFactor(region);
    const VX5Vector leaving = node.parent != nullptr ? node.entry : node.position;
    // The neighbours' flags are read below one after another; asking for all of them first lets
    // their loads from memory overlap on a map too large for the cache.
    for (RMPathEdge* edge : region.GetEdges())
        __builtin_prefetch(edge->GetNeighbour());
    for (RMPathEdge* edge : region.GetEdges())
    {
        RMPathRegion* neighbour = edge->GetNeighbour();
        if (!IsOpenToMover(neighbour))
            continue;
        RMPathNode* known = m_space.nodes.Find(neighbour);
        if (known != nullptr && known->closed)
            continue;
        VX5Vector nearest;
        const float d = edge->DistanceTo(leaving, &nearest);
        if (known != nullptr)
        {
            RMPathNode& o = *known;
            const float cost = node.cost + d * factor;
            const float estimate =
                neighbour == m_endRegion ? VX5Vector::Distance(edge->GetMidpoint(), m_endPoint) : o.estimate;
            if (o.cost + o.estimate <= cost + estimate)
                continue;
            o.cost = cost;
            o.parent = &node;
            o.entry = nearest;
            m_space.open.Requeue(o);
            continue;
        }
        // Should it be expanded, the search reads the list of its edges first.
        __builtin_prefetch(neighbour->GetEdges().data());
        RMPathNode& added = m_space.nodes.Make(neighbour);
        added.estimate = edge->DistanceTo(m_endPoint, nullptr);
        added.cost = node.cost + factor * std::max(d, MinimumFirstStep);
        added.position = neighbour == m_endRegion ? m_endPoint : neighbour->GetCenter();
        added.entry = nearest;
        added.parent = &node;
        m_space.open.Push(added);
    }
}

bool RMPathRequest::SearchRegions()
{
    uint32_t counter = 0;
    m_bestNode = nullptr;
    // The seed waits in the request's own space; the search runs in the finder's, whose memory
    // is warm from the searches before. Nothing points at a seed yet, so it moves as a copy.
    RMPathSearchSpace waiting = m_finder != nullptr ? m_finder->LendSearchSpace() : RMPathSearchSpace();
    std::swap(waiting, m_space);
    while (!waiting.open.empty())
    {
        const RMPathNode& seed = waiting.open.PopFront();
        RMPathNode& moved = m_space.nodes.Make(seed.region);
        moved = seed;
        m_space.open.Push(moved);
    }
    m_space.closed.reserve(SearchCounterLimit / SearchCounterStep + 1);
    while (!m_space.open.empty())
    {
        RMPathNode& node = m_space.open.PopFront();
        node.closed = true;
        m_space.closed.push_back(&node);
        if (counter + 1 > SearchCounterLimit)
        {
            m_failed = true;
            break;
        }
        counter += SearchCounterStep;
        if (m_endRegion != nullptr && node.region == m_endRegion)
        {
            m_bestNode = &node;
            break;
        }
        // The node now at the front is most often the next one expanded: its edges are asked
        // for from memory while this node is expanded.
        if (!m_space.open.empty())
            for (RMPathEdge* edge : m_space.open.front()->region->GetEdges())
                __builtin_prefetch(edge);
        Expand(node);
    }
    BuildRoute(m_bestNode);
    m_reachedEnd = m_bestNode != nullptr;
    m_bestNode = nullptr;
    if (m_finder != nullptr)
        m_finder->TakeBackSearchSpace(std::move(m_space));
    m_space = RMPathSearchSpace();
    return true;
}

void RMPathRequest::BuildRoute(const RMPathNode* best)
{
    m_route.clear();
    for (const RMPathNode* node = best; node != nullptr && node->parent != nullptr; node = node->parent)
    {
        RMPathEdge* edge = node->region->FindEdgeTo(node->parent->region);
        // Links are one-sided: without an edge back, the route takes the edge the search crossed,
        // seen from the region it left, which is the same stretch of border.
        if (edge == nullptr)
            edge = node->parent->region->FindEdgeTo(node->region);
        edge->SetCrossing(0.5f);
        m_route.push_back(edge);
    }
    std::reverse(m_route.begin(), m_route.end());
}

float RMPathRequest::RefineRoute()
{
    return RefinePass(nullptr);
}

bool RMPathRequest::RouteCrossesAnEdgeTwice() const
{
    std::vector<const RMPathEdge*> sorted(m_route.begin(), m_route.end());
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

void RMPathRequest::RefineUntilSettled()
{
    // A step reads only its own crossing and the two beside it, so a step whose three crossings
    // are as they were at its last turn would move nothing again and is passed over. Where the
    // route crosses one edge twice, one move changes steps far apart, and every step is taken.
    std::vector<uint8_t> pending(m_route.size(), 1);
    std::vector<uint8_t>* marks = RouteCrossesAnEdgeTwice() ? nullptr : &pending;
    for (uint32_t pass = 0; pass < MaxRefinePasses; ++pass)
        if (!(RefinePass(marks) > 0.0f))
            break;
}

float RMPathRequest::RefinePass(std::vector<uint8_t>* pending)
{
    VX5Vector previous = m_startPoint;
    float total = 0.0f;
    // Each crossing point is the target of the step before its own; it is taken again only when
    // that step moved it, on a route that crosses the same edge twice running.
    VX5Vector current = m_route.empty() ? VX5Vector() : m_route.front()->GetCrossingPoint();
    for (size_t k = 0; k < m_route.size(); ++k)
    {
        RMPathEdge& edge = *m_route[k];
        const bool last = k + 1 == m_route.size();
        if (pending != nullptr && (*pending)[k] == 0)
        {
            previous = current;
            if (!last)
                current = m_route[k + 1]->GetCrossingPoint();
            continue;
        }
        if (pending != nullptr)
            (*pending)[k] = 0;
        const float length = edge.GetLength();
        const VX5Vector target = last ? m_endPoint : m_route[k + 1]->GetCrossingPoint();
        const VX5Vector toTarget = VX5Vector::DirectionTo(previous, target);
        VX5Vector meeting;
        // A crossing already on the straight line stays; so does one on an edge without length
        // or parallel to the line, where no fraction can be taken.
        if (std::fabs(VX5Cross2D(previous, target, current)) <= StraightTolerance || length <= 0.0f ||
            toTarget == VX5Vector() || !VX5LinesIntersect(previous, toTarget, edge.GetStart(), edge.GetDirection(), &meeting))
        {
            previous = current;
            current = target;
            continue;
        }
        const VX5Vector& u = edge.GetDirection();
        const VX5Vector offset = meeting - edge.GetStart();
        const float along = std::fabs(u.y) >= std::fabs(u.x) ? offset.y / u.y : offset.x / u.x;
        const float f = along / length;
        const float a = 0.25f / length;
        const float t1 = std::min(std::max(f, std::min(a, 0.5f)), std::max(0.5f, 1.0f - a));
        const float b = (0.25f + m_width * 0.5f) / length;
        const float t2 = std::min(std::max(t1, std::min(b, 0.5f)), std::max(0.5f, 1.0f - b));
        const float step = std::min(std::fabs(t1 - t2), 0.25f * VX5Vector::Distance(previous, meeting) / length);
        const float crossing = t1 < t2 ? t1 + step : t1 - step;
        total += std::fabs(crossing - edge.GetCrossing()) * length;
        if (pending != nullptr && crossing != edge.GetCrossing())
        {
            (*pending)[k] = 1;
            if (k > 0)
                (*pending)[k - 1] = 1;
            if (!last)
                (*pending)[k + 1] = 1;
        }
        edge.SetCrossing(crossing);
        previous = edge.GetCrossingPoint();
        current = !last && m_route[k + 1] == &edge ? previous : target;
    }
    return total;
}
