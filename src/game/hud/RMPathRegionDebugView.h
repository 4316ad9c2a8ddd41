// RMPathRegionDebugView: what the game scene's path-region debug view draws: the outlines of the path regions in view and of the debugged search, and a label at each region's centre.
#pragma once

#include "game/scene/RMDebugLines.h"
#include "vx5/types/VX5LooseQuadTree.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class RMGame;
class RMPathRegion;

/*
 Filled once a frame while the scene draws the "nodes" view. The region table and the label
 records are made once and used again every frame; the game's region tree is filled with every
 path region the first time it is found empty. Drawing is left to the scene: this class only
 decides which regions, which lines in which colours and which labels.
*/
class RMPathRegionDebugView
{
public:
    static constexpr uint32_t RegionLimit = 500;
    static constexpr uint32_t LabelRecordCount = 1000;
    // Lines are added only while fewer than this many are stored.
    static constexpr uint32_t LineLimit = 2999;
    // A label's text fits this many characters with its terminator.
    static constexpr size_t LabelTextSize = 32;
    static constexpr uint32_t MarkedColour = 0xFF0000FF;
    static constexpr uint32_t UnmarkedColour = 0xFFFF0000;

    RMPathRegionDebugView() = default;
    RMPathRegionDebugView(const RMPathRegionDebugView&) = delete;
    RMPathRegionDebugView& operator=(const RMPathRegionDebugView&) = delete;

    // The regions of the frame: those of the game's region tree inside the map rectangle, then
    // those of the path finder's debugged request in its order, RegionLimit in all.
    std::span<const RMPathRegion* const> CollectRegions(RMGame& game, const VX5LooseQuadTree::Rect& view);
    // One line per edge of each region, both ends on the ground, blue for a marked (temporary)
    // region and red otherwise, while fewer than LineLimit lines are stored; each region below
    // LabelRecordCount gets its label at its centre on the ground, with LabelText of its id and
    // the time since its occupancy stamp, in LabelColourOf its flags. Answers the labels.
    std::span<DebugLabel> FillLinesAndLabels(const RMGame& game, std::span<const RMPathRegion* const> regions,
                                             DebugLineList& lines);

    static uint32_t LineColourOf(const RMPathRegion& region);
    // The label colour by the region's flags: 0x4 green, else 0x2 with 0x1 magenta, else 0x2
    // blue, else 0x10 red, else white.
    static uint32_t LabelColourOf(uint32_t flags);
    // "%d (%.1f)" of the id and the age, cut to fit LabelTextSize whatever the age.
    static std::string LabelText(uint32_t id, float age);

private:
    std::array<RMPathRegion*, RegionLimit> m_regions{};
    std::vector<DebugLabel> m_labels;
};
