// RMGame: creation, the preparation of the camera and the camera's release.
#include "RMGame.h"

#include "RMApp.h"
#include "vx5/3d/VX5Camera.h"

RMGame::RMGame(RMApp* application) : VX5Game(application), m_app(application) {}

RMGame::~RMGame()
{
    delete GetCamera();
}

uint32_t RMGame::Load()
{
    return VX5Game::Prepare() ? 1 : 0;
}
