// RMEntityWorldScene: the clearing of the game when the scene goes, and the camera's picking.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cmath>

RMEntityWorldScene::RMEntityWorldScene(RMEntityWorldSceneType* type) : VX5EntityGUIScene(type) {}

RMEntityWorldScene::~RMEntityWorldScene()
{
    if (RMGame* game = GetGame())
    {
        game->GetStrategyCamera().ForgetScene(this);
        game->ClearGame(true);
    }
}

RMGame* RMEntityWorldScene::GetGame() const
{
    const VX5EntityBaseType* type = GetType();
    auto* application = type != nullptr ? dynamic_cast<RMApp*>(type->GetApplication()) : nullptr;
    return application != nullptr ? application->GetGame() : nullptr;
}

VX5Vector RMEntityWorldScene::ScreenToGround(const VX5Vector& view, float height) const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return VX5Vector();
    VX5Vector3D origin;
    VX5Vector3D direction;
    camera->ScreenToRay(view.x, view.y, origin, direction);
    if (!(direction.y < 0.0f))
        return VX5Vector(origin.z, origin.x);
    const float t = (origin.y - height) / std::fabs(direction.y);
    return VX5Vector(origin.z + direction.z * t, origin.x + direction.x * t);
}

bool RMEntityWorldScene::ScreenToTerrain(const VX5Vector& view, VX5Vector3D& hit) const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (camera == nullptr || terrain == nullptr)
        return false;
    VX5Vector3D origin;
    VX5Vector3D direction;
    camera->ScreenToRay(view.x, view.y, origin, direction);
    return terrain->IntersectRay(origin, direction, hit);
}

VX5Vector RMEntityWorldScene::GetScreenBottomMapPos() const
{
    VX5Vector3D hit;
    if (!ScreenToTerrain(VX5Vector(0.0f, -1.0f), hit))
        return VX5Vector();
    return VX5Vector(hit.x, hit.y);
}

VX5Vector3D RMEntityWorldScene::GetListenerPoint() const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return VX5Vector3D();
    // A little below the view's centre line, no farther than the near plane, and never closer to
    // the ground than 5 units of height.
    const VX5Vector3D& d = camera->GetDirection();
    const VX5Vector3D axis = VX5Matrix::Normalize(VX5Vector3D(d.z, 0.0f, -d.x));
    const VX5Vector3D turned =
        VX5Matrix::TransformCoord(d, VX5Matrix::RotationAxis(axis, camera->GetFieldOfView() * 0.0625f));
    const VX5Vector3D& position = camera->GetPosition();
    float t = camera->GetNearDistance();
    if (turned.y != 0.0f)
        t = std::min(t, (position.y - 5.0f) / -turned.y);
    return VX5Vector3D(position.x + t * turned.x, position.y, position.z + t * turned.z);
}
