// RMEntityWorldScene: the one missile step of a frame: each missile flies its part of the frame, and finished ones leave the game's list.
#include "game/scene/RMEntityWorldScene.h"

#include "game/units/RMEntityMissile.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

void RMEntityWorldScene::AdvanceMissiles()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const RMGameTime& time = game->GetGameTime();
    const float frameDays = time.GetMsecInDay() > 0.0f ? time.GetScaledFrameTime() / time.GetMsecInDay() : 0.0f;
    auto& missiles = game->GetMissiles();
    for (auto entry = missiles.begin(); entry != missiles.end();)
    {
        auto* missile = dynamic_cast<RMEntityMissile*>(*entry);
        bool finished = missile == nullptr;
        if (missile != nullptr)
        {
            try
            {
                missile->Think(frameDays);
                finished = missile->state == RMEntityMissile::Finished;
            }
            catch (const VX5Exception& error)
            {
                // One broken missile must not stop the others or fail every frame after.
                VX5WriteLog(VX5FormatString("A missile failed and was removed: %s\n", error.what()));
                finished = true;
            }
        }
        entry = finished ? missiles.erase(entry) : std::next(entry);
    }
}
