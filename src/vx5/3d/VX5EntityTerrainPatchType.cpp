// VX5EntityTerrainPatchType: construction, its plain entities, its class id test and its normal map.
#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/VX5Exception.h"

#include <utility>

VX5EntityTerrainPatchType::VX5EntityTerrainPatchType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* VX5EntityTerrainPatchType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool VX5EntityTerrainPatchType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

void VX5EntityTerrainPatchType::GetNormal(VX5Vector3D& out, uint32_t x, uint32_t z) const
{
    if (m_normals.empty())
    {
        out = VX5Vector3D(0.0f, 1.0f, 0.0f);
        return;
    }
    // Callers stay inside the patch; an index beyond it reads the last vertex rather than memory
    // that is not the map's.
    const size_t column = x < m_normalsX ? x : m_normalsX - 1;
    const size_t row = z < m_normalsZ ? z : m_normalsZ - 1;
    const uint8_t* packed = &m_normals[(row * m_normalsX + column) * 3];
    out.x = static_cast<float>(packed[0]) / 127.0f - 1.0f;
    out.y = static_cast<float>(packed[1]) / 510.0f + 0.5f;
    out.z = static_cast<float>(packed[2]) / 127.0f - 1.0f;
}

void VX5EntityTerrainPatchType::SetNormalMap(std::vector<uint8_t> normals, uint32_t verticesX, uint32_t verticesZ)
{
    if (!normals.empty() && normals.size() != static_cast<size_t>(verticesX) * verticesZ * 3)
        VX5_THROW(VX5Exception, L"Normal map size does not match its vertex counts.");
    m_normals = std::move(normals);
    m_normalsX = m_normals.empty() ? 0 : verticesX;
    m_normalsZ = m_normals.empty() ? 0 : verticesZ;
}
