// RMTradeRoute: a trade route, as far as the running game's collections need it.
#pragma once

#include "RMCmdObject.h"

// Stands in for the trade route until the settlements are built: a commandable object that the
// game's trade-route list keeps; the game's id look-up does not search it.
class RMTradeRoute : public RMCmdObject
{
public:
    using RMCmdObject::RMCmdObject;
};
