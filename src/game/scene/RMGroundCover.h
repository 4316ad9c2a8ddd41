// RMGroundCover: the ground-cover types' reader (a "gcpatch" element into its type, each "clump" into an object), the builder of their patch meshes and the bones of placed patches.
#pragma once

#include "game/scene/RMGroundCoverCache.h"

#include <cstdint>
#include <memory>
#include <vector>

class RMGroundCoverObject;
class RMGroundCoverTerrain;
class RMGroundCoverType;
class VX5ConfigNode;
class VX5EntityObjectMeshType;
class VX5Shader;
struct RMGroundCoverInstance;

/*
 Reads "groundcover.xnt"'s elements (as XML text or in the brace form). Single-valued keys are
 looked up from the first child of their element, so their order does not matter and only the
 first counts; "clump" and "obj" are taken in document order. A value list shorter than its key
 leaves the rest at their defaults. Failures raise VX5Exception from this reader's source:
 "Unrecognized groundcover shader style (%s) in %s." (the lower-cased style and the type's name)
 and "Ground cover object name must not be empty.".
*/
class RMGroundCover
{
public:
    // Patches of a type hold at most this many bone floats (8 x 8 cells) from this many samples.
    static constexpr uint32_t MaxBoneFloats = 256;
    static constexpr uint32_t MaxBoneSamples = 81;

    // Generated patch meshes are looked for in and written to the cache's folder.
    explicit RMGroundCover(RMGroundCoverType& type, RMGroundCoverCache cache = {})
        : m_type(type), m_cache(std::move(cache))
    {
    }

    // The type's name and colour (attributes "name" and "clr"; opaque black for none or a bad
    // text), "texclr", "texbump", "castshadows", "shaderstyle" ("basic" 0, "trees" 1, "crops" 2,
    // without case), every "clump" (widening the type's fade bounds) and "numpatches" (up to four
    // variant counts).
    void LoadType(VX5ConfigNode& element);
    // A clump: "pos", "radius", "spacing", "jitter", "seed", "uvoffset", "uvscale", "faderange",
    // every "obj" ("%s %f %f %f %b %b": mesh name, weight, smallest and largest scale, the two
    // colour flags), its weights normalised and its spacing raised to the least.
    static std::unique_ptr<RMGroundCoverObject> LoadObject(VX5ConfigNode& element);


    // Every patch of the type, unless it has some already: the variants of size 8 in order, then
    // those of sizes 4, 2 and 1.
    void BuildAllPatchMeshes(VX5Shader* shader);
    // One patch of size x size cells, appended to the type's patches. An object mesh known to the
    // entity manager under the cache name "%s_%d_%d" (type name, size, variant) is used as it is;
    // otherwise a new anonymous one is generated from the clumps (their meshes resolved and cached
    // for the shader), "Groundcover %s cached. Num Polys: %d, Num Vertices: %d\n" goes to the
    // debugger output and the definition is written into the cache under the cache name. Raises
    // the builder's limit error and "Error generating ground cover mesh.\nMesh has no vertices or
    // faces.\nPatch: %s, Size: %d"; the patch is then not appended.
    void BuildPatchMesh(uint32_t size, uint32_t variant, VX5Shader* shader);
    // The bones of a placed patch of size x size cells, computed once: per cell four floats, each
    // 256 x a corner's height sample plus a component of the cell's mean normal in 0..255 (the
    // fourth corner's height alone). Raises "Error updating groundcover bones. Terrain patch is
    // NULL." without a terrain patch and "Too many bones for ground cover patch." past the limits.
    static void UpdateBones(RMGroundCoverInstance& instance, const RMGroundCoverTerrain& terrain, uint32_t size);
    // The meshes the type's entries name, in clump and entry order, each looked up once (null for
    // a name of no object mesh); the entries keep what was found.
    std::vector<const VX5EntityObjectMeshType*> ResolveMeshes();

private:
    RMGroundCoverType& m_type;
    RMGroundCoverCache m_cache;
};
