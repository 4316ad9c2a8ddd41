// RMEntityWorldScene: the one missile step of a frame, with the frame's game days.
#include "game/scene/RMEntityWorldScene.h"

#include "game/units/RMEntityMissile.h"
#include "game/world/RMGame.h"

void RMEntityWorldScene::AdvanceMissiles()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const RMGameTime& time = game->GetGameTime();
    if (time.GetMsecInDay() > 0.0f)
        RMEntityMissile::AdvanceAll(*game, time.GetScaledFrameTime() / time.GetMsecInDay());
}
