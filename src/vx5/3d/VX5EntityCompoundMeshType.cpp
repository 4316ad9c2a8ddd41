// VX5EntityCompoundMeshType: reading the submeshes.
#include "vx5/3d/VX5EntityCompoundMeshType.h"

#include "vx5/3d/VX5EntityCompoundMesh.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"

#include <algorithm>

namespace
{
VX5CompoundSubmesh ReadSubmesh(VX5ConfigNode& node)
{
    VX5CompoundSubmesh record;
    if (node.FirstChild("offsetmat"))
    {
        const VX5ConfigNode* child = node.CurrentChild();
        // The numbers may be the node's own values or separate children; the children are counted
        // only when there are no values.
        const uint32_t available = child->GetValueCount() > 0 ? child->GetValueCount()
                                                              : static_cast<uint32_t>(child->GetChildren().size());
        // The limit keeps a longer list from running past the local array and the matrix.
        const uint32_t count = std::min<uint32_t>(available, 16);
        float values[16] = {};
        // Only the numbers read are copied. A list of 12 replaces the first three rows and leaves
        // the fourth, the translation, at identity; a failed read leaves the whole matrix alone.
        if (count > 0 && node.ReadChildFloats(values, count))
            std::copy(values, values + count, &record.offset.m[0][0]);
    }
    // Without this child the spec stays empty, and the compound makes no part for the record.
    if (node.FirstChild("meshent"))
        node.ReadClassAndType(record.spec);
    return record;
}
} // namespace

VX5EntityCompoundMeshType::VX5EntityCompoundMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
    if (node == nullptr)
        return;
    // The walk must start at the first child, wherever the base constructor left the node's
    // position.
    node->Rewind();
    while (node->NextChild("submesh"))
        m_submeshes.push_back(ReadSubmesh(*node->CurrentChild()));
}

VX5EntityCompoundMeshType::~VX5EntityCompoundMeshType()
{
    ReleaseResources();
}

VX5EntityBase* VX5EntityCompoundMeshType::CreateEntity()
{
    // The caller receives ownership of the new entity, whose constructor may raise.
    return new VX5EntityCompoundMesh(this);
}

bool VX5EntityCompoundMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}

bool VX5EntityCompoundMeshType::ContainsItself() const
{
    // Each question starts with a fresh list, so later changes to the known types are taken into
    // account.
    std::vector<const VX5EntityCompoundMeshType*> visited;
    return Reaches(this, visited);
}

bool VX5EntityCompoundMeshType::Reaches(const VX5EntityCompoundMeshType* target,
                                        std::vector<const VX5EntityCompoundMeshType*>& visited) const
{
    const VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    // Names cannot be looked up without a manager, and a compound makes no parts then either.
    if (entities == nullptr)
        return false;
    // The type is recorded before its submeshes are walked, so a cycle leading back to it is cut.
    visited.push_back(this);
    for (const VX5CompoundSubmesh& record : m_submeshes)
    {
        const auto* part = dynamic_cast<const VX5EntityCompoundMeshType*>(entities->FindType(record.spec, VX5FourCC("UNKN")));
        // An unknown type or one that is not a compound ends this branch.
        if (part == nullptr)
            continue;
        // This test must precede the visited test, because the target is itself in the list from
        // the first call. For A → B → A it answers true. For A → B → C → B it answers false for A,
        // as B is already visited; that cycle is found when B is made.
        if (part == target)
            return true;
        if (std::find(visited.begin(), visited.end(), part) == visited.end() && part->Reaches(target, visited))
            return true;
    }
    return false;
}
