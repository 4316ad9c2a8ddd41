// VX5EntityLoftMeshType: the loft mesh type: the cross-sections swept along each loft's path and the
// options of the sweep.
#pragma once

#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5LoftProfile.h"

#include <cstdint>
#include <memory>
#include <vector>

/*
 The definition gives, after the mesh type's keys: "open" (the profile is an open polyline),
 "faceted" (normals per edge, true by default), "numsubdivisions" (kept, 1 by default),
 "texturelength" (path distance per unit of the v texture coordinate, 500 by default),
 "numvertices" (points per profile) and one "profile" child per profile (see VX5LoftProfile),
 of which the meshes use the first. A "numvertices" of 1, below 0 or above MaxProfileVertices
 raises "Invalid loft vertex count: %d"; 0 (the default) gives a type that never builds.

 The type holds no vertex buffers of its own: each VX5EntityLoftMesh builds and keeps its
 geometry. Main thread only.
*/
class VX5EntityLoftMeshType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("LFTM");
    // Two copies of every point make a ring, and a ring must fit the 16-bit indices.
    static constexpr int32_t MaxProfileVertices = 16384;

    VX5EntityLoftMeshType(VX5App* application, VX5ConfigNode* node);
    ~VX5EntityLoftMeshType() override;

    // A VX5EntityLoftMesh of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    uint32_t GetNumVertices() const { return m_numVertices; }
    const std::vector<std::unique_ptr<VX5LoftProfile>>& GetProfiles() const { return m_profiles; }
    float GetTotalProfileLength() const { return m_totalProfileLength; }
    bool IsOpen() const { return m_open; }
    bool IsFaceted() const { return m_faceted; }
    float GetTextureLength() const { return m_textureLength; }
    int32_t GetNumSubdivisions() const { return m_numSubdivisions; }

private:
    void ReadDefinition(VX5ConfigNode& node);

    uint32_t m_numVertices = 0;
    std::vector<std::unique_ptr<VX5LoftProfile>> m_profiles;
    float m_totalProfileLength = 0.0f;
    bool m_open = false;
    bool m_faceted = true;
    float m_textureLength = 500.0f;
    int32_t m_numSubdivisions = 1;
};
