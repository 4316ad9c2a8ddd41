// RMEntityWorldScene: the 3-D world view scene, as far as the running game's clearing needs it.
#pragma once

#include "vx5/GUI/VX5EntityGUIScene.h"

class RMEntityWorldSceneType;

// Stands in for the world scene until the world scene is built: a scene of the window tree which,
// when it is released while the application still has a running game, clears the game for the
// next scenario (ClearGame with all). The application lets its game go before its window tree,
// so a scene released with the application clears nothing a second time.
class RMEntityWorldScene : public VX5EntityGUIScene
{
public:
    explicit RMEntityWorldScene(RMEntityWorldSceneType* type);
    ~RMEntityWorldScene() override;
};
