// RMObjectSound: the type and layer name look-ups.
#include "game/sound/RMObjectSound.h"

#include "game/world/RMKeyLookup.h"
#include "game/world/RMSoundKeys.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <array>
#include <bit>

namespace
{
// Position n names bit 1 << n.
const std::array<const char*, RMObjectSound::LayerTypeCount> LayerNames = {
    "infantryheavy", "infantrylight",     "infantryciv",      "shield", "javelins",
    "cavalry",       "grassshort",        "grasslong",        "forest", "waterdeep",
    "watershallow",  "constructionstone", "constructionwood",
};
} // namespace

int32_t RMObjectSound::TypeFromName(std::string_view text)
{
    return RMObjectSoundTypeFromName(text);
}

uint32_t RMObjectSound::LayerTypeFromName(std::string_view text)
{
    const int32_t found = RMFindKey(LayerNames, text, RMKeyMatch::IgnoreCase);
    if (found < 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Unrecognized object sound layer: %s", std::string(text).c_str()));
    return 1u << found;
}

std::string RMObjectSound::LayerTypeToName(uint32_t bit)
{
    if (!std::has_single_bit(bit))
        return std::string();
    return RMKeyAt(LayerNames, std::countr_zero(bit), "");
}
