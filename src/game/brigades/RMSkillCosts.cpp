// RMSkillCosts: the cost table of the game rules read by the brigade's skill order.
#include "game/brigades/RMSkillCosts.h"

#include "game/world/RMGameRules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{
// The names of the brigade's skills by its own skill index; the game's cost table is kept by name.
constexpr std::array<std::string_view, 4> SkillNamesByIndex = {"initiative", "logistics", "heroics",
                                                               "engineering"};
} // namespace

int32_t RMSkillRaiseCost(uint32_t skill, uint32_t level)
{
    if (level >= RMTopSkillLevel || skill >= SkillNamesByIndex.size())
        return 0;
    const auto named = std::find(RMSkillNames.begin(), RMSkillNames.end(), SkillNamesByIndex[skill]);
    if (named == RMSkillNames.end())
        return 0;
    return g_skillCosts[static_cast<size_t>(named - RMSkillNames.begin())][level];
}
