// RMPathRequest: one request for a way across the map, worked on by the path finder frame by frame.
#pragma once

#include "game/scene/RMPathMesh.h"
#include "game/units/RMPathNode.h"
#include "game/units/RMPathSearchSpace.h"
#include "game/units/RMPathSubSearch.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RMPathEdge;
class RMPathFinder;
class RMPathRegion;
class VX5Shader;

/*
 Made by RMPathFinder::CreatePath and held by reference count: holders add 1 and let go by
 subtracting 1, and the finder deletes the request at its first update once the count is below 1.
 Nobody is called back: requesters poll the state until it is StateDone, then read whether it
 failed and take the segment chain out.

 The search (SearchRegions) and the refinement (RefineRoute) work on the request's own lists;
 the crossing fractions they set live on the map's edges and are shared by every request whose
 route crosses the same edge.
*/
class RMPathRequest
{
public:
    enum State : int32_t
    {
        StateNone = 0,
        StateCheck = 1,
        StateSearch = 2,
        StateFirstPass = 3,
        StateSecondPass = 4,
        StateThirdPass = 5,
        StateBuildMeshes = 6,
        StateWaitForChildren = 11,
        StateSpliceChildren = 12,
        StateRefine = 13,
        StateBuildSegments = 15,
        StateDone = 16
    };

    // The labels of the requesters.
    static constexpr const char* LabelPlayerCreateTradeRoute = "Player Create Trade Route";
    static constexpr const char* LabelTradeRoutePreview = "Trade Route Preview";
    static constexpr const char* LabelBrigadePreview = "Brigade Preview";
    static constexpr const char* LabelBrigadeSiegePreview = "Brigade Siege Preview";
    static constexpr const char* LabelMobileObject = "Mobile Obj";
    // A format: the AI's three numbers.
    static constexpr const char* LabelAIRoute = "AI Route (%d, %d-%d)";
    static constexpr const char* LabelAITradeRoute = "AI Trade Route";
    static constexpr const char* LabelTradeRouteDebug = "Trade Route Debug";

    // The search examines at most 250 nodes: its counter grows by 2 a node up to 500.
    static constexpr uint32_t SearchCounterStep = 2;
    static constexpr uint32_t SearchCounterLimit = 500;
    static constexpr float ForestStepFactor = 7.5f;
    static constexpr float OtherMediumStepFactor = 15.0f;
    // The least cost of a step into a region reached for the first time, before its factor.
    static constexpr float MinimumFirstStep = 0.5f;
    static constexpr uint32_t MaxRefinePasses = 30;
    static constexpr float StraightTolerance = 0.01f;
    // The preview ribbon's texture bands: a path from the mover to its goal.
    static constexpr uint32_t PathMeshStyle = 2;
    // The path debug view shows at most this many cells of the debugged request's stretches.
    static constexpr size_t DebugCellLimit = 500;

    // The optional test a requester sets (a moving brigade its own); the request only asks
    // whether both parts are set.
    struct ObjectTest
    {
        bool (*function)(void* context, const RMPathRegion* region) = nullptr;
        void* context = nullptr;
    };

    explicit RMPathRequest(RMPathFinder* finder);
    RMPathRequest(const RMPathRequest&) = delete;
    RMPathRequest& operator=(const RMPathRequest&) = delete;
    ~RMPathRequest();

    // The way asked for and its options (CreatePath's steps 3 and 4): seeds the search with one
    // node in the start region when there is one, sets the state to StateCheck, the medium bits
    // by the water flag, and the restriction and forest numbers from the two regions.
    void Begin(const VX5Vector& start, const VX5Vector& end, RMPathRegion* startRegion, RMPathRegion* endRegion,
               bool waterborne, float width, bool refine, bool buildSegments, bool useSubSearches);

    // The region search; runs only when the open list is not empty. Always answers true.
    bool SearchRegions();
    // One refinement pass over the route; answers the total movement of the crossings (0.0 for
    // an empty route).
    float RefineRoute();
    // Refinement passes, at most MaxRefinePasses, until one moves nothing. Gives the crossings
    // that the same number of RefineRoute passes would.
    void RefineUntilSettled();
    // The forest stretches of the route: the one at the start point when the start region
    // qualifies, then those along the route; the route's crossings inside each are removed, to
    // be replaced by its child's.
    void CollectSubSearches();
    // The local mesh of the stretch: Triangulate, InsertOutline, DropOutsideCells and
    // MergeConvexCells, then the links cut where the map leads one way only.
    void BuildLocalMesh(RMPathSubSearch& subSearch);
    // Makes the stretch's child request over its cells, from just inside its entry to just
    // inside its exit, held by the stretch and listed with the finder; the stretch stays without
    // child when either point lies in no cell.
    void StartChildRequest(RMPathSubSearch& subSearch);
    // Puts each child's route where its stretch's crossings were.
    void SpliceChildRoutes();

    uint32_t GetID() const { return m_id; }
    void SetID(uint32_t id) { m_id = id; }
    int32_t GetRefCount() const { return m_refCount; }
    void AddRef() { ++m_refCount; }
    void Release() { --m_refCount; }
    const std::string& GetLabel() const { return m_label; }
    void SetLabel(const std::string& label) { m_label = label; }
    RMPathFinder* GetFinder() const { return m_finder; }
    int32_t GetState() const { return m_state; }
    bool IsFailed() const { return m_failed; }
    // Done, with the failed mark clear or set.
    bool HasSucceeded() const { return m_state == StateDone && !m_failed; }
    bool HasFailed() const { return m_state == StateDone && m_failed; }
    float GetSearchTime() const { return m_searchTime; }
    float GetDoneTime() const { return m_doneTime; }
    const VX5Vector& GetStartPoint() const { return m_startPoint; }
    const VX5Vector& GetEndPoint() const { return m_endPoint; }
    RMPathRegion* GetStartRegion() const { return m_startRegion; }
    RMPathRegion* GetEndRegion() const { return m_endRegion; }
    float GetWidth() const { return m_width; }
    bool GetRefine() const { return m_refine; }
    bool GetBuildSegments() const { return m_buildSegments; }
    bool GetUseSubSearches() const { return m_useSubSearches; }
    bool GetAllowRestricted() const { return m_allowRestricted; }
    uint32_t GetStartForest() const { return m_startForest; }
    uint32_t GetEndForest() const { return m_endForest; }
    uint32_t GetForbiddenMedium() const { return m_forbiddenMedium; }
    uint32_t GetMediumMask() const { return m_mediumMask; }
    // Whether the last search reached the end region (its best node exists only while it runs).
    bool HasReachedEnd() const { return m_reachedEnd; }
    // The nodes waiting to be examined (the seed until the search runs) and those examined, in
    // the order they were; both are empty once the search is over.
    const RMPathOpenList& GetOpenList() const { return m_space.open; }
    const std::vector<RMPathNode*>& GetClosedList() const { return m_space.closed; }
    const std::vector<RMPathEdge*>& GetRoute() const { return m_route; }
    const std::vector<std::unique_ptr<RMPathSubSearch>>& GetSubSearches() const { return m_subSearches; }
    const VX5PathSegment* GetSegments() const { return m_segments.get(); }
    // The requester takes the chain out; the request keeps none.
    std::unique_ptr<VX5PathSegment> TakeSegments() { return std::move(m_segments); }
    // Ends the request, failed or not, with the segment chain found for it (none for a failure).
    void Finish(bool failed, std::unique_ptr<VX5PathSegment> segments)
    {
        m_state = StateDone;
        m_failed = failed;
        m_segments = std::move(segments);
    }
    ObjectTest& GetObjectTest() { return m_objectTest; }

    // The preview ribbon along the request's segments from their start: made on first use with
    // the finder's application, rebuilt on every call at that width in the gradient's colours.
    // Answers false, and leaves any ribbon as it was, while the request holds no segments.
    bool BuildPathMesh(float width, const RMPathMesh::ColourGradient& gradient);
    // Draws the ribbon with the shader; false when none was built yet.
    bool DrawPath(VX5Shader* shader);
    const RMPathMesh* GetPathMesh() const { return m_pathMesh.get(); }
    // The temporary cells of the stretches' local meshes, stretch by stretch, at most
    // DebugCellLimit: what the path debug view draws of the debugged request.
    std::vector<const RMPathRegion*> CollectDebugCells() const;

private:
    friend class RMPathFinder;

    // The step factor of a region for this mover.
    float StepFactor(const RMPathRegion& region) const;
    // Whether the region's own rules let this mover in: open, of the mover's medium, no city,
    // destination-only only as the end region, restricted only when allowed. The search, the
    // gathering of stretches and the straight way all keep to it.
    bool IsOpenToMover(const RMPathRegion* region) const;
    // Expands one node over the edges of its region.
    void Expand(RMPathNode& node);
    // The route back from the node through its parents, each crossing at 0.5.
    void BuildRoute(const RMPathNode* best);
    // One refinement pass. With pending (one mark per route edge), only the marked steps are
    // taken; a step that moves its crossing marks itself and the steps beside it.
    float RefinePass(std::vector<uint8_t>* pending);
    bool RouteCrossesAnEdgeTwice() const;

    // Whether a stretch starts at the route region.
    bool Qualifies(const RMPathRegion& region) const;
    // The regions the route enters, sorted by address, which one gathering asks about again and
    // again; the route does not change while a stretch is gathered.
    class RouteRegions
    {
    public:
        explicit RouteRegions(const std::vector<RMPathEdge*>& route);
        bool Holds(const RMPathRegion* region) const;

    private:
        std::vector<const RMPathRegion*> m_sorted;
    };
    // The area of the stretch that starts at the region.
    void GatherStretch(RMPathRegion* region, RMPathSubSearch& subSearch) const;
    // Adds the region and the regions around its corners that the setting admits to the area.
    void Gather(RMPathRegion* region, uint32_t depth, RMPathSubSearch& subSearch, const RouteRegions& route) const;
    // A route edge is the entered region's edge back, except across a one-sided link, where it is
    // the edge of the region left (which has no edge back).
    static bool IsCrossedFromBehind(const RMPathEdge& edge);
    // The region the route enters over the edge.
    static RMPathRegion* EnteredRegion(const RMPathEdge& edge);
    bool AvoidsForests() const;

    uint32_t m_id = 0;
    int32_t m_refCount = 0;
    std::string m_label;
    RMPathFinder* m_finder;
    int32_t m_state = StateNone;
    bool m_failed = false;
    float m_searchTime = 0.0f;
    float m_doneTime = 0.0f;
    VX5Vector m_startPoint;
    VX5Vector m_endPoint;
    RMPathRegion* m_endRegion = nullptr;
    RMPathRegion* m_startRegion = nullptr;
    std::vector<std::unique_ptr<RMPathSubSearch>> m_subSearches;
    float m_width = 0.0f;
    bool m_refine = true;
    bool m_buildSegments = true;
    bool m_useSubSearches = true;
    RMPathNode* m_bestNode = nullptr;
    bool m_reachedEnd = false;
    bool m_allowRestricted = false;
    uint32_t m_startForest = 0;
    uint32_t m_endForest = 0;
    uint32_t m_forbiddenMedium = 2;
    uint32_t m_mediumMask = 1;
    // The search's nodes and lists: lent by the finder when the request begins, handed back
    // when the search is over.
    RMPathSearchSpace m_space;
    std::vector<RMPathEdge*> m_route;
    std::unique_ptr<VX5PathSegment> m_segments;
    std::unique_ptr<RMPathMesh> m_pathMesh;
    ObjectTest m_objectTest;
};
