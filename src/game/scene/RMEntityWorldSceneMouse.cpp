// RMEntityWorldScene: the map point under the mouse and the view's small measures on the ground.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCmdObject.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Profiler.h"
#include "vx5/types/VX5MapPlacement.h"

#include <algorithm>
#include <cmath>

namespace
{
// Finds the map point under the mouse, measures the view on the ground and tests what is selected
// or hovered. CacheMouseMapPos does the costly ray cast and keeps its result in mouseMap until the
// cursor or the view matrix changes; SameMatrix compares exactly, so the smallest camera move
// counts. GetMouseMapPos, GetMouseMapPosAge and IsNearMouse read that cache without refreshing it,
// so CacheMouseMapPos has to run before them. The two conditions at the end look at live links in
// the game's selection and hover lists.
bool SameMatrix(const VX5Matrix& a, const VX5Matrix& b)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (a.m[row][column] != b.m[row][column])
                return false;
    return true;
}

// The object of the first live link of the list; null when none lives.
const RMCmdObject* FirstLive(const RMGame::CmdLinkList& links)
{
    for (const auto& link : links)
    {
        if (link.IsValid())
            return link.Get();
    }
    return nullptr;
}

// The live objects of the list of that kind: how many there are, and the first of them.
uint32_t CountLiveOfKind(const RMGame::CmdLinkList& links, uint32_t kind)
{
    uint32_t count = 0;
    for (const auto& link : links)
        if (link.IsValid() && link->IsKindOf(kind))
            ++count;
    return count;
}

const RMCmdObject* FirstLiveOfKind(const RMGame::CmdLinkList& links, uint32_t kind)
{
    for (const auto& link : links)
        if (link.IsValid() && link->IsKindOf(kind))
            return link.Get();
    return nullptr;
}
} // namespace

void RMEntityWorldScene::CacheMouseMapPos()
{
    const VX5ProfilerScope section("RMEntityWorldScene::CacheMouseMapPos", __LINE__);
    RMApp* application = GetApp();
    RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (application == nullptr || camera == nullptr)
        return;
    const VX5Vector cursor = application->GetCursorManager().GetCursorPosition();
    // Any move of the camera (pan, zoom, turn) changes its view; a point found for another view is
    // stale even under a still cursor.
    if (!SameMatrix(mouseMap.view, camera->GetViewMatrix()))
        mouseMap.valid = false;
    if (cursor.x != mouseMap.cursor.x || cursor.y != mouseMap.cursor.y)
        mouseMap.valid = false;
    if (mouseMap.valid)
        return;
    VX5Vector3D origin;
    VX5Vector3D direction;
    camera->ScreenToRay(cursor.x, cursor.y, origin, direction);
    const VX5TerrainEngine* terrain = game->GetTerrainEngine();
    // The point on the ground at height 0 is the fallback: it stands, with height 0, when there is
    // no terrain or the exact ray misses it.
    VX5Vector point = ScreenToGround(cursor, 0.0f);
    float height = 0.0f;
    // While the camera has an action in this slot the coarse intersection is used and the height
    // is looked up separately; the exact ray is not tried.
    if (terrain != nullptr && game->GetStrategyCamera().GetAction(CameraLogic::SlotDisable) != nullptr)
    {
        terrain->IntersectRayCoarse(origin, direction, point.x, point.y);
        height = game->GetTerrainHeight(point.x, point.y, true);
    }
    else if (VX5Vector3D hit; terrain != nullptr && terrain->IntersectRay(origin, direction, hit))
    {
        point = VX5Vector(hit.x, hit.y);
        height = hit.z;
    }
    mouseMap.mapPoint = point;
    // The floor applies to the stored height alone; the map point stays where the ray met the
    // ground.
    mouseMap.height = std::max(height, MouseHeightFloor);
    // Stamped just when the point is found anew, so GetMouseMapPosAge keeps growing while cursor
    // and camera stay still.
    mouseMap.timeStamp = game->GetGameTime().GetRealSeconds();
    mouseMap.cursor = cursor;
    // Cursor and view are stored together with the point, as they are the key that the next call
    // compares against.
    mouseMap.view = camera->GetViewMatrix();
    mouseMap.valid = true;
}

void RMEntityWorldScene::GetMouseMapPos(VX5Vector& point, float* height) const
{
    point = mouseMap.mapPoint;
    if (height != nullptr)
        *height = mouseMap.height;
}

float RMEntityWorldScene::GetMouseMapPosAge() const
{
    const RMGame* game = GetGame();
    return game != nullptr ? static_cast<float>(game->GetGameTime().GetRealSeconds() - mouseMap.timeStamp) : 0.0f;
}

VX5Vector RMEntityWorldScene::GetScreenCentreMapPos() const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return VX5Vector();
    VX5Vector3D origin;
    VX5Vector3D direction;
    camera->ScreenToRay(0.0f, 0.0f, origin, direction);
    // Steps along the ray until world y reaches 0: from y 100 with direction.y -0.5, t is 200. The
    // ray must not be level, since t divides by its y.
    const float t = std::fabs(origin.y / direction.y);
    return VX5WorldToMap(VX5Vector3D(origin.x + t * direction.x, 0.0f, origin.z + t * direction.z));
}

// Measures how much ground, at the given height, lies between the left and right screen edges on
// row y, by sending a ray through each edge.
float RMEntityWorldScene::GetScreenRowWidth(float height, float y) const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return 0.0f;
    VX5Vector ends[2];
    const float xs[2] = {-1.0f, 1.0f};
    for (int i = 0; i < 2; ++i)
    {
        VX5Vector3D origin;
        VX5Vector3D direction;
        camera->ScreenToRay(xs[i], y, origin, direction);
        // With the origin at y 100, height 20 and direction.y -0.5, t is 160. A camera at or below
        // the height gives t 0, so the ends fall back to the ray origins.
        const float t = std::fabs(std::max(origin.y - height, 0.0f) / direction.y);
        // z and x are swapped in both ends alike, which leaves their distance unchanged.
        ends[i] = VX5Vector(origin.z + t * direction.z, origin.x + t * direction.x);
    }
    return std::sqrt(VX5Vector::DistanceSquared(ends[0], ends[1]));
}

bool RMEntityWorldScene::IsNearMouse(const VX5Vector& point, float fraction) const
{
    // The reach is a share of the ground width across the screen's centre, so it grows as the
    // camera pulls back. For a row 200 wide, a fraction of 0.05 gives 10, and a point exactly 10
    // away is not near.
    const float reach = GetScreenRowWidth(0.0f, 0.0f) * fraction;
    return VX5Vector::DistanceSquared(point, mouseMap.mapPoint) < reach * reach;
}

bool RMEntityWorldScene::GrabAddCondition() const
{
    const RMGame* game = GetGame();
    if (!mouseOverWorld || game == nullptr)
        return false;
    const RMCmdObject* selected = FirstLive(game->GetSelection());
    const RMCmdObject* highlighted = FirstLive(game->GetHover());
    // An empty list passes, and in a filled one the first live object alone decides.
    return (selected == nullptr || selected->IsKindOf(RMWorldObject::KindBrigade)) &&
           (highlighted == nullptr || highlighted->IsKindOf(RMWorldObject::KindBrigade));
}

bool RMEntityWorldScene::GroupMemberCondition() const
{
    const RMGame* game = GetGame();
    // Exactly one live world object may be hovered; with two the answer is false, even if one is a
    // fitting brigade.
    if (game == nullptr || CountLiveOfKind(game->GetHover(), RMWorldObject::KindWorldObject) != 1)
        return false;
    const auto* brigade =
        dynamic_cast<const RMBrigade*>(FirstLiveOfKind(game->GetHover(), RMWorldObject::KindBrigade));
    return brigade != nullptr && brigade->IsInGroup(0) &&
           brigade->faction == static_cast<int32_t>(game->GetPlayerFaction()) && !brigade->IsDummy();
}
