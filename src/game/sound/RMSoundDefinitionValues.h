// RMSoundDefinitionValues: checked numbers of the sound definition files' keys.
#pragma once

#include <cstdint>
#include <string>

class VX5ConfigNode;

// The first count floats of the node's current child into out; raises VX5Exception "<owner>: the
// value of '<key>' is not a finite number." for one that is not.
void RMReadFiniteFloats(const VX5ConfigNode& node, const std::string& owner, const char* key, float* out,
                        uint32_t count);
// The current child's whole milliseconds, or fallback without a value; raises VX5Exception
// "<owner>: the value of '<key>' is negative." (times are unsigned).
uint32_t RMReadMilliseconds(const VX5ConfigNode& node, const std::string& owner, const char* key, uint32_t fallback);
// The sound detail level named by the current child: "low" 1, "high" 2, ignoring case; raises
// VX5Exception "Uknown sound detail level when parsing env sound layer: <text>" for another.
int32_t RMReadSoundDetailLevel(const VX5ConfigNode& node);
