// RMCity: the city's part of a saved game.
#include "game/settlements/RMCity.h"

#include "game/world/RMGame.h"
#include "vx5/types/VX5Serialize.h"

#include <algorithm>

void RMCity::Save(VX5XMLTree& element) const
{
    RMCmdObject::Save(element);
    // The wall level is written even when zero.
    float level = walls;
    VX5Serializer<float>().Bind(level)->SaveChild(L"walls", element);
}

void RMCity::Load(const VX5XMLTree& element)
{
    // Read before anything changes: a refused value leaves the city as it was.
    float level = walls;
    VX5Serializer<float> optionalLevel;
    optionalLevel.SetDefault(walls);
    optionalLevel.Bind(level)->LoadChildren(L"walls", element);
    RMCmdObject::Load(element);
    walls = std::min(level, 1.0f);
    // A captured city is one of its captor's holdings, not its owner's; an owner the game does
    // not list files it nowhere.
    const int32_t holder = GetControllingFaction();
    if (RMGame* game = GetGame(); game != nullptr && holder >= 0)
        game->AddObjectToFaction(static_cast<uint32_t>(holder), this);
    // The wall objects follow the loaded level.
    SetWallLevel(true);
}
