// RMEntityTerrainPropType: reading a prop definition, its props and the report of a reference it cannot make.
#include "game/scene/RMEntityTerrainPropType.h"

#include "game/scene/RMEntityTerrainProp.h"
#include "game/world/RMSoundKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

#include <new>

// Reads one terrain prop definition into the values its props share and makes the props. The base
// type handles the node first, then Read takes the optional keys it finds; a null node leaves the
// defaults, with the sound layer at its not-found value. CreateEntity hands this type to each new
// prop, so the set of reported references serves them all.
RMEntityTerrainPropType::RMEntityTerrainPropType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node), m_soundLayer(ObjectSoundTypeNotFound)
{
    if (node != nullptr)
        Read(*node);
}

void RMEntityTerrainPropType::Read(VX5ConfigNode& node)
{
    std::string text;
    if (node.FirstChild("shadowtype") != 0)
    {
        node.ReadChildString(text);
        m_shadowType = ShadowTypeFromName(text);
    }
    if (node.FirstChild("grassdisplacementradius") != 0)
        node.ReadChildFloats(&m_grassDisplacementRadius, 1);
    if (node.FirstChild("grassdisplacementoffset") != 0)
        node.ReadChildFloats(m_grassDisplacementOffset.data(), 2);
    if (node.FirstChild("sound") != 0)
    {
        // The string may still hold the shadow type's name; cleared, it cannot pass for a sound
        // name if the read stores nothing.
        text.clear();
        node.ReadChildString(text);
        m_soundLayer = RMObjectSoundTypeFromName(text);
    }
    if (node.FirstChild("mesh") != 0)
        node.ReadClassAndType(m_mesh);
    // NextChild walks on from the node's current place, which the lookups above may have moved;
    // without the rewind, "particles" lines before that place could be missed.
    node.Rewind();
    while (node.NextChild("particles") != 0)
        ReadParticleEntry(node);
    if (node.FirstChild("spritesize") != 0)
        node.ReadChildFloats(m_spriteSize.data(), 2);
    if (node.FirstChild("spriteuvs") != 0)
        node.ReadChildFloats(m_spriteUVs.data(), 4);
}

void RMEntityTerrainPropType::ReadParticleEntry(VX5ConfigNode& node)
{
    // The offset starts at zero and the entry is added whatever Scan answers, so the list holds
    // one entry per "particles" line.
    ParticleEntry entry;
    node.Scan("%s %s %f %f %f", &entry.system.className, &entry.system.typeName, &entry.offset[0], &entry.offset[1],
              &entry.offset[2]);
    m_particles.push_back(std::move(entry));
}

int32_t RMEntityTerrainPropType::ShadowTypeFromName(const std::string& name)
{
    if (VX5StringEqualsNoCase(name, "volume"))
        return ShadowVolume;
    if (VX5StringEqualsNoCase(name, "map"))
        return ShadowMap;
    return ShadowNone;
}

VX5EntityBase* RMEntityTerrainPropType::CreateEntity()
{
    // When memory runs out this answers null instead of throwing, so the caller must check.
    return new (std::nothrow) RMEntityTerrainProp(this);
}

bool RMEntityTerrainPropType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}

bool RMEntityTerrainPropType::ReportBadReference(const VX5EntitySpec& reference, const std::string& reason)
{
    // One insert both tests and records the reference. The reason is not part of the key, so a
    // second failure of the same reference for another reason stays silent too.
    if (!m_reportedReferences.insert(reference.GetKey()).second)
        return false;
    VX5WriteLog("Terrain prop type '" + GetSpec().typeName + "' cannot make '" + reference.className + ", " +
                reference.typeName + "': " + reason);
    return true;
}
