// VX5EntityCompoundMesh: making the parts and handing on placement, updates, drawing and variables.
#include "vx5/3d/VX5EntityCompoundMesh.h"

#include "vx5/3d/VX5EntityCompoundMeshType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

VX5EntityCompoundMesh::VX5EntityCompoundMesh(VX5EntityCompoundMeshType* type) : VX5EntityMesh(type)
{
    VX5EntityManager* entities = type->GetApplication() != nullptr ? type->GetApplication()->GetEntityManager() : nullptr;
    // This must come before the first part is made: each nested compound would run this
    // constructor again without end.
    if (type->ContainsItself())
        VX5_THROW(VX5Exception, VX5FormatString("Compound mesh contains itself: %s, %s.", type->GetSpec().className.c_str(),
                                                type->GetSpec().typeName.c_str()));
    for (const VX5CompoundSubmesh& record : type->GetSubmeshes())
    {
        // A record counts as empty only when both names are empty. Without an entity manager the
        // compound simply has no parts.
        if ((record.spec.className.empty() && record.spec.typeName.empty()) || entities == nullptr)
            continue;
        std::unique_ptr<VX5EntityBase> made(entities->AddEntityFromSpec(record.spec, VX5EntityMeshType::ClassId));
        // A null result or an entity that is not a mesh is skipped; made still owns it and deletes
        // it.
        auto* mesh = dynamic_cast<VX5EntityMesh*>(made.get());
        if (mesh == nullptr)
            continue;
        // Ownership moves from made to the part record, so only one pointer deletes the mesh.
        made.release();
        // Until the compound is first placed, the part stands at its offset, as if the compound's
        // matrix were identity.
        mesh->SetWorldMatrix(record.offset);
        mesh->SetParent(this);
        m_parts.push_back(Part{std::unique_ptr<VX5EntityMesh>(mesh), record.offset});
    }
}

VX5EntityCompoundMesh::~VX5EntityCompoundMesh() = default;

bool VX5EntityCompoundMesh::SetIntProperty(uint32_t propertyId, int32_t value)
{
    // The parts' answers are dropped; the result comes from the base call alone.
    for (const Part& part : m_parts)
        part.mesh->SetIntProperty(propertyId, value);
    return VX5EntityMesh::SetIntProperty(propertyId, value);
}

bool VX5EntityCompoundMesh::SetFloatProperty(uint32_t propertyId, float value)
{
    for (const Part& part : m_parts)
        part.mesh->SetFloatProperty(propertyId, value);
    return VX5EntityMesh::SetFloatProperty(propertyId, value);
}

bool VX5EntityCompoundMesh::GetIntProperty(uint32_t propertyId, int32_t& value) const
{
    // List order decides: when parts hold different values for a number, the earliest part that
    // knows it is reported.
    for (const Part& part : m_parts)
    {
        if (part.mesh->GetIntProperty(propertyId, value))
            return true;
    }
    return VX5EntityMesh::GetIntProperty(propertyId, value);
}

bool VX5EntityCompoundMesh::GetFloatProperty(uint32_t propertyId, float& value) const
{
    for (const Part& part : m_parts)
    {
        if (part.mesh->GetFloatProperty(propertyId, value))
            return true;
    }
    return VX5EntityMesh::GetFloatProperty(propertyId, value);
}

void VX5EntityCompoundMesh::Think(float frameTime)
{
    // Only the parts are advanced; the mesh base's Think is not called.
    for (const Part& part : m_parts)
        part.mesh->Think(frameTime);
}

bool VX5EntityCompoundMesh::Draw(VX5Shader* shader, int32_t pass)
{
    const VX5App* application = GetType()->GetApplication();
    if (application == nullptr || application->GetDisplay() == nullptr)
        return false;
    // The same shader and pass go to each part, and one part failing to draw does not stop the
    // rest.
    for (const Part& part : m_parts)
        part.mesh->Draw(shader, pass);
    return true;
}

void VX5EntityCompoundMesh::SetWorldMatrix(const VX5Matrix& matrix)
{
    // Both placing calls share one path, so a nested compound placed through the virtual
    // SetWorldMatrix also moves its own parts.
    SetWorldMatrixAll(matrix);
}

void VX5EntityCompoundMesh::SetWorldMatrixAll(const VX5Matrix& matrix)
{
    // The base must be named here: a plain SetWorldMatrix call would come back to this method and
    // recurse without end.
    VX5EntityMesh::SetWorldMatrix(matrix);
    // With row vectors the offset applies first. An offset translation of (2, 0, 0) under a
    // compound translation of (10, 0, 5) puts the part at (12, 0, 5). The stored offset is never
    // changed, so repeated moves do not accumulate.
    for (const Part& part : m_parts)
        part.mesh->SetWorldMatrix(VX5Matrix::Multiply(part.offset, matrix));
}
