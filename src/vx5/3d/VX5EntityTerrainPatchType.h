// VX5EntityTerrainPatchType: the terrain patch type, as far as the entity manager needs it: its class id
// "TPCH".
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/types/VX5Vector3D.h"

#include <vector>

// Stands in for the terrain patch type until the mesh and terrain layer is built: it reads nothing of its
// definition beyond the variables, and its entities are plain entities. Of the terrain data it keeps
// the packed normal map (three bytes a vertex, row-major by z), which the terrain layer will read
// from the map file and which is set directly until then.
class VX5EntityTerrainPatchType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("TPCH");

    VX5EntityTerrainPatchType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    // The terrain normal at vertex (x, z): nx = byte0 / 127 - 1, ny = byte1 / 510 + 0.5,
    // nz = byte2 / 127 - 1; straight up, (0, 1, 0), without a normal map. The caller passes
    // vertex indexes inside the patch.
    void GetNormal(VX5Vector3D& out, uint32_t x, uint32_t z) const;
    // The packed normals of verticesX x verticesZ vertices (3 bytes each); an empty map removes it.
    // Raises VX5Exception when the byte count does not match the vertex counts.
    void SetNormalMap(std::vector<uint8_t> normals, uint32_t verticesX, uint32_t verticesZ);

private:
    std::vector<uint8_t> m_normals;
    uint32_t m_normalsX = 0;
    uint32_t m_normalsZ = 0;
};
