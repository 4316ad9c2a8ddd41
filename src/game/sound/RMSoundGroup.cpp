// RMSoundGroup: reading a group entry.
#include "game/sound/RMSoundGroup.h"

#include "game/sound/RMObjectSound.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5ValueKinds.h"

RMSoundGroup::RMSoundGroup(VX5ConfigNode& node) : m_name(node.GetAttribute("name"))
{
    if (m_name.empty())
        VX5_THROW(VX5Exception, "Sound group without a name.");
    Load(node);
}

void RMSoundGroup::Load(VX5ConfigNode& node)
{
    m_probability = 1.0f;
    if (node.FirstChild("probability"))
        node.ReadChildFloats(&m_probability, 1);
    m_flags = node.FirstChild("flags") ? RMReadConditionBits(node) : 0;
    m_notFlags = node.FirstChild("notflags") ? RMReadConditionBits(node) : 0;
    m_sounds.clear();
    node.Rewind();
    while (node.NextChild("sound"))
    {
        std::string file;
        if (node.ReadChildString(file) && !file.empty())
            m_sounds.push_back(file);
    }
}

uint32_t RMReadConditionBits(const VX5ConfigNode& node)
{
    const VX5ConfigNode* child = node.CurrentChild();
    if (child == nullptr)
        return 0;
    uint32_t bits = 0;
    for (uint32_t i = 0; i < child->GetValueCount(); ++i)
    {
        std::string name;
        if (child->ReadValueAt(i, &name, VX5ValueKindString, 0))
            bits |= RMObjectSound::LayerTypeFromName(name);
    }
    return bits;
}
