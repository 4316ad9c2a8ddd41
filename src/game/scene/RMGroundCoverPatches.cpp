// RMGroundCover: building the patch meshes of a type and the bones of placed patches.
#include "game/scene/RMGroundCover.h"

#include "game/app/RMApp.h"
#include "game/scene/RMGroundCoverInstance.h"
#include "game/scene/RMGroundCoverMeshBuilder.h"
#include "game/scene/RMGroundCoverObject.h"
#include "game/scene/RMGroundCoverPatch.h"
#include "game/scene/RMGroundCoverTerrain.h"
#include "game/scene/RMGroundCoverType.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "platform/PlatformDebugOutput.h"

#include <array>

namespace
{
// Builds the patch meshes of a ground-cover type and computes the per-cell bones that fit a placed
// patch to its terrain. BuildAllPatchMeshes runs BuildPatchMesh for each size and variant, which
// either reuses a mesh type found under its cache name or resolves the clumps' entries, runs the
// mesh builder and writes the result to the cache. UpdateBones works per placed instance, from
// terrain samples alone, and stores its result in the instance. The bones and the built vertices
// share one cell numbering and one corner order.
constexpr const char* MeshClass = "objectmesh";

// Throws instead of returning null, both for a type without an application and for an application
// without an entity manager, so callers can use the reference directly.
VX5EntityManager& Entities(const RMGroundCoverType& type)
{
    RMApp* application = type.GetApplication();
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    if (entities == nullptr)
        VX5_THROW(VX5Exception, L"Ground cover patches need the entity manager.");
    return *entities;
}

// The cast turns a found type of another kind into null, so callers have a single failure value to
// test.
VX5EntityObjectMeshType* FindMeshType(VX5EntityManager& entities, const std::string& name)
{
    return dynamic_cast<VX5EntityObjectMeshType*>(
        entities.FindType({.className = MeshClass, .typeName = name}, VX5EntityObjectMeshType::ClassId));
}

// A new mesh entity of the type, owned by the patch.
VX5EntityObjectMesh* CreateMesh(VX5EntityManager& entities, VX5EntityObjectMeshType& type)
{
    VX5EntityBase* entity = entities.CreateFromType(&type);
    auto* mesh = dynamic_cast<VX5EntityObjectMesh*>(entity);
    if (mesh == nullptr)
    {
        // The entity may exist but be of another kind; it is deleted before the throw because
        // nothing else here holds it. Deleting null does nothing.
        delete entity;
        VX5_THROW(VX5Exception, L"Ground cover patch mesh could not be created.");
    }
    return mesh;
}

// Entries whose mesh is still unknown are looked up; every known one is cached for the shader.
void ResolveEntries(VX5EntityManager& entities, RMGroundCoverObject& clump, VX5Shader* shader)
{
    for (RMGroundCoverObjectEntry& entry : clump.entries)
    {
        // The pointer is stored in the entry, so later variants and sizes skip the lookup; a name
        // that was not found is tried again on the next call.
        if (entry.meshType == nullptr)
            entry.meshType = FindMeshType(entities, entry.meshName);
        if (auto* mesh = dynamic_cast<VX5EntityObjectMeshType*>(entry.meshType); mesh != nullptr && shader != nullptr)
            mesh->CacheShaderResources(false, shader);
    }
}
} // namespace

// Returns one pointer per entry, clump by clump in entry order. An entry without a mesh type keeps
// its place as null, so callers must check each one. No shader is passed on, so no shader
// resources are cached here.
std::vector<const VX5EntityObjectMeshType*> RMGroundCover::ResolveMeshes()
{
    VX5EntityManager& entities = Entities(m_type);
    std::vector<const VX5EntityObjectMeshType*> meshes;
    for (const std::unique_ptr<RMGroundCoverObject>& clump : m_type.objects)
    {
        ResolveEntries(entities, *clump, nullptr);
        for (const RMGroundCoverObjectEntry& entry : clump->entries)
            meshes.push_back(dynamic_cast<const VX5EntityObjectMeshType*>(entry.meshType));
    }
    return meshes;
}

void RMGroundCover::BuildAllPatchMeshes(VX5Shader* shader)
{
    if (!m_type.patches.empty())
        return;
    // Testing before the decrement lets the unsigned counter run 3, 2, 1, 0 and stop. Variant
    // counts {1, 1, 2, 1} give the list 8/0, 4/0, 4/1, 2/0, 1/0; placed patches refer to positions
    // in it, so the order must not change.
    for (size_t i = RMGroundCoverType::PatchSizes; i-- > 0;)
        for (uint32_t variant = 0; variant < m_type.variantCounts[i]; ++variant)
            BuildPatchMesh(1u << i, variant, shader);
}

void RMGroundCover::BuildPatchMesh(uint32_t size, uint32_t variant, VX5Shader* shader)
{
    VX5EntityManager& entities = Entities(m_type);
    auto patch = std::make_unique<RMGroundCoverPatch>(&m_type);
    patch->size = size;
    // A type named grass gives grass_8_0 for size 8, variant 0. The same name is used for the
    // lookup here and for the write at the end.
    const std::string cacheName = VX5FormatString("%s_%d_%d", m_type.name.c_str(), static_cast<int32_t>(size),
                                                  static_cast<int32_t>(variant));
    // With a cached type the clumps are not touched: their entries are neither resolved nor cached
    // for the shader on this path.
    if (VX5EntityObjectMeshType* cached = FindMeshType(entities, cacheName))
    {
        patch->meshClassName = MeshClass;
        patch->meshTypeName = cacheName;
        patch->mesh = CreateMesh(entities, *cached);
        m_type.patches.push_back(std::move(patch));
        return;
    }

    RMGroundCoverMeshBuilder builder(m_type.name, size);
    for (const std::unique_ptr<RMGroundCoverObject>& clump : m_type.objects)
    {
        // Has to come before AddClump, which skips entries whose mesh type is still null.
        ResolveEntries(entities, *clump, shader);
        builder.AddClump(*clump, variant);
    }
    if (builder.GetTriangleCount() == 0 || builder.GetVertexCount() == 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error generating ground cover mesh.\nMesh has no vertices or faces.\nPatch: %s, Size: %d",
                                  m_type.name.c_str(), static_cast<int32_t>(size)));
    // Only a patch that has geometry defines its type, so a failed build leaves no empty type.
    const VX5EntitySpec* spec = entities.DefineType({.className = MeshClass, .typeName = ""});
    VX5EntityObjectMeshType* generated = spec != nullptr ? FindMeshType(entities, spec->typeName) : nullptr;
    if (generated == nullptr)
        VX5_THROW(VX5Exception, L"Ground cover patch mesh type could not be defined.");
    patch->meshClassName = MeshClass;
    // The patch is named after the type just defined, taken from the returned spec, and not after
    // the cache name as on the cached path.
    patch->meshTypeName = spec->typeName;
    PlatformDebugOutput(VX5FormatString("Groundcover %s cached. Num Polys: %d, Num Vertices: %d\n", m_type.name.c_str(),
                                        static_cast<int32_t>(builder.GetTriangleCount()),
                                        static_cast<int32_t>(builder.GetVertexCount())));
    const uint32_t vertices = builder.GetVertexCount();
    VX5VertexMapList maps = builder.MakeVertexMaps();
    // TakeIndices and TakeRanges empty the builder, so the triangle count, which comes from the
    // index array, had to be read earlier.
    generated->SetGeometry(vertices, builder.TakeIndices(), builder.TakeRanges(), std::move(maps));
    patch->mesh = CreateMesh(entities, *generated);
    // Until this line a throw destroys the patch, and its destructor takes care of the mesh; from
    // here the type's list owns it. The local pointer is empty afterwards, so the cache write uses
    // the mesh type instead.
    m_type.patches.push_back(std::move(patch));
    m_cache.Write(*generated, cacheName);
}

void RMGroundCover::UpdateBones(RMGroundCoverInstance& instance, const RMGroundCoverTerrain& terrain, uint32_t size)
{
    // The bones are computed once per instance; after a change of position or terrain they stay as
    // they are until this flag is cleared.
    if (instance.bonesComputed)
        return;
    if (!terrain.HasPatch())
        VX5_THROW(VX5Exception, L"Error updating groundcover bones. Terrain patch is NULL.");
    // A patch of n cells a side has n + 1 grid points a side: size 8 needs 81 samples and 256 bone
    // floats. The check must precede the loops, which fill arrays of fixed size.
    const uint32_t side = size + 1;
    if (side * side > MaxBoneSamples || size * size * 4 > MaxBoneFloats)
        VX5_THROW(VX5Exception, L"Too many bones for ground cover patch.");
    // The first cell within its terrain patch, also for cells left of or below the map's origin.
    const auto within = [](int32_t cell) {
        // The remainder takes the sign of the cell in C++: cell -5 gives -5, which becomes 27.
        const int32_t remainder = cell % RMGroundCoverPatch::TerrainPatchCells;
        return static_cast<uint32_t>(remainder < 0 ? remainder + RMGroundCoverPatch::TerrainPatchCells : remainder);
    };
    const uint32_t c0 = within(instance.column);
    const uint32_t r0 = within(instance.row);
    std::array<float, MaxBoneSamples> heights{};
    std::array<VX5Vector3D, MaxBoneSamples> normals{};
    uint32_t k = 0;
    // Both ends are included, for the far edge of the last cell. A start at 31 with size 8 reads
    // up to 39, past the terrain patch, where RMGroundCoverTerrain turns to a neighbour or the
    // edge.
    for (uint32_t r = r0; r <= r0 + size; ++r)
        for (uint32_t c = c0; c <= c0 + size; ++c, ++k)
        {
            heights[k] = static_cast<float>(terrain.Height(c, r)) * 256.0f;
            normals[k] = terrain.Normal(c, r);
        }
    instance.bones.assign(static_cast<size_t>(size) * size * 4, 0.0f);
    for (uint32_t row = 0; row < size; ++row)
        for (uint32_t column = 0; column < size; ++column)
        {
            // With size 2 a row has 3 samples, so the cell at row 1, column 1 has a = 4 and b = 7,
            // and its corners are samples 4, 5, 7 and 8.
            const uint32_t a = side * row + column;
            const uint32_t b = a + side;
            // The sum needs no division by four, since it is normalised next.
            VX5Vector3D e = normals[a] + normals[a + 1] + normals[b] + normals[b + 1];
            // Opposed normals cancel only in broken terrain data; such a cell is taken as level.
            if (e.Length() > 0.0f)
                e.Normalize();
            else
                e = VX5Vector3D(0.0f, 1.0f, 0.0f);
            float* bone = &instance.bones[static_cast<size_t>(row * size + column) * 4];
            // Packs a corner height and a normal component into one float. The component goes from
            // -1..1 to 0..255 and so stays below the 256 that one height step is worth: height 10
            // with component 1 gives 2560 + 255 = 2815. The corners follow the order of
            // CornerWeights, and the fourth float holds a height alone.
            bone[0] = heights[a] + e.x * 127.5f + 127.5f;
            bone[1] = heights[a + 1] + e.y * 127.5f + 127.5f;
            bone[2] = heights[b] + e.z * 127.5f + 127.5f;
            bone[3] = heights[b + 1];
        }
    // Set last, so that a throw above leaves the instance to be computed on the next call.
    instance.bonesComputed = true;
}
