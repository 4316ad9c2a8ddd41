// VX5EntityCompoundMeshType: the compound mesh type: the list of submeshes, each an entity spec and its
// offset, that every compound of the type is made of.
#pragma once

#include "vx5/3d/VX5CompoundSubmesh.h"
#include "vx5/3d/VX5EntityMeshType.h"

#include <vector>

/*
 Every "submesh" child of the definition gives one record, in order: "offsetmat", 16 floats row
 after row (a shorter list sets the leading entries and keeps the identity's in the rest), and
 "meshent", the part's class and type (or an inline definition). The type itself holds no
 geometry: the owner caches each part's type for its shader. Main thread only.
*/
class VX5EntityCompoundMeshType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("CMPM");

    VX5EntityCompoundMeshType(VX5App* application, VX5ConfigNode* node);
    // Releases the resources.
    ~VX5EntityCompoundMeshType() override;

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    const std::vector<VX5CompoundSubmesh>& GetSubmeshes() const { return m_submeshes; }

private:
    std::vector<VX5CompoundSubmesh> m_submeshes;
};
