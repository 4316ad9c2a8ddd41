// RMSoundDefinitionValues: checked numbers of the sound definition files' keys.
#include "game/sound/RMSoundDefinitionValues.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>

// Reads numbers from the current child of a definition node and raises an error naming the owner
// and key rather than passing on a value the sound code can't use. The floats are checked after
// all are read, so out may already hold the bad value when the error is raised.
void RMReadFiniteFloats(const VX5ConfigNode& node, const std::string& owner, const char* key, float* out,
                        uint32_t count)
{
    node.ReadChildFloats(out, count);
    for (uint32_t i = 0; i < count; ++i)
        if (!std::isfinite(out[i]))
            VX5_THROW(VX5Exception,
                      VX5FormatString("%s: the value of '%s' is not a finite number.", owner.c_str(), key));
}

uint32_t RMReadMilliseconds(const VX5ConfigNode& node, const std::string& owner, const char* key, uint32_t fallback)
{
    int32_t value = 0;
    if (node.ReadChildInts(&value, 1) == 0)
        return fallback;
    // Tested before the cast, because -1 would otherwise become 4294967295 ms, a wait of about 49
    // days.
    if (value < 0)
        VX5_THROW(VX5Exception, VX5FormatString("%s: the value of '%s' is negative.", owner.c_str(), key));
    return static_cast<uint32_t>(value);
}

int32_t RMReadSoundDetailLevel(const VX5ConfigNode& node)
{
    std::string level;
    node.ReadChildString(level);
    if (VX5StringEqualsNoCase(level, "low"))
        return 1;
    if (VX5StringEqualsNoCase(level, "high"))
        return 2;
    VX5_THROW(VX5Exception,
              VX5FormatString("Uknown sound detail level when parsing env sound layer: %s", level.c_str()));
}
