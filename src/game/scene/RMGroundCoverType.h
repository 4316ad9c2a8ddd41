// RMGroundCoverType: a ground-cover type read from "groundcover.xnt": its name, colour, textures, draw style, clumps with their fade bounds, and patch variant counts.
#pragma once

#include "game/scene/RMGroundCoverPatch.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/types/VX5Colour.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RMApp;
class RMGroundCoverObject;
class VX5ConfigNode;
class VX5Shader;

/*
 One "gcpatch" of "groundcover.xnt" (read by RMGroundCover::LoadType); the game's list owns the
 types and a type's place in it is the index that map files use. Its patch meshes are built from
 its clumps once (RMGroundCover::BuildAllPatchMeshes); their device resources and the colour
 texture are cached with every caching of the world scene and released with every release.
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

    // The reach, in world units, below which a type is too short-ranged to be drawn: the fade end +
    // a terrain patch (11.52) + 2 + the "GroundCoverLODBias" setting.
    static constexpr float MinDrawnReach = 8.0f;
    static constexpr float ReachMargin = 11.52f + 2.0f;

    // Every field at its default, then the element read when one is given.
    RMGroundCoverType(RMApp* application, VX5ConfigNode* element);
    // Releases the resources; the patches and their meshes go with the type.
    ~RMGroundCoverType();
    RMGroundCoverType(const RMGroundCoverType&) = delete;
    RMGroundCoverType& operator=(const RMGroundCoverType&) = delete;

    // How much of the clump shows at the camera distance: 0 before its fade-in start, rising to 1,
    // 1 until its fade-out start, falling to 0 at its end; 0 for an index of no clump.
    float GetFade(uint32_t object, float distance) const;

    // Disables a type too short-ranged to be drawn (for good: a later game load reads the types
    // anew); otherwise fetches the colour texture when it has none and caches every patch mesh's
    // resources for the shader.
    void CacheResources(VX5Shader* shader);
    // Lets go of the textures and the patch meshes' resources; the patches stay.
    void ReleaseResources();
    VX5TextureResource* GetColourTexture() const { return m_colourTexture.Get(); }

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
    // In building order: the variants of size 8, then of sizes 4, 2 and 1.
    std::vector<std::unique_ptr<RMGroundCoverPatch>> patches;

private:
    RMApp* m_application;
    VX5ResourceHolder<VX5TextureResource> m_colourTexture;
    // Stays empty: no texture is loaded from the bump name.
    VX5ResourceHolder<VX5TextureResource> m_bumpTexture;
};
