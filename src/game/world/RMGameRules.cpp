// RMGameRules: the rule tables, their key names and their values at program start.
#include "game/world/RMGameRules.h"

#include "game/world/RMGameKeys.h"

// Gives storage to the rule values that the rest of the game reads, and to the key names that give
// the table positions their meaning. RMRuleConstantIndex compares a key with the names, and the
// position it returns selects the float in g_ruleConstants, so names and values are parallel
// arrays tied by order alone. Colours and dates that have a default start from the constants in
// the unnamed namespace, and RMResetGameRules puts the same ones back. The state is global, so a
// reset takes effect for every reader at once.
const std::array<const char*, RMRuleConstantCount> RMRuleConstantNames = {
    "constunitsupplyconsumption",
    "constboatsupplyconsumption",
    "constcampingsupplyreduction",
    "constshrinesupplyreduction",
    "constcitysupplyreduction",
    "constbrigadetransferrate",
    "constcargotransferrate",
    "constwinterfarmrate",
    "constspringfarmrate",
    "constsummerfarmrate",
    "constfallfarmrate",
    "constfarmsetfirework",
    "constfarmhealdays",
    "constmoralehealrate",
    "constmoralelowsupplybuff",
    "constmoraleheroicsbuff",
    "constmoraleshrinebuff",
    "constmoralebrigadebuff",
    "constmoralebrigadecombatbuff",
    "constmoralemaxbrigaderange",
    "constmoralemaxbrigadethreat",
    "constmoralemissilebuff",
    "constmoraleunpaidbuff",
    "constmissilemoraledamage",
    "constcatapultmoraledamage",
    "constfriendlyroutmoraledamage",
    "constenemyroutmoralebuff",
    "constbrigaderebeldays",
    "constcatapultsiegedamage",
    "constunithealrate",
    "constdestructmult",
    "constsiegedamageperday",
    "constsiegehealperday",
    "constcityrebeldays",
    "constcityrebelhealdays",
    "constcityrebeldelay",
    "constwall1defenseval",
    "constwall2defenseval",
    "constwall1constructdays",
    "constwall2constructdays",
    "constwall1cost",
    "constwall2cost",
    "constminwallpop",
    "constcitycatapultrange",
    "constfortcatapultrange",
    "constcatapultunitdamage",
    "constcampstartdays",
    "constcampenddays",
    "constincomepercitypopperday",
    "constvillaincomeperday",
    "constmineincomeperday",
    "consttraderouteincomeperday",
    "constshrineincomeperday",
    "constfortcostperday",
    "constoutpostcostperday",
    "constcitygarrisonsize",
    "constfortgarrisonsize",
    "constvillagarrisonsize",
    "constfiringratepercitygarrisonunit",
    "constfiringrateperfortgarrisonunit",
    "consttraderoutebuildkmperday",
    "consttraderouteblockdays",
    "constdaystillunitdecay",
    "constunitdecaydays",
    "constminfarmharvestrate",
    "constminfarmburnrate",
    "constcityviewrange",
    "constinitiativeviewrange",
    "constskillpointsperlevel",
};

// Parallel to g_ruleColours: moving a name here without its readers changes which colour a fixed
// index gives.
const std::array<const char*, RMRuleColourCount> RMRuleColourNames = {
    "clrselectfriendly",       "clrselectenemy", "clrselectneutral", "clrfriendlymissilerange",
    "clrenemymissilerange",    "clrsupply",      "clrbuff",
};

// The position is also the row in g_skillCosts, so the four costs of "logistics" are
// g_skillCosts[2].
const std::array<const char*, RMSkillCount> RMSkillNames = {"initiative", "heroics", "logistics", "engineering"};

namespace
{
const VX5Colour GoodNews(0.0f, 1.0f, 0.0f, 0.5f);
const VX5Colour BadNews(1.0f, 0.0f, 0.0f, 0.5f);
const VX5Colour NeutralNews(0.0f, 0.0f, 0.0f, 0.5f);
constexpr float PlantingDate = 90.0f;
constexpr float HarvestDate = 270.0f;
// Halfway between planting and harvest: (90 + 270) / 2 = 180.
constexpr float MilkRipeDate = 180.0f;
} // namespace

std::array<float, RMRuleConstantCount> g_ruleConstants{};
std::array<VX5Colour, RMRuleColourCount> g_ruleColours{};
// Copied from the constants above, which must stay defined first: objects in one source file are
// initialised in the order of their definitions.
VX5Colour g_goodNewsColour = GoodNews;
VX5Colour g_badNewsColour = BadNews;
VX5Colour g_neutralNewsColour = NeutralNews;
float g_plantingDate = PlantingDate;
float g_harvestDate = HarvestDate;
float g_milkRipeDate = MilkRipeDate;
VX5EntitySpec g_cityMiniature;
VX5EntitySpec g_walledCityMiniature;
std::wstring g_campaignCityTag;
std::vector<float> g_experienceLevels;
std::array<std::array<int32_t, 4>, RMSkillCount> g_skillCosts{};
std::array<RMBrigadeType*, 6> g_specialBrigadeTypes{};
std::array<VX5EntityBaseType*, RMParticleTypeCount> g_particleTypes{};

// Ties the literal 6 of the array above to the list of special types, so a longer list stops the
// build.
static_assert(SpecialBrigadeTypeCount == 6);

// Exact, case-sensitive linear search: "constwall1cost" gives 40, "ConstWall1Cost" gives -1, which
// RMRuleConstantAt reads as 0.0.
int32_t RMRuleConstantIndex(std::string_view name)
{
    // Relies on a full name table: a count raised without a new name leaves a null entry, and
    // comparing a string_view with null is undefined.
    for (uint32_t i = 0; i < RMRuleConstantCount; ++i)
        if (name == RMRuleConstantNames[i])
            return static_cast<int32_t>(i);
    return -1;
}

RMCampaignFigures g_campaignFigures;

// Has to run before the rules file is read, since it wipes what the reading filled in.
void RMResetGameRules()
{
    g_campaignFigures = RMCampaignFigures();
    g_ruleConstants.fill(0.0f);
    g_ruleColours.fill(VX5Colour());
    g_goodNewsColour = GoodNews;
    g_badNewsColour = BadNews;
    g_neutralNewsColour = NeutralNews;
    g_plantingDate = PlantingDate;
    g_harvestDate = HarvestDate;
    g_milkRipeDate = MilkRipeDate;
    g_cityMiniature = VX5EntitySpec();
    g_walledCityMiniature = VX5EntitySpec();
    g_campaignCityTag.clear();
    g_experienceLevels.clear();
    for (auto& costs : g_skillCosts)
        costs.fill(0);
    // The pointers are dropped without a delete: these tables do not own the types.
    g_specialBrigadeTypes.fill(nullptr);
    g_particleTypes.fill(nullptr);
}
