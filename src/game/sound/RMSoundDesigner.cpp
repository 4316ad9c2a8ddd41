// RMSoundDesigner: its sound groups.
#include "game/sound/RMSoundDesigner.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <string>

void RMSoundDesigner::LoadSoundGroups(VX5ConfigNode& root)
{
    root.Rewind();
    while (root.NextChild("soundgroup"))
    {
        VX5ConfigNode& entry = *root.CurrentChild();
        if (RMSoundGroup* known = FindSoundGroup(entry.GetAttribute("name")).Get())
            known->Load(entry);
        else
            m_soundGroups.push_back(new RMSoundGroup(entry));
    }
}

void RMSoundDesigner::FindSoundGroup(SoundGroupLink& out, VX5ConfigNode& node, bool reload)
{
    const std::string name = node.GetAttribute("name");
    SoundGroupLink found = FindSoundGroup(name);
    if (!found.IsValid())
        VX5_THROW(VX5Exception, VX5FormatString("Sound Group not found: %s", name.c_str()));
    if (reload)
        found->Load(node);
    out = found;
}

RMSoundDesigner::SoundGroupLink RMSoundDesigner::FindSoundGroup(std::string_view name) const
{
    return m_soundGroups.FindIf([name](const RMSoundGroup* group)
                                { return VX5StringEqualsNoCase(group->GetName(), name); });
}
