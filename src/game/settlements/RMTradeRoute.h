// RMTradeRoute: a trade route between two trade nodes of one faction: its path, lifetime, blocking, caravans, food and drawing.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMTradeCaravan.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class RMCmdObjectIndex;
class RMPathMesh;
class RMPathRequest;
class RMWorldPatch;
class VX5PathSegment;

/*
 A trade route joins two holdings of one faction by a path over land or water. It is a
 commandable object of kinds 14 and 0 (not 1) that the game's trade-route list keeps; the game
 owns it. A trade node is a building whose type declares a trade-node kind (or the plotting's
 node of a holding); each node carries at most one route. The holding of a node is the object
 that contains it, or the node itself when it stands alone.

 Lifetime: initializing (waiting for its path requests) -> building (built at
 "consttraderoutebuildkmperday" path kilometres a day) -> active (carries food, yields income,
 runs caravans); Detach moves any state to detaching, whose next update halts and lets go of
 the caravans and ends in delete, where the route does nothing more. A failed path request
 detaches the route and tells the player once when the route is the player's.

 While active the route watches the enemy cities and forts whose catapults reach its path (one
 candidate per update, checked every 0.25 day); an enemy brigade or fortification near the path
 blocks it for "consttraderouteblockdays". Its path is registered in the world patches it
 crosses, so that brigades find it through the grid.

 Food moves between the two holdings' food stores at transferrate (positive: start to end) within
 the capacity of the route's length class; the holdings' supply sharing sets the rate. Caravans
 are brigades of the land or sea caravan brigade type whose place on the path the route keeps
 (RMTradeCaravan).

 Drawing: the route line (a textured band along the path, built lazily when a visible cell
 gathers the route), the direction markers of the strategic map (built once per path), and the
 ribbon shown while the route is selected or hovered. The line's vertices are kept on the route
 as well as in the shared buffers, so that a lost device only needs them copied again.

 Main thread only. Failures are VX5Exception with this source file and line.
*/
class RMTradeRoute : public RMCmdObject
{
public:
    using PathRequestList = std::vector<RMPathRequest*>;
    using CaravanList = std::list<RMTradeCaravan>;
    using CmdObjectLink = VX5PtrListIterTypes::tracked_iterator<RMCmdObject>;

    // Saved by name: "delete", "initializing", "building", "active", "detaching".
    enum RouteState : uint32_t
    {
        StateDelete = 0,
        StateInitializing = 1,
        StateBuilding = 2,
        StateActive = 3,
        StateDetaching = 4,
    };

    // Rule values that are no keys of the constants file.
    static constexpr float ThreatCheckInterval = 0.25f;
    static constexpr float GridSampleStep = 1.0f;
    static constexpr float BoundsMargin = 2.0f;
    static constexpr float PathRequestDistance = 5.0f;
    static constexpr float RibbonHalfWidth = 0.5f;
    static constexpr float WaterCapacity = 20.0f;
    static constexpr float DaysInWeek = 5.0f;
    static constexpr float LandCaravanSpacing = 20.0f;
    static constexpr float WaterCaravanSpacing = 40.0f;
    static constexpr float LandCargo = 50.0f;
    static constexpr float WaterCargo = 200.0f;
    static constexpr float LandCaravanSpeed = 1.5f;
    static constexpr float WaterCaravanSpeed = 4.0f;
    static constexpr float CaravanTargetStep = 3.0f;
    static constexpr float CaravanFadePerDay = 4.0f;
    static constexpr float CaravanCacheBlendLimit = 0.25f;
    static constexpr float CaravanFrustumRadius = 2.0f;
    static constexpr uint32_t CaravanIdAndMask = 0xffff;
    static constexpr uint32_t CaravanIdOrMask = 0x10000;
    static constexpr uint32_t LengthClassCount = 4;
    // The portraits of a water and a land route.
    static constexpr int32_t WaterPortraitSlot = 40;
    static constexpr int32_t LandPortraitSlot = 34;
    // The message-log kind of the route's news.
    static constexpr uint32_t LogKindTradeRoute = 17;
    // The keyword of the route's command menu and the cell of the grid it takes (bottom left).
    static constexpr const char* MenuKeyword = "deletetraderoute";
    static constexpr size_t MenuSlot = 0;
    // The caravan brigade types of land and water routes.
    static constexpr const char* LandCaravanType = "landcaravanbrigade";
    static constexpr const char* SeaCaravanType = "seacaravanbrigade";

    // The route line: 7 bands of 1/7 in u, v = path distance / 3.5, half-width 0.25, caps 1.0
    // long at either end, curves in steps of min(length / 8, 0.25); the water band starts at 4/7.
    static constexpr uint32_t LineBands = 7;
    static constexpr uint32_t WaterBand = 4;
    static constexpr float LineVPerDistance = 1.0f / 3.5f;
    static constexpr float LineHalfWidth = 0.25f;
    static constexpr float LineCapLength = 1.0f;
    static constexpr float LineCurveStep = 0.25f;
    static constexpr uint32_t LineVertexFormat = 4605537;
    static constexpr const char* LineBufferName = "Trade Route";
    // A marker quad every 2.0 from 1.0, 1.2 along the path and 0.6 across, with the sprite of
    // the strategic map's sprite texture.
    static constexpr float MarkerStart = 1.0f;
    static constexpr float MarkerSpacing = 2.0f;
    static constexpr float MarkerHalfLength = 0.6f;
    static constexpr float MarkerHalfWidth = 0.3f;
    static constexpr float MarkerU0 = 0.817f;
    static constexpr float MarkerU1 = 0.871f;
    static constexpr float MarkerV0 = 0.255f;
    static constexpr float MarkerV1 = 0.308f;
    static constexpr uint32_t MarkerVerticesPerQuad = 6;
    // The strategic map batches the markers of all visible routes below this many vertices.
    static constexpr uint32_t MarkerBatchLimit = 10000;

    // A vertex of the route line, 28 bytes.
    struct LineVertex
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
        float dx = 0.0f;
        float dz = 0.0f;
    };
    // A vertex of a direction marker, 24 bytes.
    struct MarkerVertex
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        uint32_t colour = 0xffffffffu;
        float u = 0.0f;
        float v = 0.0f;
    };
    // Where a path request is asked for (a finder stand-in in tests replaces it).
    using PathRequestMaker = RMPathRequest* (*)(RMTradeRoute& route, const VX5Vector& from, const VX5Vector& to,
                                                bool water);

    // A route that links nothing, entered into the game's route list. A route made for a saved
    // game (fromSavedGame) takes no id of its own: Load gives it the saved one.
    explicit RMTradeRoute(RMApp* application, bool fromSavedGame = false);
    // A route from the trade node startNodeId to endNodeId, taking the path requests (the list is
    // left empty). Checks both nodes and the factions before it enters anything: "Error creating
    // trade route. Start node and node cannot be the same. (%d)", "Can't create trade route,
    // start node not found (%d)", "Can't create trade route, end node not found (%d)" and "Error
    // setting trade route faction. Start/End object factions don't match." leave every node and
    // its route as they were, and the route in no list. playerPlotted is kept for the plotting.
    RMTradeRoute(RMApp* application, uint32_t startNodeId, uint32_t endNodeId, PathRequestList& pathRequests,
                 bool playerPlotted = false);
    // Gives back the path requests, drops its grid records and leaves the game's route list; the
    // caravans' brigades are not touched.
    ~RMTradeRoute() override;

    // World-object answers.
    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindTradeRoute || RMWorldObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindTradeRoute; }
    void Update() override;
    // ReleaseLineGeometry, unless the route is being gathered for drawing (gather state 1 or 2).
    void ReleaseResources() override;

    // Fixed command-object answers.
    RMCmdObject::Link GetGameListLink() override { return RMCmdObject::Link(); }
    void BuildCommandMenu(RMCommandMenu& menu) override;
    bool ExecuteCommand(RMEntityCommand* command) override;
    // The route's own commands by their command id: delete (67), toggle automatic supply (68),
    // increase (69) and decrease (70) the request by 1.0 within the capacity; false for others.
    bool ExecuteRouteCommand(uint32_t commandId);
    bool IsAvailable() const override { return true; }
    // The route's panels and texts (RMTradeRoutePanels.cpp).
    // "Formatting::traderoutetooltip" with the status sentence, the income while the route earns,
    // the weekly capacity and the faction (its id under the object-id display flag), with the
    // route flags; the empty tooltip for a deleted route or one whose holding is gone.
    RMTooltipRecord& BuildTooltip(RMEntityGameScene* scene, uint32_t form) override;
    // The command hint alone ("%TIPCOMMAND%", which the caller fills), with the route flags.
    RMTooltipRecord& BuildRolloverTooltip(uint32_t icon) override;
    // What the route does, as a sentence naming both holdings (their names escaped for the
    // mark-up): stormbound (water routes only), blocked, carrying food one way or the other, idle,
    // or under construction. Raises when a holding is gone.
    std::wstring DescribeStatus() const;
    // Line 0: the state line of the pillar panel (under construction in steps of 5 per cent, the
    // block still to run, or the automatic or the player's rates); any other line is empty.
    VX5MacroString& BuildStatusText(uint32_t line) override;
    // The two holdings' pillars with their portraits and food, the state line, then the details.
    void FillPillarPanel(RMEntityGameScene& scene) override;
    // The command object's details, then one status icon for the state of the route.
    void FillDetailsPanel(RMEntityGameScene& scene) override;
    // The rollover box shows nothing for a route.
    void FillRolloverPanel(RMEntityGameScene& scene) override;
    // The cell of the 16 x 16 icon atlas that tells the route's state (construction, blocked,
    // storm, or the flow forward or back over land or water).
    uint32_t GetStateIconCell() const;
    static constexpr uint32_t IconConstruction = 77;
    static constexpr uint32_t IconBlocked = 78;
    static constexpr uint32_t IconStorm = 79;
    static constexpr uint32_t IconLandForward = 92;
    static constexpr uint32_t IconLandBack = 93;
    static constexpr uint32_t IconWaterForward = 94;
    static constexpr uint32_t IconWaterBack = 95;
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow&, bool, bool, const VX5Vector&,
                         VX5Vector*) const override
    {
        out = VX5Vector();
    }
    // "CategoryTrade_Routes::NAME".
    VX5MacroString& GetDisplayName() override;
    uint32_t GetKindIndex() const { return 0; }
    uint32_t GetCappedKindIndex() const { return 0; }
    int32_t GetIconSlot(uint32_t) const override { return -1; }
    float GetAmountFor(uint32_t, uint32_t&) const override { return 0.0f; }
    // Hides and disables the scene's three trade-route texts, which only a route's panel shows;
    // every other panel clears them away first.
    static void HidePortraitPillars(RMEntityGameScene& scene);
    int32_t GetPortraitSlot() const override { return waterroute ? WaterPortraitSlot : LandPortraitSlot; }
    float GetRangeValue() const override { return 0.0f; }
    VX5Vector GetSizeValue() const override { return VX5Vector(); }
    VX5Vector GetAnchorPoint(int32_t) const override { return VX5Vector(); }
    float GetBrigadeValue() const override { return 0.0f; }
    bool IsWithinRange(float) const override { return false; }
    VX5Vector GetExitOffset(const VX5Vector& point) const { return point; }

    // Path queries that the world patches ask (virtual, so that the patches' tests may measure
    // routes of their own).
    virtual bool HasPath() const { return path != nullptr; }
    // The position at that distance along the path; false without a path or beyond it.
    virtual bool GetPathPosition(float distance, VX5Vector& out) const;
    // The direction at that distance along the path; false without a path or beyond it.
    bool GetPathDirection(float distance, VX5Vector& out) const;
    // Readies the route to be drawn this frame: the line geometry, when missing.
    virtual void PrepareDraw();

    // Lifetime.
    // Takes the route down: detaching, the holdings refreshed, the nodes let go (where they still
    // carry this route), the links cleared, the caravans' brigades untied, the grid records
    // dropped and the selection cleared when the route was in it.
    void Detach();
    // Whether the route still joins two holdings that have come to belong to different factions:
    // an end changed hands without its capture taking the route down (a script's change of owner).
    // Such a route detaches at its next update and is saved as detaching, without its ends, so
    // that a saved game never holds a live route between two factions.
    bool HaveEndsParted() const;
    // The holding at the other end from the holding of that id. Raises "Error finding trade route
    // object. Trade route objects not valid." when either holding is gone and "Error finding
    // trade route object. Given id doesn't match start or end object." for any other id.
    RMCmdObject* GetOtherEnd(uint32_t objectId) const;
    uint32_t GetStartNodeId() const;
    uint32_t GetEndNodeId() const;
    uint32_t GetStartObjId() const;
    uint32_t GetEndObjId() const;
    RMCmdObject* GetStartHolding() const { return m_startHolding.Get(); }
    RMCmdObject* GetEndHolding() const { return m_endHolding.Get(); }
    // The flow seen from a holding (a positive rate runs from start to end): whether food flows
    // to the holding of that id, and at what rate (0.0 when it flows away).
    bool IsSupplying(uint32_t objectId) const
    {
        return objectId == GetEndObjId() ? transferrate > 0.0f : transferrate < 0.0f;
    }
    float GetSupplyRateTo(uint32_t objectId) const
    {
        if (objectId == GetEndObjId())
            return transferrate > 0.0f ? transferrate : 0.0f;
        return transferrate < 0.0f ? -transferrate : 0.0f;
    }
    // Saved state (RMTradeRouteSave.cpp): the command-object record, then "state", "pathlength",
    // "startnodeid", "startobjid", "startpos", "endnodeid", "endobjid", "endpos", "waterroute",
    // "build", "lastinterupt", "fwrd", "path" (only with a path) and one "caravan" per caravan.
    // The food flow, the supply request and everything drawn or scanned are not saved: a loaded
    // route is idle and rebuilds them.
    void Save(VX5XMLTree& element) const;
    // Reads a route made for a saved game; the ids resolve through the load's index. Raises
    // "Error loading trade route. Could not find start node with id %d." (and the end, obj and
    // caravan-brigade variants), "... Building already has a trade route. %d" and the corrupt-save
    // faction text; every link is checked before any node or brigade is pointed at the route. A
    // detaching or deleted route accepts zero ids and stops there.
    void Load(const VX5XMLTree& element, const RMCmdObjectIndex& index);
    // Setters of the loaded route's links (the saved-game record resolves its ids through them).
    void SetStartNodeId(uint32_t id) { m_startNodeId = id; }
    void SetEndNodeId(uint32_t id) { m_endNodeId = id; }
    // Whether either holding is a mine or a villa.
    bool HasMineOrVillaEnd() const;
    const PathRequestList& GetPathRequests() const { return pathrequests; }
    bool IsPlayerPlotted() const { return m_playerPlotted; }
    RouteState GetState() const { return state; }

    // Update, building and blocking.
    bool IsInterrupted() const;
    // Unless detaching, the route is blocked from now on; the position is not used.
    void MarkInterrupted(const VX5Vector& position);
    // 0 just after an interruption, rising to 1 when the block is over.
    float GetInterruptionFactor() const;
    // The refresh of every observer of the start holding, then of the end holding.
    void NotifyEnds();
    // Registers the path's stretches in the world patches it crosses and sets bounds.
    void RegisterGridCells();
    void StartThreatScan();
    void ScanThreatStep();
    void CheckThreats();
    // The stormy-season value of the day (0 to 1; above 0 stops new caravans on water routes).
    float GetStormySeason() const;

    // Caravans.
    uint32_t GetMaxCaravans() const;
    float GetCaravanSpacing() const { return waterroute ? WaterCaravanSpacing : LandCaravanSpacing; }
    bool IsCaravanAtEnd(const RMTradeCaravan& caravan) const;
    void SpawnCaravan();
    // Makes sure the caravan has a brigade; false when none could be made. Raises "Error caching
    // caravan. Trade route path does not exist. (%d)" and "Error caching caravan. Invalid path
    // pos. (%d, %.2f)" before any brigade is made.
    bool CacheCaravan(RMTradeCaravan& caravan);
    // One step over the days since the last update.
    void MoveCaravan(RMTradeCaravan& caravan, float days);
    void HaltCaravan(RMTradeCaravan& caravan);
    bool ReleaseCaravan(RMTradeCaravan& caravan);
    void CaravanArrived(RMTradeCaravan& caravan) { ReleaseCaravan(caravan); }
    const CaravanList& GetCaravans() const { return caravans; }
    CaravanList& GetCaravans() { return caravans; }
    // The quarter factor of the cargo on that day of the year.
    static float GetQuarterCargoFactor(float day);

    // Food and income.
    static uint32_t GetLengthClass(float length);
    float GetCapacity() const;
    // Raises "Requested input supply must be greater than zero." for a negative amount.
    void SetRequestedSupply(uint32_t requesterId, float amount);
    void TransferSupplies(float days);
    int32_t GetIncome() const;

    // Drawing.
    void BuildLineGeometry();
    void ReleaseLineGeometry();
    void BuildMarkers();
    // The class colour: the water route's is always the first.
    VX5Colour GetClassColour() const;
    // Whether the line's shared vertex and index chunks hold it for drawing.
    bool IsLineReady() const
    {
        return m_lineVertexCount != 0 && m_lineTriangleCount != 0 && IsLineGeometryValid();
    }
    // Binds the line's vertices as stream 0 and its indices; answers the first index of the line
    // in the shared index buffer, or false when the line is not ready or a binding fails.
    bool SelectLineBuffers(uint32_t& startIndex) const;
    uint32_t GetLineVertexCount() const { return m_lineVertexCount; }
    uint32_t GetLineTriangleCount() const { return m_lineTriangleCount; }
    const std::vector<LineVertex>& GetLineVertices() const { return m_lineVertices; }
    const std::vector<uint16_t>& GetLineIndices() const { return m_lineIndices; }
    const std::vector<MarkerVertex>& GetMarkers() const { return markers; }
    uint32_t GetMarkerCount() const { return static_cast<uint32_t>(markers.size() / MarkerVerticesPerQuad); }
    // Copies the markers into the batch while it stays below MarkerBatchLimit vertices.
    void AppendMarkers(std::vector<MarkerVertex>& batch) const;
    RMPathMesh* GetRibbon() const { return pathmesh.get(); }
    // The ribbon exists while the route is selected or hovered.
    void KeepRibbon();

    // Gives the route a path directly (the loaded route and the tests); owned from now on.
    void SetPath(std::unique_ptr<VX5PathSegment> chain);
    const VX5PathSegment* GetPath() const { return path.get(); }
    // Who asks the path finder; the game's finder by default.
    static void SetPathRequestMaker(PathRequestMaker maker) { s_pathRequestMaker = maker; }

    // Fields, in their order.
    PathRequestList pathrequests;
    std::unique_ptr<VX5PathSegment> path;
    std::unique_ptr<RMPathMesh> pathmesh;
    float pathlength = 0.0f;
    // min x, min z, max x, max z.
    std::array<float, 4> bounds{};
    int32_t hasmineend = 0;
    bool waterroute = false;
    bool fwrd = true;
    bool autosupply = true;
    uint32_t lengthclass = 0;
    float requestedsupply = 0.0f;
    float transferrate = 0.0f;
    float lastinterupt = -10.0f;
    float build = 0.0f;
    RouteState state = StateInitializing;
    VX5Vector startpos;
    VX5Vector endpos;
    CaravanList caravans;
    std::vector<RMWorldPatch*> gridcells;
    std::vector<CmdObjectLink> threats;
    float lastthreatcheck = 0.0f;
    size_t scancursor = 0;
    std::list<CmdObjectLink> scanqueue;
    std::vector<MarkerVertex> markers;

private:
    // A node of the route, found by id: a trade-node building of the game's building list, or
    // the plotting's trade node.
    struct NodeRef;
    NodeRef FindNode(uint32_t id) const;
    // Whether the start node is live and a water node.
    bool IsStartNodeWater() const;
    static RMPathRequest* RequestFromGameFinder(RMTradeRoute& route, const VX5Vector& from, const VX5Vector& to,
                                                bool water);
    // The steps of Update by state.
    void UpdateInitializing();
    void UpdateBuilding(float days);
    void UpdateActive(float days);
    void UpdateDetaching();
    // The path is complete: the route takes its measures and goes building or active.
    void FinishPath();
    void ShowPathNotFound();
    void PostCompletedMessage();
    // One pass over the caravans; the smallest and largest caravan positions come back.
    void RunCaravanPass(float days, float& lowest, float& highest);
    // Whether the point, within CaravanFrustumRadius, lies in the game scene's view while it
    // shows the 3-D world (map blend at most CaravanCacheBlendLimit).
    bool IsInThreeDView(const VX5Vector& point) const;
    // Gives the brigade's units the caravan's alpha as their opacity.
    static void ShowCaravanUnits(RMBrigade& brigade, float alpha);
    void SetCaravanAlpha(RMTradeCaravan& caravan) const;
    void QueueThreatCandidates(const RMWorldPatch& patch);
    void RemoveGridRecords();
    bool IsPlayerRoute() const;
    // The point and direction at a path distance, on the segment that holds it.
    bool SampleLine(float distance, VX5Vector& point, VX5Vector& direction) const;
    void EmitLinePair(const VX5Vector& point, const VX5Vector& direction, float distance, float u0, bool join);
    void AddLineCap(float& distance, bool atStart, float u0);
    void UploadLineGeometry();
    bool IsLineGeometryValid() const;
    // The saved ends: a node by id (a trade-node building of the index or a plotting post) and a
    // holding by id; both raise the load's not-found texts.
    NodeRef FindSavedNode(uint32_t id, const RMCmdObjectIndex& index, const char* end) const;
    RMCmdObject* FindSavedHolding(uint32_t id, const RMCmdObjectIndex& index, const char* end) const;
    void LoadCaravans(const VX5XMLTree& element, const RMCmdObjectIndex& index);
    // The steps after the keys are read: faction, length class, end points or grid cells, caravans.
    void FinishLoad(const NodeRef& startNode, const NodeRef& endNode);

    // A holding: through its entry in the game's list of its kind when it has one, so that it
    // reads as gone once it goes; a holding in no list (the plotting's own posts) is held as it is.
    struct HoldingLink
    {
        CmdObjectLink link;
        RMCmdObject* unlisted = nullptr;
        void Set(RMCmdObject* holding);
        void Reset()
        {
            link = CmdObjectLink();
            unlisted = nullptr;
        }
        RMCmdObject* Get() const { return link.IsValid() ? link.Get() : unlisted; }
    };

    HoldingLink m_startHolding;
    HoldingLink m_endHolding;
    uint32_t m_startNodeId = 0;
    uint32_t m_endNodeId = 0;
    bool m_playerPlotted = false;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> m_gameListLink;

    // The route line: its vertices and indices, and what the device holds of them.
    struct LineBuffers;
    struct LineBuffersDeleter
    {
        void operator()(LineBuffers* buffers) const;
    };
    std::unique_ptr<LineBuffers, LineBuffersDeleter> m_lineBuffers;
    std::vector<LineVertex> m_lineVertices;
    std::vector<uint16_t> m_lineIndices;
    uint32_t m_lineVertexCount = 0;
    uint32_t m_lineTriangleCount = 0;

    inline static PathRequestMaker s_pathRequestMaker = nullptr;
};
