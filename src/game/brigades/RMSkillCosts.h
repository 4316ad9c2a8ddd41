// RMSkillCosts: the skill points that raising a brigade's skill costs.
#pragma once

#include <cstdint>

// The top skill level: a skill there cannot be raised.
inline constexpr uint32_t RMTopSkillLevel = 4;

// The points it takes to raise the skill (by the brigade's skill index: initiative, logistics,
// heroics, engineering) from the level, as the game rules' cost table gives them; 0 at the top
// level or above, and for a skill index past the four.
int32_t RMSkillRaiseCost(uint32_t skill, uint32_t level);
