// RMCmdObject: the commandable object's camera focus and the map's base records.
#include "game/objects/RMCmdObject.h"

#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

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

void RMCmdObject::LoadBaseRecord(VX5TerrainRecordReader&, RMApp*)
{
    VX5_THROW(VX5Exception, L"Error loading bases. Base records cannot be read yet.");
}
