// RMCity: the city's part of a saved game.
#include "game/settlements/RMCity.h"

#include "game/world/RMGame.h"

void RMCity::Load(const VX5XMLTree& element)
{
    RMCmdObject::Load(element);
    // A captured city is one of its captor's holdings, not its owner's; an owner the game does
    // not list files it nowhere.
    const int32_t holder = GetControllingFaction();
    if (RMGame* game = GetGame(); game != nullptr && holder >= 0)
        game->AddObjectToFaction(static_cast<uint32_t>(holder), this);
}
