// RMGroundCoverInstance: one placed patch of ground cover: the map record of which patch of which type lies at which terrain cell, with the terrain data it is drawn on.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class RMGroundCoverType;
class VX5TerrainRecordReader;

// The record the map file holds for a placed patch (the patch index of its type, the terrain cell
// of its first corner in the whole map, and its flags), the type it belongs to (set by the map
// reader from the patch's ground-cover block) and the bones the drawing computes once.
struct RMGroundCoverInstance
{
    // Drawn in reflections, and in refractions.
    static constexpr uint8_t ReflectFlag = 0x20;
    static constexpr uint8_t RefractFlag = 0x40;

    uint32_t typeIndex = 0;
    uint8_t patchIndex = 0;
    int32_t column = 0;
    int32_t row = 0;
    uint8_t flags = 0;
    // Per cell of the patch four floats of heights and packed normals; empty until computed.
    std::vector<float> bones;
    bool bonesComputed = false;
    // Set while the instance is on a visible list of the world scene.
    bool visible = false;

    // The patch index byte; with legacy below version 38 a text that is skipped; column and row
    // (u32 below version 38, else u16); the flags byte.
    void Read(VX5TerrainRecordReader& in, bool legacy, uint32_t version);
    // The centre of the placed patch in the ground plane (x along columns, y along rows): half the
    // patch's extent past its first corner; an extent of 0.1 when its type or patch is unknown.
    VX5Vector GetCentre(const std::vector<std::unique_ptr<RMGroundCoverType>>& types) const;
};
