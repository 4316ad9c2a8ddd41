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
    // Whether a submesh names this type, directly or through the compound types its submeshes
    // name (looked up in the application's entity manager): a compound of it would never end.
    bool ContainsItself() const;

private:
    // Whether a submesh of this type, or of a compound type below it, names target; each type is
    // walked once (visited), so that a cycle that misses target ends too.
    bool Reaches(const VX5EntityCompoundMeshType* target, std::vector<const VX5EntityCompoundMeshType*>& visited) const;

    std::vector<VX5CompoundSubmesh> m_submeshes;
};
