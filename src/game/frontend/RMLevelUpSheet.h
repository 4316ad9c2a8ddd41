// RMLevelUpSheet: the level-up sheet of one brigade: the game's template with its macros filled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class RMBrigade;

/*
 Fills the template "LevelUp::Contents" for the brigade: its portrait and name, the names of its
 four skill levels, the message with its points and its experience within the experience level,
 and for each skill below the top level its description, cost, effects now and at the next level
 and, when affordable, the link that raises it ("#fff"; "#f00" when not affordable). Macros are
 replaced one after another over the whole text; a replacement is never searched again, but the
 macros an earlier step inserted are filled by the later steps. The texts are the game's strings,
 whose errors pass to the caller. Main thread only; holds nothing.
*/
class RMLevelUpSheet
{
public:
    // The filled template text.
    static std::wstring Build(RMBrigade& brigade);

    // The experience reached within the current experience level and the span of that level, by
    // the rising thresholds; at or past the last level the last level's span is taken.
    static void ExperienceInLevel(const std::vector<float>& thresholds, uint32_t level, float experience,
                                  int32_t& within, int32_t& span);
    // 100 x bonus, rounded to the nearest whole number.
    static int32_t Percent(float bonus);
};
