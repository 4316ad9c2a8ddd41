// RMLevelUpSheet: the macros of the sheet and their values.
#include "game/frontend/RMLevelUpSheet.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/brigades/RMSkillCosts.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8String.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{
// Scaled by one plus the skill bonus for the stamina macros: a bonus of 0.25 shows 12.5.
constexpr float BaseStamina = 10.0f;
constexpr float Hundred = 100.0f;
constexpr const wchar_t* Affordable = L"#fff";
constexpr const wchar_t* Unaffordable = L"#f00";

// The macros of one skill, in the brigade's skill order.
struct SkillMacros
{
    const wchar_t* level;
    const wchar_t* description;
    // Fields ending in Text are string names looked up in the game's table; the wide ones are
    // macros searched for in the sheet.
    const char* descriptionText;
    const wchar_t* cost;
    const wchar_t* command;
    const char* commandText;
    const wchar_t* colour;
};
// The row number is the index into the brigade's skillLevels and the skill passed to
// RMSkillRaiseCost, so rows can't be reordered alone. The closing percent sign keeps %INITIATIVE%
// from matching inside %INITIATIVEDESC%.
constexpr std::array<SkillMacros, RMBrigade::SkillCount> Skills{{
    {L"%INITIATIVE%", L"%INITIATIVEDESC%", "LevelUp::InitiativeDesc", L"%INITIATIVECOST%", L"%INITIATIVECMD%",
     "LevelUp::IncreaseInitiative", L"%INITCLR%"},
    {L"%LOGISTICS%", L"%LOGISTICSDESC%", "LevelUp::LogisticsDesc", L"%LOGISTICSCOST%", L"%LOGISTICSCMD%",
     "LevelUp::IncreaseLogistics", L"%LOGCLR%"},
    {L"%HEROICS%", L"%HEROICSDESC%", "LevelUp::HeroicsDesc", L"%HEROICSCOST%", L"%HEROICSCMD%",
     "LevelUp::IncreaseHeroics", L"%HERCLR%"},
    {L"%ENGINEERING%", L"%ENGINEERINGDESC%", "LevelUp::EngineeringDesc", L"%ENGINEERINGCOST%",
     L"%ENGINEERINGCMD%", "LevelUp::IncreaseEngineering", L"%ENGCLR%"},
}};
// The two effect macros (next, then current) of logistics, heroics and engineering.
constexpr std::array<std::array<const wchar_t*, 2>, RMBrigade::SkillCount> PercentMacros{{
    {nullptr, nullptr},
    {L"%NEXTFOOD%", L"%CURFOOD%"},
    {L"%NEXTHEROICS%", L"%CURHEROICS%"},
    {L"%NEXTSKILL%", L"%CURSKILL%"},
}};
// Its PercentMacros row holds null pointers, so FillSkill must branch on this index before reading
// that table.
constexpr uint32_t Initiative = 0;
// The level name "General_Pool::stat1" belongs to level 0; the next four follow it.
constexpr const char* FirstLevelName = "General_Pool::stat1";

std::wstring Text(const char* name)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name));
}

std::wstring LevelName(uint32_t level)
{
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    // Names are found by offset from the first one, so they must stay consecutive in the string
    // table. The clamp gives a level above the top the top level's name instead of an unrelated
    // string.
    const uint32_t shown = std::min(level, RMTopSkillLevel);
    return VX5WideFromUTF8(strings.GetString(strings.FindIndex(FirstLevelName) + shown));
}

std::wstring OneDecimal(float value)
{
    // The longest float in this format needs 42 characters and the terminator, so 64 is enough.
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1f", static_cast<double>(value));
    return std::wstring(buffer.data(), buffer.data() + std::char_traits<char>::length(buffer.data()));
}

std::wstring Widened(const std::string& narrow)
{
    std::wstring wide;
    // Each byte becomes one character without UTF-8 decoding. Going through unsigned char keeps
    // bytes from 0x80 up in the range 0x80 to 0xFF where a signed char would be sign-extended.
    for (const char c : narrow)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

float RuleConstant(const char* name)
{
    // A negative index means the name has no constant; the value is then 0 and adds nothing to the
    // view range.
    const int32_t index = RMRuleConstantIndex(name);
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}

void Replace(std::wstring& text, const wchar_t* macro, const std::wstring& value)
{
    VX5StringReplaceAll(text, macro, value);
}

void FillInitiativeEffects(std::wstring& text, const RMBrigade& brigade, uint32_t level)
{
    const float b0 = RMBrigade::GetSkillLevelBonus(level);
    // Reads the bonus one level up, which is why FillSkill returns at the top level before coming
    // here.
    const float b1 = RMBrigade::GetSkillLevelBonus(level + 1);
    const float view = brigade.GetType()->GetConstant(RMBrigadeType::ConstViewRange);
    const float step = RuleConstant("constinitiativeviewrange");
    // The step counts in full even at a bonus of 0. With a view of 20, a step of 5 and a bonus of
    // 0.1 the text is 25.5.
    Replace(text, L"%CURVIEW%", OneDecimal(view + step * (1.0f + b0)));
    Replace(text, L"%NEXTVIEW%", OneDecimal(view + step * (1.0f + b1)));
    Replace(text, L"%CURSTAMINA%", OneDecimal(BaseStamina * (1.0f + b0)));
    Replace(text, L"%NEXTSTAMINA%", OneDecimal(BaseStamina * (1.0f + b1)));
}

void FillSkill(std::wstring& text, const RMBrigade& brigade, uint32_t skill)
{
    const SkillMacros& macros = Skills[skill];
    const uint32_t level = brigade.skillLevels[skill];
    // At the top there is no next level to price or preview, so just the description is replaced.
    if (level >= RMTopSkillLevel)
    {
        Replace(text, macros.description, Text("LevelUp::MaxSkill"));
        return;
    }
    const int32_t cost = RMSkillRaiseCost(skill, level);
    // Goes in before the cost, effect, command and colour steps, so that such macros inside the
    // description string are still filled.
    Replace(text, macros.description, Text(macros.descriptionText));
    Replace(text, macros.cost, std::to_wstring(cost));
    if (skill == Initiative)
        FillInitiativeEffects(text, brigade, level);
    else
    {
        Replace(text, PercentMacros[skill][0],
                std::to_wstring(RMLevelUpSheet::Percent(RMBrigade::GetSkillLevelBonus(level + 1))));
        Replace(text, PercentMacros[skill][1],
                std::to_wstring(RMLevelUpSheet::Percent(RMBrigade::GetSkillLevelBonus(level))));
    }
    // Compared as signed numbers, and equality is enough: 3 points buy a level that costs 3.
    // AnchorCallback applies the same test when the link is clicked, so the two must change
    // together.
    const bool affordable = cost <= static_cast<int32_t>(brigade.skillPoints);
    // An empty replacement removes the link when the points don't suffice. The colour follows, so
    // a colour macro inside the command string is filled too.
    Replace(text, macros.command, affordable ? Text(macros.commandText) : std::wstring());
    Replace(text, macros.colour, affordable ? Affordable : Unaffordable);
}
} // namespace

int32_t RMLevelUpSheet::Percent(float bonus)
{
    // Floor, not the cast, does the rounding, which matters below zero: -0.03 becomes -2.5 and
    // then -3, where the cast alone would give -2. Halves go up, so 0.125 gives 13.
    return static_cast<int32_t>(std::floor(Hundred * bonus + 0.5f));
}

// thresholds[n] is the experience at which level n ends. With {100, 250, 450}, level 1 and 160
// experience give 60 within a span of 150; level 3 and 500 give 50 within 200. With no thresholds
// the experience is returned whole and the span is 0.
void RMLevelUpSheet::ExperienceInLevel(const std::vector<float>& thresholds, uint32_t level, float experience,
                                       int32_t& within, int32_t& span)
{
    const size_t count = thresholds.size();
    // Past the last threshold there is no next one: the last level's span stands in for it.
    const size_t shown = count == 0 ? 0 : std::min<size_t>(level, count - 1);
    const float below = shown == 0 ? 0.0f : thresholds[shown - 1];
    const float top = count == 0 ? 0.0f : thresholds[shown];
    // Clamped to count, not count - 1 as for the span: past the last threshold, progress is
    // measured from that threshold itself, while the span still starts at the one before it.
    const float from = level == 0 || count == 0 ? 0.0f : thresholds[std::min<size_t>(level, count) - 1];
    // Fractions are cut toward zero, so 60.9 shows as 60. Experience below the level's start gives
    // a negative number.
    within = static_cast<int32_t>(std::trunc(experience - from));
    span = static_cast<int32_t>(std::trunc(top - below));
}

std::wstring RMLevelUpSheet::Build(RMBrigade& brigade)
{
    // The template comes first because each later step edits this one text in place.
    std::wstring text = Text("LevelUp::Contents");
    Replace(text, L"%PORTRAIT%", Widened(brigade.GetType()->portraitsprite.typeName));
    Replace(text, L"%NAME%", brigade.GetDisplayName().Expand());
    for (uint32_t skill : {0u, 1u, 3u, 2u})
        Replace(text, Skills[skill].level, LevelName(brigade.skillLevels[skill]));
    bool anyBelowTop = false;
    // One skill below the top is enough to show points and experience; the closing message needs
    // all of them at the top.
    for (const uint32_t level : brigade.skillLevels)
        anyBelowTop = anyBelowTop || level < RMTopSkillLevel;
    if (anyBelowTop)
    {
        // Inserted before the points and experience are replaced, so that those macros inside the
        // message are filled as well.
        Replace(text, L"%MESSAGE%", Text("LevelUp::LevelUpMessage"));
        Replace(text, L"%POINTS%", std::to_wstring(static_cast<int32_t>(brigade.skillPoints)));
        int32_t within = 0;
        int32_t span = 0;
        ExperienceInLevel(g_experienceLevels, brigade.level, brigade.xp, within, span);
        Replace(text, L"%XP%", std::to_wstring(within));
        Replace(text, L"%MAXXP%", std::to_wstring(span));
    }
    else
        Replace(text, L"%MESSAGE%", Text("LevelUp::MaxLevelMessage"));
    // Skills are handled independently: one at the top ends its own FillSkill call early and the
    // rest are still filled.
    for (uint32_t skill = 0; skill < RMBrigade::SkillCount; ++skill)
        FillSkill(text, brigade, skill);
    return text;
}
