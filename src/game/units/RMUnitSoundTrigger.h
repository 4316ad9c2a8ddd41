// RMUnitSoundTrigger: one sound that a unit action or a missile impact on a unit plays.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class RMSoundDesigner;
class RMSoundGroup;
class VX5ConfigNode;

// The record of a "soundtrigger" or "missileimpactsoundtrigger" entry. Action control decides from
// the probability and condition bits whether it fires, and plays its groups after its delay.
struct RMUnitSoundTrigger
{
    // A frame of a definition is 1/30 second.
    static constexpr float MillisecondsPerFrame = 33.333332f;

    // The object sound (RMSoundKeys' object sound order).
    int32_t sound = 0;
    // 1.0 and above always fires.
    float probability = 1.0f;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMSoundGroup>> soundgroups;
    // Delay in milliseconds from the moment the trigger is played.
    float time = 0.0f;
    // Condition bits (RMObjectSound): one of flags must be present, none of notflags (0: none).
    uint16_t flags = 0;
    uint16_t notflags = 0;

    // Reads a trigger entry: its attribute "sound", "probability", "flags", "notflags", "frame"
    // (before "time") and every "soundgroup" child, found in designer by its attribute "name".
    // Raises VX5Exception "Unrecognized sound type in trigger: <sound>", "Sound Group not found:
    // <name>" (also when there is no designer) and what the condition names raise.
    static std::unique_ptr<RMUnitSoundTrigger> Read(VX5ConfigNode& node, RMSoundDesigner* designer);
};

using RMUnitSoundTriggerList = std::vector<std::unique_ptr<RMUnitSoundTrigger>>;

// Replaces list with a trigger read from every child of node named name, in file order.
void RMReadSoundTriggers(VX5ConfigNode& node, const char* name, RMSoundDesigner* designer,
                         RMUnitSoundTriggerList& list);
