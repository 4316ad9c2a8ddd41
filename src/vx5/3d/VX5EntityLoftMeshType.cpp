// VX5EntityLoftMeshType: the definition and its profiles.
#include "vx5/3d/VX5EntityLoftMeshType.h"

#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

// Reads the sweep's options and cross-sections from the definition once, during construction, and
// afterwards serves them through the getters. The base constructor takes the mesh keys first, then
// ReadDefinition fills the fields that entities made by CreateEntity can read through their type
// pointer. A null node leaves the defaults in place: no vertices and no profiles.
VX5EntityLoftMeshType::VX5EntityLoftMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
    if (node != nullptr)
        ReadDefinition(*node);
}

VX5EntityLoftMeshType::~VX5EntityLoftMeshType()
{
    m_profiles.clear();
    // Inside a destructor this call resolves to the mesh type's version, not to an override in a
    // class derived from this one.
    ReleaseResources();
}

void VX5EntityLoftMeshType::ReadDefinition(VX5ConfigNode& node)
{
    if (node.FirstChild("open"))
        node.ReadChildBool(m_open);
    if (node.FirstChild("faceted"))
        node.ReadChildBool(m_faceted);
    if (node.FirstChild("numsubdivisions"))
        node.ReadChildInts(&m_numSubdivisions, 1);
    if (node.FirstChild("texturelength"))
        node.ReadChildFloats(&m_textureLength, 1);
    if (node.FirstChild("numvertices"))
    {
        int32_t count = 0;
        node.ReadChildInts(&count, 1);
        // One point has no edge to take a normal from, and a negative count is no count.
        if (count == 1 || count < 0 || count > MaxProfileVertices)
            VX5_THROW(VX5Exception, VX5FormatString("Invalid loft vertex count: %d", count));
        m_numVertices = static_cast<uint32_t>(count);
    }
    // Profiles are read last because Read needs the point count and ComputeNormals needs the open
    // and faceted flags.
    for (uint32_t found = node.FirstChild("profile"); found != 0; found = node.NextChild("profile"))
    {
        VX5ConfigNode* child = node.CurrentChild();
        auto profile = std::make_unique<VX5LoftProfile>();
        // A profile that fails to read is dropped before it can add to the total length.
        if (!profile->Read(*child, m_numVertices))
            continue;
        m_totalProfileLength += profile->length;
        profile->ComputeNormals(m_open, m_faceted);
        m_profiles.push_back(std::move(profile));
    }
}

VX5EntityBase* VX5EntityLoftMeshType::CreateEntity()
{
    return new VX5EntityLoftMesh(this);
}

bool VX5EntityLoftMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}
