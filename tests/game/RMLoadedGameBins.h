// RMLoadedGameBins: the brigade scheduler's bins as a loaded game has them, for the tests and
// benchmarks whose brigades change hands, appear or move and so enter a bin.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"

// Bins 0 and 1 by frames (every frame, every third), 2 to 4 by game days (0.1, 0.5 and 1.0).
inline void RMSetLoadedGameBins(RMGame& game)
{
    RMObjectScheduler<RMBrigade>& scheduler = game.GetBrigadeScheduler();
    scheduler.SetBin(0, 1u);
    scheduler.SetBin(1, 3u);
    scheduler.SetBin(2, 0.1f);
    scheduler.SetBin(3, 0.5f);
    scheduler.SetBin(4, 1.0f);
}
