// RMGameRules: the process-wide game-rule values that the rules file "globals.xnt" fills.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/types/VX5Colour.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class RMBrigadeType;
class VX5EntityBaseType;

/*
 The rule values that readers in every part of the game index by position. The running game's
 constructor zeroes the rule table; the rules file (RMGame::LoadGlobals) overwrites what it gives
 and leaves the rest. Main thread only.
*/

// The 69 rule constants, by the position of their key in RMRuleConstantNames.
constexpr uint32_t RMRuleConstantCount = 69;
extern const std::array<const char*, RMRuleConstantCount> RMRuleConstantNames;
extern std::array<float, RMRuleConstantCount> g_ruleConstants;
// The position of a rule constant's key, or -1 for a name not in the table.
int32_t RMRuleConstantIndex(std::string_view name);
// The rule constant at a key's position from RMRuleConstantIndex; 0.0 for -1, a key the table
// does not have. Readers asked often look the position up once and keep it.
inline float RMRuleConstantAt(int32_t index)
{
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}
// The rule constant of that key; 0.0 for a key the table does not have.
inline float RMRuleConstant(std::string_view name)
{
    return RMRuleConstantAt(RMRuleConstantIndex(name));
}

// The seven colours: selection rings, missile ranges, supply and buffs; all components 0 at start.
constexpr uint32_t RMRuleColourCount = 7;
extern const std::array<const char*, RMRuleColourCount> RMRuleColourNames;
extern std::array<VX5Colour, RMRuleColourCount> g_ruleColours;

// The news colours: good, bad, neutral.
extern VX5Colour g_goodNewsColour;
extern VX5Colour g_badNewsColour;
extern VX5Colour g_neutralNewsColour;

// The farming dates in game days, and the sheep season (days 0 to 90 of the year), which no key
// sets. The length of a game day and of the year are kept by the game time (RMGameTime).
extern float g_plantingDate;
extern float g_harvestDate;
extern float g_milkRipeDate;
constexpr float RMSheepSeasonStart = 0.0f;
constexpr float RMSheepSeasonEnd = 90.0f;

// The city miniatures of the world scene.
extern VX5EntitySpec g_cityMiniature;
extern VX5EntitySpec g_walledCityMiniature;
// "campaigncitytag": the script tag of the campaign's city whose loss to the player is told by a
// caption of its own; empty (the default) for none.
extern std::wstring g_campaignCityTag;

// The experience thresholds, rising.
extern std::vector<float> g_experienceLevels;
// The four costs of each skill, in the order initiative, heroics, logistics, engineering.
constexpr uint32_t RMSkillCount = 4;
extern const std::array<const char*, RMSkillCount> RMSkillNames;
extern std::array<std::array<int32_t, 4>, RMSkillCount> g_skillCosts;

// The special brigade types of SpecialBrigadeTypes and the six particle-system types
// ("bloodparticles", "brigadedustparticles", "idlewaveparticles", "shipmovementwaveparticles",
// "movementwaveparticles", "splashparticles"); null when the type is not defined.
extern std::array<RMBrigadeType*, 6> g_specialBrigadeTypes;
constexpr uint32_t RMParticleTypeCount = 6;
extern std::array<VX5EntityBaseType*, RMParticleTypeCount> g_particleTypes;

// The campaign's figures the HUD looks for: the capital city's script tag ("capitalcity"), the
// king's brigade tag ("kingbrigade"), the script tags of the enemy leader's brigade and of his
// escorts ("enemyleadertags", separated by commas) and the name of the game string shown when one
// of them is first seen ("enemyleadertip"). Empty where the rules file names none; the tags are
// matched without regard to letter case.
struct RMCampaignFigures
{
    std::wstring capitalCity;
    std::wstring kingBrigade;
    std::vector<std::wstring> enemyLeaderTags;
    std::string enemyLeaderTip;
};
extern RMCampaignFigures g_campaignFigures;

// Puts every value back to its state at program start (the rule table zeroed).
void RMResetGameRules();
