// RMPathFinder: the game's one time-sliced path finder, which owns every path request and steps each once a frame.
#pragma once

#include "game/units/RMPathRequest.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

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
    // Walks the list from the oldest request: deletes those below refCount 1 and steps the
    // others, including requests appended during the walk.
    void UpdateRequests(float frameTime);
    // Advances one request through its states; a done request only ages.
    void StepRequest(RMPathRequest& request, float frameTime);
    // The listed request with that id, or null.
    RMPathRequest* FindRequestById(uint32_t id) const;
    // The segment chain of a request's crossings; none until segment building exists.
    std::unique_ptr<VX5PathSegment> BuildSegments(RMPathRequest& request);
    // Appends the chain to the path whose head is given (an empty path becomes the chain). Where
    // the way turns at the joint, the path's last segment and the chain's first are replaced by a
    // line, an arc of tangent length min(|a|, |b|, 1.0) and a line; a joint on the last segment's
    // line, straight on or turned right back, is appended as it is.
    static void JoinSegmentChains(std::unique_ptr<VX5PathSegment>& head, std::unique_ptr<VX5PathSegment> chain);

    RMPathRequest* GetDebuggedPathRequest() const { return m_debuggedRequest; }
    void SetDebuggedPathRequest(RMPathRequest* request) { m_debuggedRequest = request; }
    const std::list<std::unique_ptr<RMPathRequest>>& GetRequests() const { return m_requests; }
    uint32_t GetLastId() const { return m_lastId; }

private:
    RMApp* m_application;
    std::list<std::unique_ptr<RMPathRequest>> m_requests;
    uint32_t m_lastId = 0;
    RMPathRequest* m_debuggedRequest = nullptr;
};
