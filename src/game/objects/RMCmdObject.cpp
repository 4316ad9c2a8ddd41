// RMCmdObject: the commandable object's camera focus.
#include "game/objects/RMCmdObject.h"

#include "game/world/RMGame.h"

void RMCmdObject::FocusCamera()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    VX5Vector position;
    GetPosition(position);
    CameraLogic& camera = game->GetStrategyCamera();
    camera.JumpTo(game->GetGameScene(), position, true, camera.GetZoom(), camera.GetHeading());
}
