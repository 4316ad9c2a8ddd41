// RMBrigade: skill bonuses, the levels its generals lend, and siege damage.
#include "game/brigades/RMBrigade.h"

#include "game/world/RMGameRules.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

namespace
{
// The bonus of each skill level, 0 to the top level.
constexpr std::array<float, RMBrigade::TopSkillLevel + 1> SkillLevelBonuses = {0.0f, 0.125f, 0.25f, 0.5f, 1.0f};

// The general held in the contents entry, or null for anything else.
const RMBrigade* GeneralOf(const RMCmdObject::Link& entry)
{
    const RMCmdObject* object = entry.Get();
    if (object == nullptr || !object->IsKindOf(RMWorldObject::KindBrigade))
        return nullptr;
    const auto* brigade = dynamic_cast<const RMBrigade*>(object);
    return brigade != nullptr && brigade->GetSubclass() == RMBrigadeType::SubclassGeneral ? brigade : nullptr;
}
} // namespace

float RMBrigade::GetSkillLevelBonus(uint32_t level)
{
    // The top level itself is valid, since the table has one entry more than TopSkillLevel.
    if (level > TopSkillLevel)
        VX5_THROW(VX5Exception, "Skill level exceeds maximum levels.");
    return SkillLevelBonuses[level];
}

float RMBrigade::GetSkillBonus(uint32_t skill) const
{
    if (skill >= SkillCount)
        VX5_THROW(VX5Exception, VX5FormatString("Skill %u does not exist.", skill));
    // The two levels are turned into bonuses before they are added: levels 2 and 3 give 0.25 + 0.5
    // = 0.75. Adding the levels first could pass the top level and throw.
    return GetSkillLevelBonus(generalSkillLevels[skill]) + GetSkillLevelBonus(skillLevels[skill]);
}

void RMBrigade::UpdateGeneralSkills()
{
    // Clearing first drops the levels of generals who have left. For each skill the best general
    // counts, not the sum, so levels 1 and 3 lend 3. GetSkillBonus reads this stored result, so it
    // is stale until this runs again after a change of contents.
    generalSkillLevels = {};
    for (const RMCmdObject::Link& entry : contents)
        if (const RMBrigade* general = GeneralOf(entry))
            for (uint32_t skill = 0; skill < SkillCount; ++skill)
                generalSkillLevels[skill] = std::max(generalSkillLevels[skill], general->skillLevels[skill]);
}

float RMBrigade::GetSiegeDamagePerDay() const
{
    // The index is looked up once, on the first call, but the constant's value is read on every
    // call.
    static const int32_t DamageConstant = RMRuleConstantIndex("constsiegedamageperday");
    return (1.0f + GetSkillBonus(SkillEngineering)) * static_cast<float>(GetUnitCount()) *
           g_ruleConstants[static_cast<size_t>(DamageConstant)];
}

bool RMBrigade::HasGeneral() const
{
    if (GetSubclass() == RMBrigadeType::SubclassGeneral)
        return true;
    return std::any_of(contents.begin(), contents.end(),
                       [](const RMCmdObject::Link& entry) { return GeneralOf(entry) != nullptr; });
}

