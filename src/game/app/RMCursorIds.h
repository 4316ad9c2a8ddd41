// RMCursorIds: the numeric ids by which the game selects the cursors of the cursor registry.
#pragma once

#include <cstdint>
#include <span>

// Each id is bound at start-up to the cursor of the same name in the cursor registry
// ("resources\data\cursorregistry.xnt"), in the order of the ids.
enum RMCursorId : uint32_t
{
    RMCursorNormal = 0,
    RMCursorBusy,
    RMCursorDisabled,
    RMCursorStar,
    RMCursorAttack,
    RMCursorDismantle,
    RMCursorThrow,
    RMCursorConnect,
    RMCursorIllegal,
    RMCursorRotate,
    RMCursorOpenHand,
    RMCursorClosedHand,
    RMCursorMoveBrigade,
    RMCursorResizeBrigade,
    RMCursorRotateBrigade,
    RMCursorExit,
    RMCursorEnter,
    RMCursorBoardShip,
    RMCursorExitShip,
    RMCursorBuild,
    RMCursorTradeRoute,
    RMCursorMove,
    RMCursorPickup,
    RMCursorDrop,
    RMCursorBurn,
    RMCursorExtinguish,
    RMCursorPanUp,
    RMCursorPanUpRight,
    RMCursorPanRight,
    RMCursorPanDownRight,
    RMCursorPanDown,
    RMCursorPanDownLeft,
    RMCursorPanLeft,
    RMCursorPanUpLeft,
    RMCursorNone,
    RMCursorIdCount,
};

// The registry's cursor name of every id, name k for id k.
std::span<const char* const, RMCursorIdCount> RMCursorNames();
