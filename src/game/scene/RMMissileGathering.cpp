// RMMissileGathering: the missiles drawn this frame and their meshes read into the batch.
#include "game/scene/RMMissileGathering.h"

#include "game/units/RMEntityMissile.h"
#include "game/units/RMEntityMissileType.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5VertexMap.h"

namespace
{
constexpr uint32_t PositionMapId = 1;
constexpr uint32_t NormalMapId = 4;
constexpr uint32_t TextureMapId = 6;

// The map of the id when it has data of at least the dimension for every vertex; else null.
const VX5VertexMap* FullMap(const VX5EntityObjectMeshType& type, uint32_t id, uint32_t dimension)
{
    const VX5VertexMap* map = VX5FindVertexMapById(type.GetVertexMaps(), id);
    // Requiring data for every vertex here lets FindMesh read the maps without checking each
    // element.
    if (map == nullptr || !map->HasVertexCount(type.GetVertexCount()) || map->GetDimension() < dimension)
        return nullptr;
    return map;
}
} // namespace

bool RMMissileGathering::IsShown(const RMEntityMissile& missile)
{
    // A missile over no patch, or over a patch without terrain, counts as not shown.
    const VX5EntityTerrainPatch* terrain = missile.patch != nullptr ? missile.patch->GetTerrainPatch() : nullptr;
    return missile.state != RMEntityMissile::Impacted && terrain != nullptr && terrain->IsVisible();
}

uint32_t RMMissileGathering::Gather(RMGame::TrackedList<RMWorldObject>& missiles, RMMissileBatch& batch)
{
    uint32_t added = 0;
    for (RMWorldObject* object : missiles)
    {
        // The list holds world objects in general, so entries that are not missiles drop out here.
        auto* missile = dynamic_cast<RMEntityMissile*>(object);
        if (missile == nullptr || missile->GetMissileType() == nullptr || !IsShown(*missile))
            continue;
        const RMMissileBatch::Mesh* mesh = FindMesh(missile->GetMissileType()->GetMeshType());
        if (mesh == nullptr)
            continue;
        // A refused mesh does not end the loop, since a smaller one later in the list may still
        // fit.
        if (batch.Add(*mesh, missile->GetRenderMatrix()))
            ++added;
    }
    return added;
}

const RMMissileBatch::Mesh* RMMissileGathering::FindMesh(const VX5EntityBaseType* meshType)
{
    // The entry is made before the mesh type is examined. A type that fails a check below
    // therefore stays in the map with usable false, and later missiles of that type get null at
    // once. A null mesh type takes the same path, as its cast yields null.
    auto [entry, added] = m_meshes.try_emplace(meshType);
    MeshArrays& arrays = entry->second;
    if (!added)
        return arrays.usable ? &arrays.mesh : nullptr;
    const auto* type = dynamic_cast<const VX5EntityObjectMeshType*>(meshType);
    // The product is taken in size_t so that a large face count does not wrap in 32 bits.
    if (type == nullptr || type->GetVertexCount() == 0 || type->GetFaceCount() == 0 ||
        type->GetIndices().size() < 3 * size_t{type->GetFaceCount()})
        return nullptr;
    const VX5VertexMap* positions = FullMap(*type, PositionMapId, 3);
    const VX5VertexMap* normals = FullMap(*type, NormalMapId, 3);
    const VX5VertexMap* uvs = FullMap(*type, TextureMapId, 2);
    if (positions == nullptr || normals == nullptr || uvs == nullptr)
        return nullptr;
    const uint32_t count = type->GetVertexCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        arrays.positions.emplace_back(positions->GetFloat(i, 0), positions->GetFloat(i, 1), positions->GetFloat(i, 2));
        arrays.normals.emplace_back(normals->GetFloat(i, 0), normals->GetFloat(i, 1), normals->GetFloat(i, 2));
        arrays.uvs.emplace_back(uvs->GetFloat(i, 0), uvs->GetFloat(i, 1));
    }
    // Taken only after the arrays are filled, because growing a vector moves its data. The
    // pointers and the returned address stay valid as more types are added, since an unordered_map
    // does not move its elements when it rehashes. The indices are not copied; they remain the
    // mesh type's own, which must outlive their use here.
    arrays.mesh = RMMissileBatch::Mesh{arrays.positions.data(), arrays.normals.data(), arrays.uvs.data(), count,
                                       type->GetIndices().data(), type->GetFaceCount()};
    arrays.usable = true;
    return &arrays.mesh;
}
