// RMMapRegion: a named region of the campaign map.
#pragma once

#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RMQuestObjective;

/*
 A named region of the map, read from the map file: its id, its name (shown in the discovery
 notice) and the wide name by which the quests look it up, whether the player has discovered it,
 its outline, its centre (where the discovery notice's link moves the camera), the map cells it
 covers (row, first column, last column; cells of 8 x 8 per world patch) and the quest objectives
 announced when it is discovered (not owned).
*/
struct RMMapRegion
{
    // Row, first column, last column.
    using CellSpan = std::array<int32_t, 3>;

    uint32_t id = 0;
    std::string name;
    std::wstring wideName;
    bool discovered = false;
    VX5StaticPoly outline;
    VX5Vector centre;
    std::vector<CellSpan> cellSpans;
    std::vector<RMQuestObjective*> objectives;
};
