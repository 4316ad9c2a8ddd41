// RMCursorIds: the registry names of the game's cursors.
#include "game/app/RMCursorIds.h"

namespace
{
// The position is the id: entry 0, "Normal", belongs to RMCursorNormal and entry 34, "None", to
// RMCursorNone. A new id needs its name at the same position, since a name left out would leave a
// null pointer at the end.
constexpr const char* Names[RMCursorIdCount] = {
    "Normal",        "Busy",         "Disabled", "Star",        "Attack",     "Dismantle",   "Throw",
    "Connect",       "Illegal",      "Rotate",   "OpenHand",    "ClosedHand", "MoveBrigade", "ResizeBrigade",
    "RotateBrigade", "Exit",         "Enter",    "BoardShip",   "ExitShip",   "Build",       "TradeRoute",
    "Move",          "Pickup",       "Drop",     "Burn",        "Extinguish", "PanUp",       "PanUpRight",
    "PanRight",      "PanDownRight", "PanDown",  "PanDownLeft", "PanLeft",    "PanUpLeft",   "None",
};
} // namespace

std::span<const char* const, RMCursorIdCount> RMCursorNames()
{
    return Names;
}
