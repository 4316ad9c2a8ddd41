// RMEntityWorldScene: what the camera sees: the view polygon and planes, the frame's visible lists and the render objects of what is listed.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCmdObject.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMGroundCoverListing.h"
#include "game/scene/ShaderSlot.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMDirectionToAngles.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/Resources/VX5SharedVBChunk.h"

#include <cmath>
#include <string>

namespace
{
// The name that the terrain patches give their vertex chunks begins with this.
constexpr const char* PatchBufferPrefix = "Patch";
// The height whose shadow decides whether an objective's pillar is in view.
constexpr float PillarShadowHeight = 20.0f;

// The map point (u, v) of a world position: u along z, v along x.
VX5Vector MapPoint(const VX5Vector3D& position)
{
    return VX5Vector(position.z, position.x);
}

// Where the ray meets the plane y = 0.
VX5Vector GroundPoint(const VX5Vector3D& origin, const VX5Vector3D& direction)
{
    // With the origin 10 up and direction.y = -0.5, t is 20. The absolute value keeps t from going
    // negative, so a ray that points upward still yields a point ahead of the origin and not one
    // behind it.
    const float t = std::fabs(origin.y / direction.y);
    return VX5Vector(origin.z + t * direction.z, origin.x + t * direction.x);
}

// Moves every edge of a convex polygon outward by distance, whichever way round it runs: each
// corner moves along its two edges' outward normals to where the moved edges meet.
void GrowOutward(VX5StaticPoly& polygon, float distance)
{
    const uint32_t count = polygon.GetCount();
    if (count < 3)
        return;
    const VX5Vector* points = polygon.GetPoints();
    float twiceArea = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector& a = points[i];
        const VX5Vector& b = points[(i + 1) % count];
        // The shoelace sum, of which only the sign is used. The square (0,0), (2,0), (2,2), (0,2)
        // adds up to 0 + 4 + 4 + 0 = 8, so it runs counter-clockwise.
        twiceArea += a.x * b.y - b.x * a.y;
    }
    // Counter-clockwise polygons have their outside on the right of each edge.
    const float side = twiceArea >= 0.0f ? 1.0f : -1.0f;
    std::vector<VX5Vector> normals(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector& a = points[i];
        const VX5Vector& b = points[(i + 1) % count];
        // In that square the edge from (0,0) to (2,0) gives (0, -2), which points down and out of
        // it; for a clockwise polygon side turns the result round.
        VX5Vector normal((b.y - a.y) * side, (a.x - b.x) * side);
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
        // Two equal corners make an edge without length. Its normal stays zero, which avoids the
        // division and lets each of the two corners move by the full distance along its other
        // edge's normal.
        normals[i] = length > 0.0f ? VX5Vector(normal.x / length, normal.y / length) : VX5Vector();
    }
    std::vector<VX5Vector> grown(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector& before = normals[(i + count - 1) % count];
        const VX5Vector& after = normals[i];
        // One plus the cosine of the angle between the unit normals. At a square's corner with
        // normals (0,-1) and (1,0) it is 1, and the corner moves by (distance, -distance); on a
        // straight line it is 2, which halves the doubled normal back to one distance.
        const float bend = 1.0f + before.x * after.x + before.y * after.y;
        // Edges that double back would meet at infinity: move the corner along one normal only.
        const float scale = bend > 1e-6f ? distance / bend : distance;
        const VX5Vector move =
            bend > 1e-6f ? VX5Vector((before.x + after.x) * scale, (before.y + after.y) * scale)
                         : VX5Vector(after.x * scale, after.y * scale);
        grown[i] = VX5Vector(points[i].x + move.x, points[i].y + move.y);
    }
    polygon.SetPoints(grown);
}

// The plane through the two corners, normalised, turned so that the point lies inside.
RMWorldObject::Plane2D SidePlane(const VX5Vector& a, const VX5Vector& b, const VX5Vector& inside)
{
    RMWorldObject::Plane2D plane;
    // The normal is the edge turned by a right angle, and c makes the plane zero at b. For a =
    // (0,0) and b = (2,0) this gives (0, 2, 0), normalised to (0, 1, 0), so the point (1, 1) lies
    // 1 inside.
    plane.a = a.y - b.y;
    plane.b = b.x - a.x;
    plane.c = -(plane.a * b.x + plane.b * b.y);
    const float length = std::sqrt(plane.a * plane.a + plane.b * plane.b);
    // Equal corners leave all three values at zero; such a plane gives 0 for every point and so
    // cuts nothing off.
    if (length > 0.0f)
    {
        plane.a /= length;
        plane.b /= length;
        plane.c /= length;
    }
    if (plane.a * inside.x + plane.b * inside.y + plane.c < 0.0f)
    {
        plane.a = -plane.a;
        plane.b = -plane.b;
        plane.c = -plane.c;
    }
    return plane;
}

// The objects of a register's visible array file their render objects.
template <class T> void FileVisible(const RMSpatialObjectList<T>& objects, RMEntityWorldScene& scene)
{
    for (T* object : objects.GetVisible())
        static_cast<RMWorldObject&>(*object).GetRenderObjects(scene);
}
} // namespace

// Casts a ray through each corner of the screen area from -1 up to top and joins the points where
// they meet the ground. The corners run top left, top right, bottom right, bottom left, and
// UpdateViewPlanes picks them by index, so the order must stay. The result is null without a
// camera, and a grow of 0 leaves the polygon as projected.
std::unique_ptr<VX5StaticPoly> RMEntityWorldScene::GetViewPolygon(float top, float grow) const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return nullptr;
    const VX5Vector corners[4] = {VX5Vector(-1.0f, top), VX5Vector(1.0f, top), VX5Vector(1.0f, -1.0f),
                                  VX5Vector(-1.0f, -1.0f)};
    std::vector<VX5Vector> points;
    for (const VX5Vector& corner : corners)
    {
        VX5Vector3D origin;
        VX5Vector3D direction;
        camera->ScreenToRay(corner.x, corner.y, origin, direction);
        points.push_back(GroundPoint(origin, direction));
    }
    auto polygon = std::make_unique<VX5StaticPoly>(4);
    polygon->SetPoints(points);
    if (grow > 0.0f)
        GrowOutward(*polygon, grow);
    return polygon;
}

// Sets the near, far, left and right planes, in that order, on the map. Their normals point into
// the view, so a point inside gives zero or more for each of them. Without a camera the planes of
// the last update stay in force.
void RMEntityWorldScene::UpdateViewPlanes()
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    const std::unique_ptr<VX5StaticPoly> polygon = GetViewPolygon(1.0f, 0.0f);
    if (camera == nullptr || polygon == nullptr)
        return;
    VX5Vector forward = MapPoint(camera->GetDirection());
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y);
    // A camera looking straight down has no direction on the map. Forward then stays zero, and the
    // near and far planes come out as all zeros, which exclude nothing.
    if (length != 0.0f)
        forward = VX5Vector(forward.x / length, forward.y / length);
    const VX5Vector centre = MapPoint(camera->GetPosition());
    // A point one unit in front of the camera tells SidePlane which side of the left and right
    // edges is the inside.
    const VX5Vector ahead(centre.x + forward.x, centre.y + forward.y);
    const VX5Vector* corner = polygon->GetPoints();
    viewPlanes[2] = SidePlane(corner[0], corner[3], ahead);
    viewPlanes[3] = SidePlane(corner[1], corner[2], ahead);
    const float near = camera->GetNearDistance();
    const VX5Vector nearPoint(centre.x + near * forward.x, centre.y + near * forward.y);
    // With the camera at u = 10, forward (1, 0) and a near distance of 2, c is -12: a point at u =
    // 15 gives 3 and one at u = 11 gives -1.
    viewPlanes[0] = {forward.x, forward.y, -(forward.x * nearPoint.x + forward.y * nearPoint.y)};
    // The far plane faces back towards the camera and passes through the middle of the polygon's
    // top edge. If that lies at u = 50 with forward (1, 0), a point at u = 40 gives 10 and one at
    // u = 60 gives -10.
    const VX5Vector farMiddle((corner[0].x + corner[1].x) * 0.5f, (corner[0].y + corner[1].y) * 0.5f);
    viewPlanes[1] = {-forward.x, -forward.y, forward.x * farMiddle.x + forward.y * farMiddle.y};
}

bool RMEntityWorldScene::IsPointInView(const VX5Vector& point, float margin) const
{
    for (const RMWorldObject::Plane2D& plane : viewPlanes)
    {
        if (plane.a * point.x + plane.b * point.y + plane.c < -margin)
            return false;
    }
    return true;
}

// Picks the view id that the registers get in UpdateVisible. The blend is tested first, so the
// zoom matters only from StrategyListingBlend on, and a zoom exactly at the limit gives 0.
uint32_t RMEntityWorldScene::GetListingViewId() const
{
    if (strategyMapBlend < StrategyListingBlend)
        return 1;
    RMGame* game = GetGame();
    if (game != nullptr && game->GetStrategyCamera().GetZoom() < StrategyListingZoomLimit)
        return 2;
    return 0;
}

// Reads the current one of the two route buffers. Null comes back beyond the count, and also for
// an index in range whose entry no longer yields a route, so callers have to test it.
RMTradeRoute* RMEntityWorldScene::GetVisibleTradeRoute(uint32_t index) const
{
    const uint32_t current = tradeRouteBuffers[0];
    return index < tradeRouteCounts[current] ? tradeRoutes[current][index].Get() : nullptr;
}

void RMEntityWorldScene::CachePatchStreams(VX5EntityTerrainPatch& patch) const
{
    // The streams are built once, when the patch has none, and must exist before device objects
    // are cached from them.
    if (patch.GetVertexMaps().empty())
        patch.BuildVertexStreams();
    const RMSettings& settings = GetApp()->GetSettings();
    // A shader that is not loaded, or cannot be used here, leaves the patch uncached for it;
    // the draws through that shader go without the patch.
    for (const uint32_t slot : {ShaderSlot::Terrain, ShaderSlot::TerrainShadowMap, ShaderSlot::TerrainReflect})
    {
        if ((slot == ShaderSlot::TerrainShadowMap && !settings.shadowMap) ||
            (slot == ShaderSlot::TerrainReflect && !settings.terrainReflections))
            continue;
        if (VX5Shader* shader = shaders[slot])
            (void)patch.CacheDeviceObjects(false, shader);
    }
}

void RMEntityWorldScene::ListPathRegionsInView(RMGame& game, const VX5QuadTreeRect& view)
{
    // Nothing else fills the tree in play; without this the water of the map would never be drawn.
    VX5LooseQuadTree& tree = game.GetSceneRegionTree();
    // Filled only while the root has neither entries nor children, so later calls go straight to
    // the query. The tree gets plain pointers while the game's list keeps ownership, so a region
    // has to outlive its entry.
    if (tree.GetRoot().GetEntries().empty() && !tree.GetRoot().HasChildren())
        for (const std::unique_ptr<RMPathRegion>& region : game.GetPathRegions())
            tree.Insert(region->GetCenter(), region->GetRadius(), region.get());
    // A full array ends the query; the regions beyond it are simply not listed this frame.
    RMPathRegion** out = pathRegionsInView.data();
    uint32_t remaining = PathRegionCapacity;
    pathRegionsInViewCount = tree.QueryRect<RMPathRegion>(
        VX5LooseQuadTree::Rect{view.umin, view.vmin, view.umax, view.vmax}, out, remaining);
}

// Works out what the frame shows, for GetRenderObjects to file afterwards. The view planes come
// first because the registers are tested against them; then the terrain patches yield trade routes
// and ground cover, and at the end come the registers, brigades and objective markers. The frame
// time is not used.
void RMEntityWorldScene::MakeVisibleLists(float)
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const float grow = strategyMapBlend > StrategyListingBlend ? 25.0f : 10.0f;
    const std::unique_ptr<VX5StaticPoly> polygon = GetViewPolygon(1.0f, grow);
    // Without a camera the view is empty: everything listed before is told it left.
    float bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (polygon != nullptr)
        polygon->GetBoundingRect(bounds);
    // The rectangle around the polygon also takes in ground outside its slanted sides, which is
    // why the registers get planes as well.
    const VX5QuadTreeRect viewRect{bounds[0], bounds[1], bounds[2], bounds[3]};

    const VX5TerrainEngine* terrain = game->GetTerrainEngine();
    VX5Vector shadow;
    // Where a pillar's shadow falls, 20 up from the ground, on the map.
    VX5Vector pillarShadow;
    if (terrain != nullptr)
    {
        const VX5Vector3D direction = DirectionToAngles(terrain->GetLightVector(VX5TerrainEngine::LightDirection));
        const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
        // Light from straight above has no direction on the map; shadow then stays zero and no
        // plane is moved below.
        if (length > 0.0f)
            shadow = VX5Vector(direction.z / length, direction.x / length);
        if (direction.y != 0.0f)
            pillarShadow = VX5Vector(direction.z, direction.x) * (PillarShadowHeight / direction.y);
    }
    const VX5ProfilerScope section("RMEntityWorldScene::MakeVisibleLists", __LINE__);

    const VX5Camera* camera = game->GetCamera();
    const VX5Vector cameraPoint = camera != nullptr ? MapPoint(camera->GetPosition()) : VX5Vector();
    // Centred on the camera's map point whichever way it looks, or on the map's origin without a
    // camera.
    const VX5QuadTreeRect nearSquare{cameraPoint.x - NearHalfSize, cameraPoint.y - NearHalfSize,
                                     cameraPoint.x + NearHalfSize, cameraPoint.y + NearHalfSize};
    // Must run before the copy below, or the shadow planes would start from the last frame's view.
    UpdateViewPlanes();
    // A plane is moved out only where shadows fall into the view across it.
    ViewPlanes shadowPlanes = viewPlanes;
    for (RMWorldObject::Plane2D& plane : shadowPlanes)
    {
        // A negative product raises c and so moves the plane outward, by at most ShadowPlaneReach
        // since both vectors have at most unit length. A positive one is clamped to 0 and leaves
        // the plane where it was.
        const float s = ShadowPlaneReach * (shadow.x * plane.a + shadow.y * plane.b);
        plane.c -= std::min(s, 0.0f);
    }

    // Trade routes: last frame's list becomes the previous one; each route met again through a
    // visible patch is listed once.
    std::swap(tradeRouteBuffers[0], tradeRouteBuffers[1]);
    // Only the two indices were swapped; the lists themselves stay in place.
    const uint32_t current = tradeRouteBuffers[0];
    const uint32_t previous = tradeRouteBuffers[1];
    // Marks the routes of the last frame. Those that still carry the 1 after the patches have been
    // walked are released further down.
    for (uint32_t i = 0; i < tradeRouteCounts[previous]; ++i)
    {
        if (RMTradeRoute* route = tradeRoutes[previous][i].Get())
            route->viewState = 1;
    }
    // The buffer now current still holds the list from two frames ago; a count of zero lets the
    // patches fill it from the start.
    tradeRouteCounts[current] = 0;
    RMGroundCoverListing groundCover(groundCoverLists, groundCoverBuffer);
    // Paired with the End at the bottom of this method, and called even in frames that list no
    // ground cover.
    groundCover.Begin();
    // The camera is part of the condition because the patch loop reads its position without
    // another test.
    const bool listGroundCover = strategyMapBlend < StrategyListingBlend && camera != nullptr;
    const float groundCoverBias = GetApp() != nullptr ? GetApp()->GetSettings().groundCoverLODBias : 0.0f;
    // Zeroed first, so that no regions of an earlier frame stay listed when the query is skipped
    // at full strategy blend.
    pathRegionsInViewCount = 0;
    if (strategyMapBlend < 1.0f)
        ListPathRegionsInView(*game, viewRect);
    if (strategyMapBlend < 1.0f && terrain != nullptr)
    {
        // Read once, so all patches of this frame carry the same time stamp.
        const double now = game->GetGameTime().GetRealSeconds();
        for (uint32_t slot = 0; slot < terrain->GetVisibleCount(); ++slot)
        {
            VX5EntityTerrainPatch* patch = terrain->GetVisiblePatch(slot);
            if (patch != nullptr)
            {
                CachePatchStreams(*patch);
                patch->SetTimeStamp(now);
            }
            RMWorldPatch* worldPatch =
                patch != nullptr ? game->FindGridCell(patch->GetPatchX(), patch->GetPatchY()) : nullptr;
            // A patch without a grid cell has still been cached and stamped above; it merely adds
            // no routes or ground cover.
            if (worldPatch == nullptr)
                continue;
            worldPatch->CollectTradeRoutes(tradeRoutes[current].data(), tradeRouteCounts[current],
                                           TradeRouteCapacity);
            if (listGroundCover)
                groundCover.ListPatch(*worldPatch, camera->GetPosition(), game->GetGroundCoverTypes(),
                                      groundCoverBias);
        }
    }
    // Also covers frames in which the patch walk was skipped: the routes listed before then all
    // keep their mark and are released.
    for (uint32_t i = 0; i < tradeRouteCounts[previous]; ++i)
    {
        RMTradeRoute* route = tradeRoutes[previous][i].Get();
        if (route == nullptr || route->viewState != 1)
            continue;
        route->viewLevel = 0;
        route->viewState = 0;
        static_cast<RMWorldObject&>(*route).ReleaseResources();
    }

    // Follows the release of the routes that left, because it compares the cached buffers with the
    // new list.
    CheckDrawBuffers();

    const uint32_t viewId = GetListingViewId();
    const bool threeD = strategyMapBlend < StrategyListingBlend;
    // Buildings, death piles and props use the plain view planes in the 3-D view and the widened
    // ones otherwise; cities are given the widened ones in both.
    const RMWorldObject::Plane2D* planes = threeD ? viewPlanes.data() : shadowPlanes.data();
    const uint32_t planeCount = static_cast<uint32_t>(viewPlanes.size());
    game->GetCities().UpdateVisible(viewId, viewRect, shadowPlanes.data(), planeCount);
    game->GetBuildings().UpdateVisible(viewId, viewRect, planes, planeCount);
    game->GetDeathPiles().UpdateVisible(viewId, viewRect, planes, planeCount);
    game->GetTerrainProps().UpdateVisible(viewId, viewRect, planes, planeCount);
    game->GetCities().UpdateNear(nearSquare);
    game->GetBuildings().UpdateNear(nearSquare);
    game->GetTerrainProps().UpdateNear(nearSquare);
    ListVisibleBrigades();
    ListObjectiveMarkers(pillarShadow);
    groundCover.End();
}

// Counts the cached vertex chunks of patches and trade routes and logs when there are more than
// the view accounts for; it releases nothing. The flags remember the last outcome, so a lasting
// mismatch is logged once, and again only after it has cleared and come back.
void RMEntityWorldScene::CheckDrawBuffers()
{
    const VX5ResourceManager* resources = GetApp() != nullptr ? GetApp()->GetResourceManager() : nullptr;
    if (resources == nullptr)
        return;
    uint32_t patchBuffers = 0;
    uint32_t routeBuffers = 0;
    for (size_t index = 0; index < resources->GetResourceCount(); ++index)
    {
        const auto* chunk = dynamic_cast<const VX5SharedVBChunk*>(resources->GetResource(index));
        // The cast also gives null for a null resource, so one test covers both.
        if (chunk == nullptr || !chunk->IsCached())
            continue;
        const std::string& name = chunk->GetName();
        // Searching backwards from position 0 can match only at the start, so "Patch7" counts and
        // "MyPatch" does not.
        if (name.rfind(PatchBufferPrefix, 0) == 0)
            ++patchBuffers;
        else if (name == RMTradeRoute::LineBufferName)
            ++routeBuffers;
    }
    const RMGame* game = GetGame();
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    const uint32_t visiblePatches = terrain != nullptr ? terrain->GetVisibleCount() : 0;
    const uint32_t visibleRoutes = GetVisibleTradeRouteCount();
    // Up to two buffers for each visible patch are accepted: with 10 patches, 20 pass and 21 are a
    // mismatch. Routes are allowed one each.
    const bool patchMismatch = patchBuffers > 2 * visiblePatches;
    if (patchMismatch && !patchBufferMismatchLogged)
        VX5WriteLog(VX5FormatString("Num patch buffers doesn't match num visible patches. (%u/%u)", patchBuffers,
                                    visiblePatches));
    patchBufferMismatchLogged = patchMismatch;
    const bool routeMismatch = routeBuffers > visibleRoutes;
    if (routeMismatch && !tradeRouteBufferMismatchLogged)
        VX5WriteLog(VX5FormatString("Num trade route buffers doesn't match num visible trade routes. (%u/%u)",
                                    routeBuffers, visibleRoutes));
    tradeRouteBufferMismatchLogged = routeMismatch;
}

// Files the render objects of what MakeVisibleLists listed, so that has to have run for the frame.
// The registers go first, then the brigades and then the units outside brigades.
void RMEntityWorldScene::GetRenderObjects()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const VX5ProfilerScope section("RMEntityWorldScene::GetRenderObjects", __LINE__);
    FileVisible(game->GetCities(), *this);
    FileVisible(game->GetBuildings(), *this);
    FileVisible(game->GetDeathPiles(), *this);
    FileVisible(game->GetTerrainProps(), *this);
    // Has to precede the loop, which would otherwise still walk the entries it drops.
    DropGoneBrigades();
    for (RMBrigade* brigade : visibleBrigades)
    {
        if (brigade != nullptr)
            static_cast<RMWorldObject&>(*brigade).GetRenderObjects(*this);
    }
    FileUnitRenderObjects();
}
