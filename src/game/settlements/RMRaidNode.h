// RMRaidNode: a raid node of the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"

// Stands in for the raid node until the settlements are built: a commandable object that the
// game's raid-node list keeps and whose update state the game's reset renews.
class RMRaidNode : public RMCmdObject
{
public:
    using RMCmdObject::RMCmdObject;
};
