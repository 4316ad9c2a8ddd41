// RMHudOnlyScene: a game scene that sets up, thinks and draws as a plain window, for the HUD's drawing tests.
#pragma once

#include "game/hud/RMEntityGameScene.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <cstdint>

// The game scene's HUD alone: its windows as the test's set-up leaves them, without the world behind
// them, so that a frame shows what the HUD drew and nothing else.
class RMHudOnlyScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    uint32_t Initialize() override { return VX5EntityGUIWindow::Initialize(); }
    void Think(float frameTime) override { VX5EntityGUIWindow::Think(frameTime); }
    bool Draw() override { return VX5EntityGUIWindow::Draw(); }
};
