// RMSoundDesigner: its sound groups.
#include "game/sound/RMSoundDesigner.h"

#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileReference.h"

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

bool RMSoundDesigner::LoadSoundGroupFile(VX5App& application)
{
    // Read and binary, as every definition file.
    constexpr uint32_t ReadFlags = 5;
    VX5FileManager* files = application.GetFileManager();
    if (files == nullptr)
        return false;
    const VX5ConfigFilePtr file(files->LoadFile(VX5FileReference(SoundGroupFile), ReadFlags));
    if (file == nullptr)
        return false;
    VX5ConfigNode root(&application, "soundgroups");
    if (root.Load(file.get(), "soundgroups", 0) == 0)
        return false;
    LoadSoundGroups(root);
    return true;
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
