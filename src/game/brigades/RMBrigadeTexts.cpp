// RMBrigade: its texts: the title, the status codes of its status lines, their texts and their rollover tooltips with the morale, food and skill lines.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeRanks.h"
#include "game/brigades/RMBrigadeStatusCodes.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMHoldingTexts.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
using namespace RMBrigadeStatusCodes;

// The buff kinds that the texts tell of.
constexpr uint32_t LogisticsBuff = 7;
// These kinds are tested with HasTypeFlag. The rebellion kind gives no line of its own; it decides
// whether a slave band shows any unrest.
constexpr uint32_t MoraleBuff = 10;
constexpr uint32_t RebellionBuff = 24;

// Indices into skillLevels and generalSkillLevels, which share one order. They are not the status
// codes; SkillLines translates between the two.
constexpr uint32_t SkillInitiative = 0;
constexpr uint32_t SkillLogistics = 1;
constexpr uint32_t SkillHeroics = 2;
constexpr uint32_t SkillEngineering = 3;

// Turns daily rates into the weekly ones the tooltips show: 2 a day reads as 10 a week.
constexpr float DaysPerWeek = 5.0f;
constexpr float Percent = 100.0f;
// In supply units, not a share of the store: below a tenth of one unit the food line turns to the
// bad colour.
constexpr float FoodLow = 0.1f;
// A skill bonus of 0.3 reads as 3.0 seconds more running.
constexpr float RunSecondsPerBonus = 10.0f;
constexpr uint32_t AllReductions = 0xFF;

constexpr const auto& RankKeys = RMBrigadeRankKeys;

// The unrest of a slave band: its words and colour by level.
struct UnrestWords
{
    // Both point at string literals, so a copy of the struct owns nothing and stays valid.
    const wchar_t* words;
    const wchar_t* colour;
};
// The band that rebels with high morale is the closest to breaking out: it shows the strongest
// warning rather than nothing.
constexpr std::array<UnrestWords, 5> UnrestLevels = {{
    {L"None", L"#fff"},
    {L"Low", L"#ff0"},
    {L"Moderate", L"#fa0"},
    {L"High", L"#f50"},
    {L"Very high", L"#f00"},
}};

// Values for %CLR%. Where more than one could apply, the bad colour wins over the helped one.
constexpr const wchar_t* ColourBad = L"#f00";
constexpr const wchar_t* ColourHelped = L"#66f";
constexpr const wchar_t* ColourPlain = L"#fff";

// The pieces of a buff line.
constexpr const wchar_t* LineOpening = L"<dd><p style=\"margin-bottom:0.1\">";
// Closes the tags of LineOpening in reverse order; a change to one needs the same change in the
// other.
constexpr const wchar_t* LineClosing = L"</p></dd>\n";
constexpr const wchar_t* MoraleImage = L"<img src=\"pedia_BuffMorale\"/>&nbsp;";
constexpr const wchar_t* StarImage = L"<img src=\"pedia_SilverStar.png\"/>&nbsp;";
constexpr const wchar_t* GeneralImage = L"<img src=\"pedia_GeneralPortrait\"/>&nbsp;";
constexpr const wchar_t* CampingImage = L"<img src=\"pedia_BuffCamping\"/>&nbsp;";
constexpr const wchar_t* LogisticsImage = L"<img src=\"pedia_BuffLogistics\"/>&nbsp;";

using RMHoldingTexts::SetBasic;
using RMHoldingTexts::SetNoText;

// The name is turned into an index in the game's string table, and the text keeps that index with
// the table rather than the words.
void SetGameString(VX5MacroString& text, const std::string& name)
{
    text.SetString(RMHoldingTexts::Index(name), VX5LanguageGameTable);
}

// Fills a placeholder with another entry of the string table, where SetArgument is used for plain
// numbers and words.
void SetGameStringArgument(VX5MacroString& text, const wchar_t* argument, const std::string& name)
{
    text.SetStringArgument(argument, RMHoldingTexts::Index(name), VX5LanguageGameTable);
}

// floor(x + 0.5), not below 0.
uint32_t Rounded(float value)
{
    // 12.4 gives 12, 12.5 gives 13 and -3 gives 0. The test before the cast matters, because
    // converting a negative float to an unsigned type is undefined.
    const float rounded = std::floor(value + 0.5f);
    return rounded > 0.0f ? static_cast<uint32_t>(rounded) : 0u;
}

// ceil(x), not below 0.
uint32_t RoundedUp(float value)
{
    // A rest of 0.2 shows as 1, so a store reads 0 only when it is really empty.
    const float up = std::ceil(value);
    return up > 0.0f ? static_cast<uint32_t>(up) : 0u;
}

// The format strings use %d, which expects a signed int.
int32_t Signed(uint32_t value)
{
    return static_cast<int32_t>(value);
}

float Bonus(uint32_t level)
{
    return RMBrigade::GetSkillLevelBonus(level);
}

std::wstring Line(const wchar_t* image, const std::wstring& words)
{
    // The brackets are needed: image and words join into a string first, since two plain character
    // pointers cannot be added.
    return LineOpening + (image + words) + LineClosing;
}

// The status code of a line; none for a dummy or a line past the codes.
uint32_t CodeOf(const RMBrigade& brigade, uint32_t line)
{
    // The dummy and range tests come before the read, so any line number may be asked for, and a
    // dummy shows nothing even if codes were stored for it.
    return brigade.dummy || line >= brigade.statusIcons.size() ? NoCode : brigade.statusIcons[line];
}

// The heroics line of one level ("Heroics Skill" or "General's Heroics Skill").
std::wstring HeroicsMoraleLine(const wchar_t* image, const wchar_t* format, uint32_t level)
{
    // The bonus is taken from the stored level, while the text shows one more, as stored levels
    // count from 0. With a bonus of 0.2 and a constant of 0.5 the line ends in +10.
    const float morale = Bonus(level) * RMRuleConstant("constmoraleheroicsbuff") * Percent;
    return Line(image, VX5FormatWString(format, Signed(level + 1), Signed(Rounded(morale))));
}

// The logistics line of one level: the food it saves.
std::wstring LogisticsFoodLine(const wchar_t* image, const wchar_t* format, uint32_t level)
{
    // The bonus is shown directly as a percentage, so 0.2 reads as 20%. The stored level is again
    // shown one higher.
    return Line(image, VX5FormatWString(format, Signed(level + 1), Signed(Rounded(Bonus(level) * Percent))));
}

// What raises or lowers the brigade's morale.
std::wstring MoraleLines(const RMBrigade& brigade)
{
    std::wstring lines;
    // A captor faction marks a mercenary, here as in the title. The amount is part of the text and
    // does not follow any rule constant.
    if (brigade.captorFaction != RMCmdObject::NoFaction)
        lines += L"<dd><p style=\"margin-bottom:0.1\">Mercenary: -50</p></dd>\n";
    // Unlike the mercenary line, this amount is read from the rules, so it changes with them.
    if (brigade.HasTypeFlag(MoraleBuff))
        lines += Line(MoraleImage,
                      VX5FormatWString(L"Heroics Shrine: +%d",
                                       Signed(Rounded(RMRuleConstant("constmoraleshrinebuff") * Percent))));
    // Level 0 means no skill and gives no line, so the lowest level a line can show is 2/5.
    if (const uint32_t own = brigade.skillLevels[SkillHeroics]; own > 0)
        lines += HeroicsMoraleLine(StarImage, L"Heroics Skill: %d/5 (+%d)", own);
    if (const uint32_t general = brigade.generalSkillLevels[SkillHeroics]; general > 0)
        lines += HeroicsMoraleLine(GeneralImage, L"General's Heroics Skill: %d/5 (+%d)", general);
    return lines;
}

// The two logistics lines: the brigade's own level, then its general's.
std::wstring LogisticsLines(const RMBrigade& brigade)
{
    // Used by both the food tooltip and the logistics tooltip, so a change here shows in both.
    std::wstring lines;
    if (const uint32_t own = brigade.skillLevels[SkillLogistics]; own > 0)
        lines += LogisticsFoodLine(StarImage, L"Skill: %d/5 (-%d%% Food Consumption)", own);
    if (const uint32_t general = brigade.generalSkillLevels[SkillLogistics]; general > 0)
        lines += LogisticsFoodLine(GeneralImage, L"General's Skill: %d/5 (-%d%% Food Consumption)", general);
    return lines;
}

// What lowers the brigade's food consumption.
std::wstring FoodLines(const RMBrigade& brigade)
{
    std::wstring lines;
    // The same test as in GetSupplyConsumption, which is what makes the brigade eat less. The
    // percentages in this line and the next are fixed words and must be kept in step with the
    // rules by hand.
    if (brigade.campProgress >= 1.0f)
        lines += Line(CampingImage, L"Camping: -50% Food Consumption");
    // Built by hand instead of with Line, because the size tag has to close before the paragraph
    // does.
    if (brigade.HasTypeFlag(LogisticsBuff))
        lines += std::wstring(L"<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\">") + LogisticsImage +
                 L"Logistics Shrine: -25% Food Consumption</size></p></dd>\n";
    return lines + LogisticsLines(brigade);
}

// The skill's own line and its general's line, each left out at level 0.
std::wstring SkillLines(const RMBrigade& brigade, uint32_t code)
{
    // Logistics leaves early because its lines speak of food consumption and are already made
    // elsewhere.
    if (code == CodeLogistics)
        return LogisticsLines(brigade);
    // Any code not named here counts as engineering, so callers must pass only the four skill
    // codes.
    const uint32_t skill = code == CodeInitiative ? SkillInitiative
                           : code == CodeHeroics  ? SkillHeroics
                                                  : SkillEngineering;
    std::wstring lines;
    // The own level stands first and the general's second; the loop tells them apart by this
    // position.
    const std::array<uint32_t, 2> levels = {brigade.skillLevels[skill], brigade.generalSkillLevels[skill]};
    for (size_t k = 0; k < levels.size(); ++k)
    {
        const uint32_t level = levels[k];
        if (level == 0)
            continue;
        const bool general = k == 1;
        const wchar_t* image = general ? GeneralImage : StarImage;
        const float b = Bonus(level);
        std::wstring words;
        // The view bonus is scaled by a rule constant, the running time by a constant of this
        // file. The values are cast to double to match %.1f.
        if (skill == SkillInitiative)
            words = VX5FormatWString(general ? L"General's Skill: %d/5 (View: +%.1fkm, Run: +%.1fs)"
                                             : L"Skill: %d/5 (View: +%.1fkm, Run: +%.1fs)",
                                     Signed(level + 1),
                                     static_cast<double>(b * RMRuleConstant("constinitiativeviewrange")),
                                     static_cast<double>(b * RunSecondsPerBonus));
        else if (skill == SkillEngineering)
            words = VX5FormatWString(general ? L"General's Skill: %d/5 (+%d%% Siege/Build Speed)"
                                             : L"Skill: %d/5 (+%d%% Siege/Build Speed)",
                                     Signed(level + 1), Signed(Rounded(b * Percent)));
        else
            words = VX5FormatWString(
                general ? L"General's Skill: %d/5 (+%d Morale)" : L"Skill: %d/5 (+%d Morale)",
                Signed(level + 1), Signed(Rounded(b * RMRuleConstant("constmoraleheroicsbuff") * Percent)));
        lines += Line(image, words);
    }
    return lines;
}

// The lines as the tooltip's %BUFFS%: a small definition list, or nothing without lines.
std::wstring BuffsText(const std::wstring& lines)
{
    // Without lines the placeholder receives an empty string, so the tooltip shows no empty list.
    return lines.empty() ? std::wstring()
                         : L"<p align=\"left\"><size em=\"0.8\"><dl>" + lines + L"</dl></size></p>";
}

// The health of a one-unit brigade in percent: its unit's hit points over the type's; full
// while it has no unit entity to ask.
uint32_t HealthPercent(const RMBrigade& brigade)
{
    // The list is tested for being empty before front(), which is undefined on an empty vector.
    // Live() may still give null, which is handled below.
    const RMEntityUnit* unit =
        brigade.IsCached() && !brigade.units.empty() ? brigade.units.front().Live() : nullptr;
    const float most = brigade.GetType()->GetConstant(RMBrigadeType::ConstHitPoints);
    // A type without hit points also ends here, before the division that would fail on it.
    if (unit == nullptr || most <= 0.0f)
        return 100;
    // Rounding up keeps a barely living unit from showing 0: 1 of 300 hit points gives 1%. The cap
    // holds the result at 100 if the unit has more than its type allows.
    return std::min(RoundedUp(Percent * unit->hitPoints / most), 100u);
}

// Gives an index from 0 to 4 into UnrestLevels. For a slave band with the rebellion buff, morale
// measures the will to rebel, so more of it means a worse warning: 0.25 gives 2, "Moderate". A
// value exactly on a limit belongs to the higher level, so 0.1 also gives 2.
uint32_t UnrestLevel(const RMBrigade& brigade)
{
    const float r = brigade.morale;
    if (!brigade.HasTypeFlag(RebellionBuff) || r <= 0.0f)
        return 0;
    if (r < 0.1f)
        return 1;
    if (r < 0.3f)
        return 2;
    if (r < 0.8f)
        return 3;
    return 4;
}

bool AtTopLevel(const RMBrigade& brigade)
{
    // The level is also the index of the total needed for the next one, so at the size of the
    // table there is nothing left to reach.
    return brigade.level >= g_experienceLevels.size();
}

// The home city, or null while the brigade has no live home that is a city.
const RMCity* HomeCity(const RMBrigade& brigade)
{
    return brigade.home.IsValid() ? dynamic_cast<const RMCity*>(brigade.home.Get()) : nullptr;
}

// The status codes of the brigade's lines, by the first case that applies.
std::vector<uint32_t> StatusCodesOf(const RMBrigade& brigade)
{
    // The position of a code in the returned list is the line number that BuildStatusText and
    // BuildRolloverTooltip are asked for, so reordering a list moves the lines on screen.
    const uint32_t subclass = brigade.GetSubclass();
    const RMBrigade::BrigadeCaptiveState state = brigade.GetCaptiveState();
    if (brigade.dummy)
        return {};
    if (subclass == RMBrigadeType::SubclassMigrant)
        return {CodeUnits, CodeMorale};
    if (subclass == RMBrigadeType::SubclassCatapult || subclass == RMBrigadeType::SubclassEscort)
        return {CodeUnits};
    if (subclass == RMBrigadeType::SubclassSheep)
        return {CodeHerdFood};
    // Comes before the captive and routing tests, so such a brigade keeps its cargo line in those
    // states.
    if ((brigade.CanFight() && brigade.GetType()->waterunit) || subclass == RMBrigadeType::SubclassCaravan)
        return {CodeUnits, CodeCargo};
    if (subclass == RMBrigadeType::SubclassWorker)
        return {CodeUnits, CodeMorale, CodeCargo};
    // Stands before the routing test, so a slave band that routs still shows its unrest and cargo.
    if (state == RMBrigade::CaptiveSlave)
        return {CodeSlaveUnits, CodeSlaveUnrest, CodeCargo};
    if (state == RMBrigade::CaptiveRebel || brigade.IsRoutingOrSurrendered())
        return {CodeUnits};
    if (subclass == RMBrigadeType::SubclassGeneral)
        return {CodeUnits, CodeInitiative, CodeLogistics, CodeHeroics, CodeEngineering};
    // The third line is cargo or food, depending on the type, and the other lines keep their
    // places either way.
    return {CodeUnits,      CodeMorale,     brigade.GetType()->carrycargo ? CodeCargo : CodeFood,
            CodeExperience, CodeInitiative, CodeLogistics,
            CodeHeroics,    CodeEngineering};
}

// The rank word of the brigade's number in its home city; no string past the last rank.
void SetRank(VX5MacroString& text, uint32_t number)
{
    // A number past the last rank still has to fill the placeholder, or %RANK% would be left
    // without a value.
    if (number < RankKeys.size())
        SetGameStringArgument(text, L"%RANK%", RankKeys[number]);
    else
        SetNoText(text, L"%RANK%");
}
} // namespace

// Rewrites nameText on each call and returns a reference to it, so the result changes with the
// next call. The first case that applies wins: a routed brigade loses even its own name until it
// recovers, and an own name goes before the slave and rebel titles.
VX5MacroString& RMBrigade::GetDisplayName()
{
    VX5MacroString& text = nameText;
    // The type's article is the stem of its string names, to which ::TYPE and ::GROUP are added
    // below. Article 0 leaves it empty, and the chain then clears the text instead of looking up a
    // name without a stem.
    const std::string article = m_type->article != 0
                                    ? VX5Language::FindTable(VX5LanguageGameTable).GetName(m_type->article)
                                    : std::string();
    const uint32_t subclass = GetSubclass();
    const RMCity* city = HomeCity(*this);
    if (dummy)
        SetGameString(text, "Linked_Group::TITLE");
    else if (IsRoutingOrSurrendered())
        SetGameString(text, "RoutedUnits::TYPE");
    else if (name != 0)
        text.SetString(name, VX5LanguageGameTable);
    else if (captiveState == CaptiveSlave)
        SetGameString(text, "Slaves::TYPE");
    else if (captiveState == CaptiveRebel)
        SetGameString(text, "Rebels::TYPE");
    else if (article.empty())
        // A type made without a definition has no texts.
        text.Reset();
    else if (subclass == RMBrigadeType::SubclassWorker && city != nullptr)
    {
        // The placeholders are filled after the template is set. A worker without a home city
        // drops through to the plain type title at the end.
        SetGameString(text, "Formatting::WorkerTitle");
        SetGameStringArgument(text, L"%TYPE%", article + "::TYPE");
        SetGameStringArgument(text, L"%GROUP%", article + "::GROUP");
        text.SetArgument(L"%CITY%", city->GetName());
    }
    else if (subclass != RMBrigadeType::SubclassCaravan && subclass != RMBrigadeType::SubclassMigrant &&
             city != nullptr)
    {
        // The mercenary title is given no %GROUP% argument, though rank and city are filled for
        // both kinds.
        const bool mercenary = captorFaction != NoFaction;
        SetGameString(text, mercenary ? "Formatting::BrigadeMercTitle" : "Formatting::BrigadeTitle");
        SetGameStringArgument(text, L"%TYPE%", article + "::TYPE");
        if (!mercenary)
            SetGameStringArgument(text, L"%GROUP%", article + "::GROUP");
        SetRank(text, homeCityNumber);
        text.SetArgument(L"%CITY%", city->GetName());
    }
    else
        SetGameString(text, article + "::TYPE");
    return text;
}

void RMBrigade::RefreshStatusIcons()
{
    // BuildStatusText and BuildRolloverTooltip read these stored codes and do not work them out
    // again. A change of captive state, routing or dummy must therefore be followed by this call
    // before the lines are built.
    statusIcons = StatusCodesOf(*this);
    if (IsSelected())
        RaiseRefreshMask(RefreshStatus);
}

// Fills the shared text of this line number, so the returned reference holds only until the same
// line is built for any brigade. A line beyond the table throws from at(), even though CodeOf
// would accept it.
VX5MacroString& RMBrigade::BuildStatusText(uint32_t line)
{
    VX5MacroString& text = g_statusTexts.at(line);
    const float supplies = cargo[CargoSupplies].amount;
    switch (CodeOf(*this, line))
    {
    case CodeUnits:
    case CodeSlaveUnits:
        // With room for a single unit a count would say little, so the line shows that unit's
        // health instead.
        if (GetCapacity() == 1)
        {
            SetGameString(text, "Formatting::generalhealthstats");
            text.SetArgument(L"%HEALTH%", HealthPercent(*this));
        }
        else
        {
            SetGameString(text, "Formatting::brigadehealthstats");
            text.SetArgument(L"%UNITS%", GetUnitCount());
            text.SetArgument(L"%MAXUNITS%", GetCapacity());
        }
        break;
    case CodeMorale:
    {
        SetGameString(text, "Formatting::brigademoralestats");
        text.SetArgument(L"%MORALE%", Rounded(morale * Percent));
        text.SetArgument(L"%MAXMORALE%", Rounded(GetTargetMorale() * Percent));
        // The helped colour looks at the shrine buff and the general's skill; the brigade's own
        // heroics level does not change it. At morale 0 the bad colour is shown regardless.
        const bool helped = HasTypeFlag(MoraleBuff) || generalSkillLevels[SkillHeroics] > 0;
        text.SetArgument(L"%CLR%", morale <= 0.0f ? ColourBad : helped ? ColourHelped : ColourPlain);
        break;
    }
    case CodeStamina:
        SetGameString(text, "Formatting::brigadestaminastats");
        text.SetArgument(L"%STAMINA%", Rounded(stamina * Percent));
        break;
    case CodeFood:
    {
        SetGameString(text, "Formatting::brigadesupplystats");
        // Rounded up, so 0.05 of food reads as 1, while the colour below already warns.
        text.SetArgument(L"%FOOD%", RoundedUp(supplies));
        text.SetArgument(L"%MAXFOOD%", RoundedUp(GetMaxRange()));
        // Camped, held or helped by logistics, it eats less than its full ration.
        const bool saving = campProgress >= 1.0f || containerLink.IsValid() || HasTypeFlag(LogisticsBuff) ||
                            generalSkillLevels[SkillLogistics] > 0;
        text.SetArgument(L"%CLR%", supplies < FoodLow ? ColourBad : saving ? ColourHelped : ColourPlain);
        break;
    }
    case CodeSlaveUnrest:
    {
        // Needs no range test, as UnrestLevel stays within the five entries.
        const UnrestWords& unrest = UnrestLevels[UnrestLevel(*this)];
        SetGameString(text, "Formatting::brigadeunrest");
        text.SetArgument(L"%UNREST%", std::wstring(unrest.words));
        text.SetArgument(L"%CLR%", std::wstring(unrest.colour));
        break;
    }
    case CodeCargo:
        SetGameString(text, "Formatting::brigadecargostats");
        // Supplies and ore are added before rounding: 1.2 and 1.3 make 2.5 and show as 3, where
        // rounding each first would show 4.
        text.SetArgument(L"%CARGO%", RoundedUp(supplies + cargo[CargoOre].amount));
        text.SetArgument(L"%MAXCARGO%", RoundedUp(GetMaxRange()));
        break;
    case CodeExperience:
        // Mercenaries show no progress, and neither does the top level, for which totals[level]
        // below would lie past the end of the table.
        if (captorFaction != NoFaction || AtTopLevel(*this))
            SetGameString(text, "Formatting::cityunrestnonestats");
        else
        {
            const std::vector<float>& totals = g_experienceLevels;
            // Progress counts from the start of the current level. With totals of 100 and 250,
            // level 1 and 160 points, the line reads 60 of 150. Level 0 has no earlier total and
            // starts from 0.
            const float from = level == 0 ? 0.0f : totals[level - 1];
            SetGameString(text, "Formatting::brigadexpstats");
            text.SetArgument(L"%XP%", static_cast<int32_t>(std::ceil(xp - from)));
            text.SetArgument(L"%MAXXP%", static_cast<int32_t>(std::ceil(totals[level] - from)));
        }
        break;
    case CodeHerdFood:
        SetGameString(text, "Formatting::farmsupplystats");
        text.SetArgument(L"%FOOD%", RoundedUp(supplies));
        break;
    default:
        // The text is shared, so without the reset a line with no code would go on showing what
        // was last built there.
        text.Reset();
        break;
    }
    return text;
}

// Fills the one shared tooltip record, which the next tooltip overwrites. The code picks the case,
// so the tooltip matches the status line as long as the stored codes are current.
RMTooltipRecord& RMBrigade::BuildRolloverTooltip(uint32_t line)
{
    RMTooltipRecord& record = g_cmdObjectTooltip;
    VX5MacroString& text = record.text;
    // Cleared first because the record may still hold values from the object shown before.
    record.value = 0;
    record.flag = 0;
    const uint32_t code = CodeOf(*this, line);
    switch (code)
    {
    case CodeUnits:
        // Recruiting progress is shown only while units are missing; a full brigade gets the plain
        // tooltip.
        if (GetUnitCount() < GetCapacity())
        {
            SetGameString(text, "Formatting::UnitsTooltip");
            SetGameStringArgument(text, L"%TITLE%", "Stat_Units::TITLE");
            // Rounded down, so 99.7% reads 99 and a recruit never looks finished too early. The
            // floor at 0 keeps the cast from a negative number.
            text.SetArgument(L"%PROGRESS%",
                             static_cast<uint32_t>(std::max(std::floor(recruitProgress * Percent), 0.0f)));
            text.SetFloatArgument(L"%RATE%", GetRecruitRate() * DaysPerWeek, 1);
            SetGameStringArgument(text, L"%TOOLTIP%", "Stat_Units::TOOLTIP");
        }
        else
            SetBasic(text, "Stat_Units::TITLE", "Stat_Units::TOOLTIP");
        break;
    case CodeSlaveUnits:
        SetBasic(text, "Stat_Slave_Units::TITLE", "Stat_Slave_Units::TOOLTIP");
        break;
    case CodeSlaveUnrest:
        SetBasic(text, "Stat_Slave_Rebel::TITLE", "Stat_Slave_Rebel::TOOLTIP");
        break;
    case CodeCargo:
        SetBasic(text, "Stat_Cargo::TITLE", "Stat_Cargo::TOOLTIP");
        break;
    case CodeHerdFood:
        SetBasic(text, "Stat_Sheep::TITLE", "Stat_Sheep::TOOLTIP");
        break;
    case CodeMorale:
        SetGameString(text, "Formatting::MoraleTooltip");
        SetGameStringArgument(text, L"%TITLE%", "Stat_Morale::TITLE");
        SetGameStringArgument(text, L"%TOOLTIP%", "Stat_Morale::TOOLTIP");
        // The placeholder is filled even when no line applies, then with an empty string.
        text.SetArgument(L"%BUFFS%", BuffsText(MoraleLines(*this)));
        break;
    case CodeFood:
    {
        // The brigade's food per week, and how many weeks its supplies last at that rate.
        const float weekly =
            GetSupplyConsumption(AllReductions) * static_cast<float>(GetUnitCount()) * DaysPerWeek;
        SetGameString(text, "Formatting::SuppliesTooltip");
        SetGameStringArgument(text, L"%TITLE%", "Stat_Supplies::TITLE");
        // The rate is the one ShareSupplies eats by, with all reductions. For 20 units at 0.2 a
        // day it gives 20 a week.
        text.SetFloatArgument(L"%CONSUMPTION%", weekly, 1);
        // Supplies of 50 at 20 a week last 2.5 weeks. The divisor is at least 1, which avoids a
        // division by zero when nothing is eaten; the figure then equals the supplies themselves.
        text.SetFloatArgument(L"%WEEKS%", cargo[CargoSupplies].amount / std::max(weekly, 1.0f), 1);
        SetGameStringArgument(text, L"%TOOLTIP%", "Stat_Supplies::BrigadeSupplies");
        text.SetArgument(L"%BUFFS%", BuffsText(FoodLines(*this)));
        break;
    }
    case CodeExperience:
        // Only the explanation changes at the top level; the title stays.
        SetBasic(text, "Stat_XP::TITLE", AtTopLevel(*this) ? "Stat_XP_Max::TOOLTIP" : "Stat_XP::TOOLTIP");
        break;
    case CodeLogistics:
    case CodeInitiative:
    case CodeEngineering:
    case CodeHeroics:
    {
        // The stem of the string names for title and explanation. The last choice can only be
        // heroics, since the case labels let no other code in.
        const char* topic = code == CodeLogistics     ? "Stat_Logistics"
                            : code == CodeInitiative  ? "Stat_Initiative"
                            : code == CodeEngineering ? "Stat_Engineering"
                                                      : "Stat_Heroics";
        SetGameString(text, "Formatting::SkillTooltip");
        SetGameStringArgument(text, L"%TITLE%", std::string(topic) + "::TITLE");
        SetGameStringArgument(text, L"%TOOLTIP%", std::string(topic) + "::TOOLTIP");
        text.SetArgument(L"%BUFFS%", BuffsText(SkillLines(*this, code)));
        // The skill lines take no command hint from here.
        return record;
    }
    default:
        // Clears the text of the previous tooltip and returns at once, as there is no template
        // whose command hint would need filling.
        text.Reset();
        return record;
    }
    // Reached by the cases that break. It blanks the command hint, so a caller that has one to
    // show must set it after this call.
    SetNoText(text, L"%TIPCOMMAND%");
    return record;
}
