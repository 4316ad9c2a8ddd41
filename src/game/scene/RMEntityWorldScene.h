// RMEntityWorldScene: the 3-D world view scene, as far as the running game's clearing and the camera need it.
#pragma once

#include "vx5/GUI/VX5EntityGUIScene.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

class RMEntityWorldSceneType;
class RMGame;

// Stands in for the world scene until the world scene is built: a scene of the window tree which,
// when it is released while the application still has a running game, clears the game for the
// next scenario (ClearGame with all). The application lets its game go before its window tree,
// so a scene released with the application clears nothing a second time.
//
// The camera's picking works over the running game's render camera and terrain: without them the
// answers are the fallbacks each names.
class RMEntityWorldScene : public VX5EntityGUIScene
{
public:
    explicit RMEntityWorldScene(RMEntityWorldSceneType* type);
    ~RMEntityWorldScene() override;

    // The map point where the render camera's ray through the view point meets the plane at
    // that height; the point below the camera when the ray does not point down; (0, 0) without
    // a camera.
    VX5Vector ScreenToGround(const VX5Vector& view, float height) const;
    // The terrain under the render camera's ray through the view point, as (map x, map y,
    // height); false without camera or terrain, or for a ray that never comes down.
    bool ScreenToTerrain(const VX5Vector& view, VX5Vector3D& hit) const;
    // The map point of the terrain under the middle of the screen's bottom edge; (0, 0) when
    // there is none.
    VX5Vector GetScreenBottomMapPos() const;
    // The world point where the sound listener stands: ahead of the render camera at its height.
    VX5Vector3D GetListenerPoint() const;

    // 0 shows the 3-D world only, 1 the strategy map only.
    float strategyMapBlend = 0.0f;

private:
    RMGame* GetGame() const;
};
