// RMBrigade: the morale it tends to and the morale a lost unit costs it.
#include "game/brigades/RMBrigade.h"

#include "game/world/RMGameRules.h"

namespace
{
// The buff kind of a shrine's blessing.
constexpr uint32_t ShrineBuff = 10;
constexpr uint32_t SkillHeroics = 2;

float RuleConstant(int32_t index)
{
    return g_ruleConstants[static_cast<size_t>(index)];
}
} // namespace

float RMBrigade::GetTargetMorale() const
{
    static const int32_t HeroicsBuff = RMRuleConstantIndex("constmoraleheroicsbuff");
    static const int32_t ShrineBlessing = RMRuleConstantIndex("constmoraleshrinebuff");
    float target = captorFaction != NoFaction ? 0.5f : 1.0f;
    target += GetSkillBonus(SkillHeroics) * RuleConstant(HeroicsBuff);
    bool blessed = HasTypeFlag(ShrineBuff);
    if (!blessed && containerLink.Get() != nullptr)
        blessed = const_cast<RMBrigade*>(this)->GetOutermostContainer()->HasTypeFlag(ShrineBuff);
    if (blessed)
        target += RuleConstant(ShrineBlessing);
    return target;
}

float RMBrigade::GetMoraleLossPerCasualty() const
{
    // Losing most of a line breaks it; a nearly empty one breaks sooner.
    const uint32_t capacity = GetCapacity();
    if (capacity == 0)
        return 0.0f;
    const float c = static_cast<float>(capacity);
    const float fill = static_cast<float>(GetUnitCount()) / c;
    if (fill >= 0.6f)
        return 2.5f / c;
    if (fill >= 0.3f)
        return 3.5f / c;
    return 5.0f / c;
}
