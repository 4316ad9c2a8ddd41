// RMMapRegion: a named region of the campaign map.
#pragma once

#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RMQuestObjective;
class VX5TerrainRecordReader;
class VX5XMLTree;

/*
 A named region of the map, read from the map file: its id, its name (shown in the discovery
 notice) and the wide name by which the quests look it up, whether the player has discovered it,
 its outline, its centre (where the discovery notice's link moves the camera), the map cells it
 covers (row, first column, last column; cells of 8 x 8 per world patch) and the quest objectives
 announced when it is discovered (not owned), and the script tag by which scripts name it.

 Read takes the map file's record; Save and Load the saved game's "region" record ("id", then
 "scripttag" unless empty and "discovered" unless false).
*/
struct RMMapRegion
{
    // Row, first column, last column.
    using CellSpan = std::array<int32_t, 3>;

    uint32_t id = 0;
    std::string name;
    std::wstring wideName;
    bool discovered = false;
    // Whether the HUD's region label names the region; nothing in the map record clears it.
    bool showName = true;
    VX5StaticPoly outline;
    VX5Vector centre;
    std::vector<CellSpan> cellSpans;
    std::vector<RMQuestObjective*> objectives;
    std::wstring scriptTag;

    // The map record: u32 id, the name, u32 N and N points (f32 x, f32 y; the centre is their
    // mean), u32 M and M spans of three i32. Counts are checked against the bytes left.
    void Read(VX5TerrainRecordReader& in);
    void Save(VX5XMLTree& element);
    // Sets the three values from the element: an absent tag reads empty, an absent flag false.
    void Load(const VX5XMLTree& element);
};
