// RMPathFinder: making requests, the per-frame update and the states of one request's step.
#include "game/units/RMPathFinder.h"

#include "game/app/RMApp.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMPathSubSearch.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <vector>

namespace
{
// Nearer than this to its region's outline, a point counts as on it.
constexpr float OnOutline = 1e-4f;

// Whether the request's end point is ground its mover may stop on. A point on its region's outline
// (a child's end at the middle of its exit edge) is judged by that region, as the grid look-up may
// find no region at all for a point on a border: the region's centre, which lies inside the
// convex region, is tested with the region as the hint.
bool IsEndOpen(const RMGame& game, const RMPathRequest& request)
{
    RMPathRegion* region = request.GetEndRegion();
    const VX5Vector& end = request.GetEndPoint();
    const uint32_t medium = request.GetForbiddenMedium();
    if (!game.IsPositionBlocked(end, region, medium))
        return true;
    return region != nullptr && !region->ContainsPoint(end) && region->DistanceTo(end) < OnOutline &&
           region->ContainsPoint(region->GetCenter()) && !game.IsPositionBlocked(region->GetCenter(), region, medium);
}
} // namespace

RMPathFinder::~RMPathFinder()
{
    // Oldest first: a parent lets go of its children before they are deleted.
    while (!m_requests.empty())
        m_requests.pop_front();
}

RMGame* RMPathFinder::GetGame() const
{
    return m_application != nullptr ? m_application->GetGame() : nullptr;
}

RMPathRequest* RMPathFinder::CreatePath(const VX5Vector& start, const VX5Vector& end, bool waterborne, float width,
                                        bool refine, bool buildSegments, bool useSubSearches, const std::string& label)
{
    auto request = std::make_unique<RMPathRequest>(this);
    request->SetID(++m_lastId);
    request->SetLabel(label);
    const RMGame* game = GetGame();
    RMPathRegion* endRegion = game != nullptr ? game->FindPathRegionAt(end) : nullptr;
    RMPathRegion* startRegion = game != nullptr ? game->FindPathRegionAt(start) : nullptr;
    request->Begin(start, end, startRegion, endRegion, waterborne, width, refine, buildSegments, useSubSearches);
    request->AddRef();
    m_requests.push_back(std::move(request));
    return m_requests.back().get();
}

void RMPathFinder::UpdateRequests(float frameTime)
{
    // A step may append child requests; the list's iterators stay valid, so they are reached too.
    for (auto entry = m_requests.begin(); entry != m_requests.end();)
    {
        RMPathRequest& request = **entry;
        if (request.GetRefCount() < 1)
        {
            if (m_debuggedRequest == &request)
                m_debuggedRequest = nullptr;
            entry = m_requests.erase(entry);
            continue;
        }
        StepRequest(request, frameTime);
        ++entry;
    }
}

RMPathSearchSpace RMPathFinder::LendSearchSpace()
{
    return std::move(m_spareSearchSpace);
}

void RMPathFinder::TakeBackSearchSpace(RMPathSearchSpace&& space)
{
    space.Clear();
    m_spareSearchSpace = std::move(space);
}

RMPathRequest* RMPathFinder::AdoptRequest(std::unique_ptr<RMPathRequest> request)
{
    m_requests.push_back(std::move(request));
    return m_requests.back().get();
}

RMPathRequest* RMPathFinder::FindRequestById(uint32_t id) const
{
    for (const std::unique_ptr<RMPathRequest>& request : m_requests)
        if (request->GetID() == id)
            return request.get();
    return nullptr;
}

void RMPathFinder::StepRequest(RMPathRequest& request, float frameTime)
{
    if (request.m_state == RMPathRequest::StateDone)
    {
        request.m_doneTime += frameTime;
        return;
    }
    request.m_searchTime += frameTime;
    const RMGame* game = GetGame();
    while (request.m_state != RMPathRequest::StateDone)
    {
        switch (request.m_state)
        {
        case RMPathRequest::StateCheck:
        {
            const bool open = request.m_startRegion != nullptr && request.m_endRegion != nullptr && game != nullptr &&
                              IsEndOpen(*game, request);
            request.m_failed = !open;
            request.m_state = open ? RMPathRequest::StateSearch : RMPathRequest::StateDone;
            break;
        }
        case RMPathRequest::StateSearch:
            if (!request.m_space.open.empty())
                request.SearchRegions();
            if (request.m_useSubSearches)
                request.CollectSubSearches();
            if (request.m_subSearches.empty())
                request.m_state = RMPathRequest::StateRefine;
            else if (request.m_objectTest.function != nullptr && request.m_objectTest.context != nullptr)
                request.m_state = RMPathRequest::StateFirstPass;
            else
                request.m_state = RMPathRequest::StateBuildMeshes;
            break;
        case RMPathRequest::StateFirstPass:
        case RMPathRequest::StateSecondPass:
        case RMPathRequest::StateThirdPass:
            // Passes over the stretches that change nothing.
            request.m_state = request.m_state == RMPathRequest::StateThirdPass ? RMPathRequest::StateBuildMeshes
                                                                              : request.m_state + 1;
            break;
        case RMPathRequest::StateBuildMeshes:
            for (const std::unique_ptr<RMPathSubSearch>& subSearch : request.m_subSearches)
                if (subSearch->cells.empty())
                    request.BuildLocalMesh(*subSearch);
            request.m_state = RMPathRequest::StateWaitForChildren;
            break;
        case RMPathRequest::StateWaitForChildren:
            if (!WaitForChildren(request))
                return;
            break;
        case RMPathRequest::StateSpliceChildren:
            request.SpliceChildRoutes();
            request.m_state = RMPathRequest::StateRefine;
            break;
        case RMPathRequest::StateRefine:
            if (request.m_refine)
                request.RefineUntilSettled();
            request.m_state = RMPathRequest::StateBuildSegments;
            break;
        case RMPathRequest::StateBuildSegments:
            if (request.m_buildSegments)
            {
                // Without a route the way is the straight line or none: a search that found nothing
                // is a failure unless the line itself keeps to the map's rules.
                request.m_failed = request.m_route.empty() && !IsStraightWayOpen(request);
                if (!request.m_failed)
                    request.m_segments = BuildSegments(request);
            }
            request.m_state = RMPathRequest::StateDone;
            break;
        default:
        {
            // A state without a step ends the request failed, so that it is reported once and not
            // stepped again.
            request.m_failed = true;
            const int32_t state = request.m_state;
            request.m_state = RMPathRequest::StateDone;
            VX5_THROW(VX5Exception, VX5FormatString("Path request %u is in state %d, which has no step.",
                                                    request.m_id, state));
        }
        }
    }
}

bool RMPathFinder::IsStraightWayOpen(const RMPathRequest& request) const
{
    const RMGame* game = GetGame();
    std::vector<const RMPathRegion*> walked;
    if (game == nullptr ||
        game->IsLineBlocked(request.m_startPoint, request.m_endPoint, request.m_startRegion,
                            request.m_forbiddenMedium, nullptr, nullptr, &walked))
        return false;
    // The walk crossed each edge from the region it left, so links were taken the way they lead;
    // every region after the first must also be one the search may enter.
    return std::all_of(walked.begin() + (walked.empty() ? 0 : 1), walked.end(),
                       [&request](const RMPathRegion* region) { return request.IsOpenToMover(region); });
}

bool RMPathFinder::WaitForChildren(RMPathRequest& request)
{
    bool allDone = true;
    for (const std::unique_ptr<RMPathSubSearch>& subSearch : request.m_subSearches)
    {
        if (subSearch->child != nullptr && subSearch->child->m_state == RMPathRequest::StateDone)
            continue;
        allDone = false;
        if (subSearch->child == nullptr)
            request.StartChildRequest(*subSearch);
    }
    for (const std::unique_ptr<RMPathSubSearch>& subSearch : request.m_subSearches)
    {
        const RMPathRequest* child = subSearch->child;
        // A child that found no way through its cells fails the request too: the crossings of
        // its stretch are gone, and a straight line through the forest would be no way at all.
        if (child == nullptr || child->HasFailed() || (child->m_state == RMPathRequest::StateDone && !child->m_reachedEnd))
        {
            request.m_failed = true;
            request.m_state = RMPathRequest::StateDone;
            return false;
        }
    }
    // Children made or still running now are looked at again in a later frame.
    if (!allDone)
        return false;
    request.m_state = RMPathRequest::StateSpliceChildren;
    return true;
}
