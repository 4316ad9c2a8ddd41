// RMBrigade: what a unit of the brigade eats and how many units the brigade may hold.
#include "game/brigades/RMBrigade.h"

#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

namespace
{
constexpr uint32_t ReduceByShrineAndCamp = 0x1;
constexpr uint32_t ReduceByGeneral = 0x2;
constexpr uint32_t ReduceWhileHeld = 0x4;
constexpr uint32_t BuffLogistics = 7;
constexpr uint32_t SkillLogistics = 1;
constexpr uint32_t CaptiveCapacity = 40;

// The rule constant at a position of the fixed table; the position of each key is looked up once,
// since every held brigade asks for its food in every food step.
float Rule(int32_t index)
{
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}

bool CarriesLogisticsBuff(const RMCmdObject& object)
{
    return object.HasTypeFlag(BuffLogistics);
}
} // namespace

float RMBrigade::GetSupplyConsumption(uint32_t flags) const
{
    static const int32_t Consumption = RMRuleConstantIndex("constunitsupplyconsumption");
    static const int32_t ShrineReduction = RMRuleConstantIndex("constshrinesupplyreduction");
    static const int32_t CampReduction = RMRuleConstantIndex("constcampingsupplyreduction");
    static const int32_t HeldReduction = RMRuleConstantIndex("constcitysupplyreduction");
    if (!m_type->consumesupplies)
        return 0.0f;
    const RMGame* game = GetGame();
    if (game == nullptr)
        return 0.0f;
    const bool player = GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
    const RMGame::GamePhase starts = player ? RMGame::GamePhase::Prelude : RMGame::GamePhase::FirstLeader;
    if (game->GetGamePhase() < starts)
        return 0.0f;
    float d = 1.0f;
    if ((flags & ReduceByShrineAndCamp) != 0)
    {
        const RMCmdObject* outermost = this;
        while (outermost->containerLink.IsValid() && outermost->containerLink.Get() != nullptr)
            outermost = outermost->containerLink.Get();
        if (CarriesLogisticsBuff(*this) || CarriesLogisticsBuff(*outermost))
            d = 1.0f + Rule(ShrineReduction);
        if (campProgress >= 1.0f)
            d += Rule(CampReduction);
    }
    if ((flags & ReduceWhileHeld) != 0 && containerLink.IsValid() && containerLink.Get() != nullptr)
        d += Rule(HeldReduction);
    d += GetSkillLevelBonus(skillLevels[SkillLogistics]);
    if ((flags & ReduceByGeneral) != 0)
        d += GetSkillLevelBonus(generalSkillLevels[SkillLogistics]);
    return Rule(Consumption) / d;
}

uint32_t RMBrigade::GetCapacity() const
{
    if (captiveState == CaptiveSlave || captiveState == CaptiveRebel)
        return CaptiveCapacity;
    int32_t capacity = m_type->basenumunits + static_cast<int32_t>(numReinforcements) * m_type->reinforcesize;
    if (!m_type->carrytroops)
        for (const RMCmdObject::Link& link : contents)
            if (const auto* held = link.IsValid() ? dynamic_cast<const RMBrigade*>(link.Get()) : nullptr)
                capacity += static_cast<int32_t>(held->GetCapacity());
    return capacity > 0 ? static_cast<uint32_t>(capacity) : 0;
}
