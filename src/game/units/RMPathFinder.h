// RMPathFinder: the game's one time-sliced path finder, which owns every path request and steps each once a frame.
#pragma once

#include "game/units/RMPathRequest.h"
#include "game/units/RMPathTriangulation.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class RMApp;
class RMGame;

/*
 Every mover asks the finder for a way with CreatePath and gets a request at once, which the
 finder then works on in its per-frame update (UpdateRequests, once a frame from the world
 scene's think): each live request moves through as many states as it can in one step, and a
 request whose reference count has dropped below 1 is deleted at the next update. Only the
 finder deletes requests; the ones it still lists when it is destroyed go with it.

 The finder reaches the running game (its region look-ups and tests and its clock) and the
 settings through the application it was made with.

 One request may be marked as the debugged one (the script command "debugpathsearch" chooses it
 and the game scene draws it); the mark is cleared when that request is deleted.
*/
class RMPathFinder
{
public:
    explicit RMPathFinder(RMApp* application) : m_application(application) {}
    RMPathFinder(const RMPathFinder&) = delete;
    RMPathFinder& operator=(const RMPathFinder&) = delete;
    ~RMPathFinder();

    RMApp* GetApplication() const { return m_application; }
    // The application's running game, or null.
    RMGame* GetGame() const;

    // A new request with the next id and refCount 1 (held by the caller), appended to the list:
    // the regions holding the two points, the seed node in the start region, the options.
    RMPathRequest* CreatePath(const VX5Vector& start, const VX5Vector& end, bool waterborne, float width, bool refine,
                              bool buildSegments, bool useSubSearches, const std::string& label);
    // Appends a request made elsewhere (a forest stretch's child) to the list, to be stepped like
    // any other.
    RMPathRequest* AdoptRequest(std::unique_ptr<RMPathRequest> request);
    // Walks the list from the oldest request: deletes those below refCount 1 and steps the
    // others, including requests appended during the walk.
    void UpdateRequests(float frameTime);
    // Advances one request through its states; a done request only ages.
    void StepRequest(RMPathRequest& request, float frameTime);
    // The listed request with that id, or null.
    RMPathRequest* FindRequestById(uint32_t id) const;
    // The chain of lines and arcs from the request's start point through its route's crossing
    // points to its end point: straight between the crossings, every corner rounded by an arc
    // tangent to both legs whose tangent distance stays within the gate (the distance from the
    // crossing point to the nearer end of its edge) and within half the next leg. Crossing points
    // within 0.1 of the last point held are passed over. None when the start and end points are
    // equal and the route makes no corner.
    std::unique_ptr<VX5PathSegment> BuildSegments(RMPathRequest& request);
    // Appends the chain to the path whose head is given (an empty path becomes the chain). Where
    // the way turns at the joint, the path's last segment and the chain's first are replaced by a
    // line, an arc of tangent length min(|a|, |b|, 1.0) and a line; a joint on the last segment's
    // line, straight on or turned right back, is appended as it is.
    static void JoinSegmentChains(std::unique_ptr<VX5PathSegment>& head, std::unique_ptr<VX5PathSegment> chain);

    // The Delaunay triangulation of the points, made by insertion one point after another inside
    // an enclosing triangle, which is appended to points (its corners at indices n to n + 2) when
    // there are n >= 3 points. edges answers each edge's point indices (0 to n + 2) in the order
    // the edges were made; triangles answers each face bounded by three edges once, the outer
    // face of the enclosing triangle included, at most 2n + 2 of them. Points within 1e-6 of one
    // already entered enter once, and a point not located within 500 steps is left out, so that
    // degenerate input gives bounded output. With fewer than 3 points both outputs are emptied
    // and points is left as it is.
    static void Triangulate(std::vector<VX5Vector>& points, std::vector<RMMeshEdge>& edges,
                            std::vector<RMMeshTriangle>& triangles);

    // The working memory of a region search: a request borrows it when its search starts and
    // gives it back, emptied, when the search is over, so that the searches after the first ask
    // for no memory and find it in the cache. Searches never run inside one another; should one
    // borrow while the space is out, it gets an empty one.
    RMPathSearchSpace LendSearchSpace();
    void TakeBackSearchSpace(RMPathSearchSpace&& space);

    RMPathRequest* GetDebuggedPathRequest() const { return m_debuggedRequest; }
    void SetDebuggedPathRequest(RMPathRequest* request) { m_debuggedRequest = request; }
    const std::list<std::unique_ptr<RMPathRequest>>& GetRequests() const { return m_requests; }
    uint32_t GetLastId() const { return m_lastId; }

private:
    // State 11 of a request: makes the missing children and answers whether the request may go
    // on now; ends it failed when a stretch got no child or its child found no way.
    bool WaitForChildren(RMPathRequest& request);
    // Whether a request without route may go straight from its start to its end: the line stays on
    // ground open to the mover, crosses links only the way they lead, and enters no region the
    // search itself would not (restricted unless allowed, destination-only unless the end, a city).
    bool IsStraightWayOpen(const RMPathRequest& request) const;

    RMApp* m_application;
    std::list<std::unique_ptr<RMPathRequest>> m_requests;
    RMPathSearchSpace m_spareSearchSpace;
    uint32_t m_lastId = 0;
    RMPathRequest* m_debuggedRequest = nullptr;
};
