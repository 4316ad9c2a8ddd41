// RMObjectSound: the condition name table.
#include "game/sound/RMObjectSound.h"

#include "game/world/RMKeyLookup.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <array>
#include <string>

namespace
{
// Position n names bit 1 << n.
const std::array<const char*, 13> LayerNames = {
    "infantryheavy", "infantrylight",     "infantryciv",      "shield", "javelins",
    "cavalry",       "grassshort",        "grasslong",        "forest", "waterdeep",
    "watershallow",  "constructionstone", "constructionwood",
};
} // namespace

uint32_t RMObjectSound::LayerTypeFromName(std::string_view name)
{
    const int32_t found = RMFindKey(LayerNames, name, RMKeyMatch::IgnoreCase);
    if (found < 0)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Unrecognized object sound layer: %s", std::string(name).c_str()));
    return 1u << found;
}
