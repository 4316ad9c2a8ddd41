// VectorMapLoadItem: the vector map's step, which reads the map document into the game's map.
#include "game/world/VectorMapLoadItem.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/scene/RMVectorMap.h"
#include "game/world/RMGame.h"
#include "platform/PlatformClock.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

// Throws before the clock is read when the application, its game or the game's vector map is
// missing. The load is timed between two clock readings; an exception from Load leaves at once, so
// neither the statistics nor the progress value is written for a failed load.
int32_t VectorMapLoadItem::Step(float* progress)
{
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (game == nullptr || game->GetVectorMap() == nullptr)
        VX5_THROW(VX5Exception, L"The vector map cannot be loaded without a game.");
    const uint32_t start = PlatformSystemClock().GetMilliseconds();
    game->GetVectorMap()->Load(VX5ToNarrow(FileName));
    RMEntityLoadingScene::WriteLoadStats("VectorMapLoadItem", start, PlatformSystemClock().GetMilliseconds());
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}
