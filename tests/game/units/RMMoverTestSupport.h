// RMMoverTestSupport: a running game with a corridor of land regions and its own path finder, for the tests of movers.
#pragma once

#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathTestSupport.h"
#include "game/units/RMTestMover.h"

#include <memory>

/*
 Land regions along y = 5 (edges counter-clockwise from the lowest left corner):
   1: [0, 10] x [0, 10]    2: the corridor [10, 16] x [4, 6]    3: [16, 26] x [0, 10]
 with 1 and 3 meeting the corridor's ends, and the game's own path finder; a game day is 1000
 milliseconds, so a frame of 10 milliseconds is 0.01 days.
*/
class RMCorridorFixture : public RMPathGraphFixture
{
protected:
    RMCorridorFixture()
    {
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        Game().GetGameTime().SetMsecInDay(1000.0f);
        const uint32_t land = RMPathRegion::FlagLand;
        west = Polygon(1, land,
                       {VX5Vector(0, 0), VX5Vector(10, 0), VX5Vector(10, 4), VX5Vector(10, 6), VX5Vector(10, 10),
                        VX5Vector(0, 10)});
        corridor = Box(2, land, 10.0f, 4.0f, 16.0f, 6.0f);
        east = Polygon(3, land,
                       {VX5Vector(16, 0), VX5Vector(26, 0), VX5Vector(26, 10), VX5Vector(16, 10), VX5Vector(16, 6),
                        VX5Vector(16, 4)});
        RMPathRegion::LinkEdges(*west, 2, *corridor, 3);
        RMPathRegion::LinkEdges(*corridor, 1, *east, 4);
    }
    ~RMCorridorFixture() override { Game().SetPathFinder(nullptr); }

    RMPathFinder& Finder() { return *Game().GetPathFinder(); }
    // A frame of that many milliseconds of game time.
    void Advance(float milliseconds) { Game().GetGameTime().Advance(milliseconds); }

    RMPathRegion* west = nullptr;
    RMPathRegion* corridor = nullptr;
    RMPathRegion* east = nullptr;
};
