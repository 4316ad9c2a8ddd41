// RMGroundCoverType: a ground-cover type read from "groundcover.xnt": its name, colour, textures, draw style, clumps with their fade bounds, and patch variant counts.
#pragma once

#include "vx5/types/VX5Colour.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RMApp;
class RMGroundCoverObject;
class VX5ConfigNode;

/*
 One "gcpatch" of "groundcover.xnt" (read by RMGroundCover::LoadType); the game's list owns the
 types and a type's place in it is the index that map files use. The patch meshes built from its
 clumps and its textures come with the drawing of ground cover.
*/
class RMGroundCoverType
{
public:
    enum ShaderStyle : uint32_t
    {
        StyleBasic = 0,
        StyleTrees = 1,
        StyleCrops = 2,
    };
    // The patch sizes of the variant counts: 1, 2, 4 and 8 terrain cells.
    static constexpr size_t PatchSizes = 4;
    // The least fade start of a type without clumps.
    static constexpr float NoFadeStart = 40.0f;

    // Every field at its default, then the element read when one is given.
    RMGroundCoverType(RMApp* application, VX5ConfigNode* element);
    ~RMGroundCoverType();
    RMGroundCoverType(const RMGroundCoverType&) = delete;
    RMGroundCoverType& operator=(const RMGroundCoverType&) = delete;

    // How much of the clump shows at the camera distance: 0 before its fade-in start, rising to 1,
    // 1 until its fade-out start, falling to 0 at its end; 0 for an index of no clump.
    float GetFade(uint32_t object, float distance) const;

    const std::string& GetName() const { return name; }
    uint32_t GetShaderStyle() const { return shaderStyle; }
    RMApp* GetApplication() const { return m_application; }

    std::string name;
    VX5Colour colour{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::unique_ptr<RMGroundCoverObject>> objects;
    // The farthest fade-out end and the nearest fade-in start of the clumps.
    float maxFadeEnd = 0.0f;
    float minFadeStart = NoFadeStart;
    bool castShadows = false;
    // Cleared when the type is too short-ranged to be drawn.
    bool enabled = true;
    std::string colourTextureName;
    // Kept with the type; no texture is loaded from it.
    std::string bumpTextureName;
    // Entry i: the variants of the patch of 2^i cells.
    std::array<uint32_t, PatchSizes> variantCounts{1, 1, 1, 1};
    uint32_t shaderStyle = StyleBasic;

private:
    RMApp* m_application;
};
