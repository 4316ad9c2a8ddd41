// RMUnitSoundTrigger: reading a trigger entry.
#include "game/units/RMUnitSoundTrigger.h"

#include "game/sound/RMSoundDesigner.h"
#include "game/sound/RMSoundGroup.h"
#include "game/world/RMSoundKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <string>

// Turns configuration entries into owned trigger records. RMReadSoundTriggers empties the list and
// has Read build one record per matching child; if Read throws, the list keeps the triggers
// completed before that entry.
std::unique_ptr<RMUnitSoundTrigger> RMUnitSoundTrigger::Read(VX5ConfigNode& node, RMSoundDesigner* designer)
{
    auto trigger = std::make_unique<RMUnitSoundTrigger>();
    const std::string soundName = node.GetAttribute("sound");
    const int32_t sound = RMObjectSoundTypeFromName(soundName);
    if (sound == ObjectSoundTypeNotFound)
        VX5_THROW(VX5Exception, VX5FormatString("Unrecognized sound type in trigger: %s", soundName.c_str()));
    trigger->sound = sound;
    if (node.FirstChild("probability"))
        node.ReadChildFloats(&trigger->probability, 1);
    if (node.FirstChild("flags"))
        trigger->flags = static_cast<uint16_t>(RMReadConditionBits(node));
    if (node.FirstChild("notflags"))
        trigger->notflags = static_cast<uint16_t>(RMReadConditionBits(node));
    float value = 0.0f;
    // A readable frame wins over time: frame 15 gives about 500 milliseconds. When the frame is
    // absent or yields no number, time is tried, and without either the delay stays 0.
    if (node.FirstChild("frame") && node.ReadChildFloats(&value, 1))
        trigger->time = value * MillisecondsPerFrame;
    else if (node.FirstChild("time"))
        node.ReadChildFloats(&trigger->time, 1);
    node.Rewind();
    while (node.NextChild("soundgroup"))
    {
        VX5ConfigNode& entry = *node.CurrentChild();
        // Checked inside the loop, so a trigger without sound groups loads even when there is no
        // designer.
        if (designer == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Sound Group not found: %s", entry.GetAttribute("name").c_str()));
        // The element is added first because FindSoundGroup is handed the list's own iterator to
        // work on.
        trigger->soundgroups.emplace_back();
        designer->FindSoundGroup(trigger->soundgroups.back(), entry, false);
    }
    return trigger;
}

void RMReadSoundTriggers(VX5ConfigNode& node, const char* name, RMSoundDesigner* designer,
                         RMUnitSoundTriggerList& list)
{
    list.clear();
    node.Rewind();
    while (node.NextChild(name))
    {
        VX5ConfigNode& entry = *node.CurrentChild();
        list.push_back(RMUnitSoundTrigger::Read(entry, designer));
    }
}
